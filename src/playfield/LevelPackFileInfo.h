#pragma once

#include <cstdint>

// Layout constants of a level pack: a 6-byte header (magic, level count) and one 6-byte index
// entry (offset, length) per level.
class LevelPackFileInfo {
public:
    static constexpr uint32_t kMagic = 0x20181017u;
    // A record of this length is refused.
    static constexpr uint16_t kRefusedRecordLength = 0xFFFFu;

    static constexpr long getHeaderBlockLength() { return 6; }
    static constexpr long getOneOffsetBlockLength() { return 6; }
};
