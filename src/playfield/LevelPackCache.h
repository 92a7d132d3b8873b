#pragma once

#include <map>
#include <string>
#include <vector>

// Process-wide whole-file cache of level packs, by full path. An entry is made on the first
// successful read and kept for the rest of the process; a failed read makes no entry.
class LevelPackCache {
public:
    static LevelPackCache* sharedInstance();

    // The pack's bytes (the name is resolved through the file utilities), or null when unreadable.
    const std::vector<unsigned char>* getPackData(const std::string& path);

private:
    LevelPackCache() = default;

    std::map<std::string, std::vector<unsigned char>> packs_;
};
