#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads one decoded level record from a pack file, through the process-wide pack cache.
class LevelPackLoader {
public:
    explicit LevelPackLoader(const char* fullPath);

    // The record's JSON text, or "" when the pack or the record cannot be read.
    std::string loadLevelData(int index) const;
    std::string loadLevelDataFromCachedBuffer(int index) const;

    // The same read from the bytes of a whole pack; never reads outside [data, data + size).
    static std::string loadLevelDataFromBuffer(const unsigned char* data, size_t size, int index);

    static uint32_t readUInt32FromBufferWithLittleEndian(const unsigned char* data);
    static uint16_t readUInt16FromBufferWithLittleEndian(const unsigned char* data);
    // Exchanges the two nibbles of every byte; applying it twice restores the bytes.
    static void decryptLevelDataWithMethod2(unsigned char* data, long length);

private:
    std::string fullPath_;
};
