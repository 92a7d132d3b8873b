#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Reads one decoded level record from a pack file, through the process-wide pack cache.
class LevelPackLoader {
public:
    // Opens a file for reading ("rb") when made and closes it, if it opened, when dropped.
    class PackFile {
    public:
        explicit PackFile(const char* path) : file_(std::fopen(path, "rb")) {}
        ~PackFile()
        {
            if (file_ != nullptr) {
                std::fclose(file_);
            }
        }
        PackFile(const PackFile&) = delete;
        PackFile& operator=(const PackFile&) = delete;
        FILE* get() const { return file_; }

    private:
        FILE* file_;
    };

    explicit LevelPackLoader(const char* fullPath);

    // The record's JSON text, or "" when the pack or the record cannot be read.
    std::string loadLevelData(int index) const;
    std::string loadLevelDataFromCachedBuffer(int index) const;

    // The same read from the bytes of a whole pack; never reads outside [data, data + size).
    static std::string loadLevelDataFromBuffer(const unsigned char* data, size_t size, int index);

    // The same read with plain file reads, opening the pack afresh on every call.
    std::string loadLevelDataDirectlyFromFile(int index) const;

    // Each sets ok to false (and gives 0) when the file ends early.
    static uint32_t readUInt32FromFileWithLittleEndian(FILE* file, bool& ok);
    static uint16_t readUInt16FromFileWithLittleEndian(FILE* file, bool& ok);
    static uint32_t readUInt32FromBufferWithLittleEndian(const unsigned char* data);
    static uint16_t readUInt16FromBufferWithLittleEndian(const unsigned char* data);
    // Exchanges the two nibbles of every byte; applying it twice restores the bytes.
    static void decryptLevelDataWithMethod2(unsigned char* data, long length);
    // Clears the top bit of every byte.
    static void decryptLevelDataWithMethod1(unsigned char* data, long length);

private:
    std::string fullPath_;
};
