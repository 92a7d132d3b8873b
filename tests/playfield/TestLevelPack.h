/*
 * Builds small level packs in memory, so that tests can write them to disk whole or damaged.
 * Numbers are stored low byte first, and every index entry has a fixed six bytes, which is what
 * lets setEntry() find one by arithmetic.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes level packs for tests: header (magic, count), one index entry per record, then the
// nibble-swapped records in order.
class TestLevelPack {
public:
    static std::vector<unsigned char> build(const std::vector<std::string>& records)
    {
        std::vector<unsigned char> pack;
        putUInt32(pack, 0x20181017u);
        putUInt16(pack, static_cast<uint16_t>(records.size()));
        // Offsets count from the start of the pack, past the 6 header bytes and the index. Two
        // records of 10 and 5 bytes start at 18 and 28.
        uint32_t offset = static_cast<uint32_t>(6 + 6 * records.size());
        for (const std::string& record : records) {
            putUInt32(pack, offset);
            putUInt16(pack, static_cast<uint16_t>(record.size()));
            offset += static_cast<uint32_t>(record.size());
        }
        for (const std::string& record : records) {
            for (unsigned char c : record) {
                pack.push_back(static_cast<unsigned char>((c << 4) | (c >> 4)));
            }
        }
        return pack;
    }

    // Overwrites one entry in place and leaves the records alone, so an entry can be made to point
    // anywhere. `index` must be below the record count.
    static void setEntry(std::vector<unsigned char>& pack, int index, uint32_t offset, uint16_t length)
    {
        std::vector<unsigned char> entry;
        putUInt32(entry, offset);
        putUInt16(entry, length);
        std::copy(entry.begin(), entry.end(), pack.begin() + 6 + 6 * index);
    }

    static std::string write(const std::string& path, const std::vector<unsigned char>& pack)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
        return path;
    }

private:
    static void putUInt32(std::vector<unsigned char>& out, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    }
    static void putUInt16(std::vector<unsigned char>& out, uint16_t v)
    {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    }
};
