/*
 * Extracts one level's text from a pack, either from the cached bytes or straight from the file.
 * Both ways check the magic number, the index against the level count, and the record's bounds,
 * then copy the record and swap the halves of its bytes. loadLevelData() takes the cached way.
 * Every failure gives an empty string, which is also what a record of length 0 gives.
 */
#include "src/playfield/LevelPackLoader.h"

#include "src/playfield/LevelPackCache.h"
#include "src/playfield/LevelPackFileInfo.h"

#include <cstdio>

LevelPackLoader::LevelPackLoader(const char* fullPath) : fullPath_(fullPath ? fullPath : "")
{
}

std::string LevelPackLoader::loadLevelData(int index) const
{
    return loadLevelDataFromCachedBuffer(index);
}

std::string LevelPackLoader::loadLevelDataFromCachedBuffer(int index) const
{
    const std::vector<unsigned char>* pack = LevelPackCache::sharedInstance()->getPackData(fullPath_);
    if (pack == nullptr) {
        return std::string();
    }
    return loadLevelDataFromBuffer(pack->data(), pack->size(), index);
}

std::string LevelPackLoader::loadLevelDataFromBuffer(const unsigned char* data, size_t size, int index)
{
    const size_t header = LevelPackFileInfo::getHeaderBlockLength();
    const size_t entryLength = LevelPackFileInfo::getOneOffsetBlockLength();
    if (data == nullptr || size < header || readUInt32FromBufferWithLittleEndian(data) != LevelPackFileInfo::kMagic) {
        return std::string();
    }
    const int count = readUInt16FromBufferWithLittleEndian(data + 4);
    if (index < 0 || index >= count) {
        return std::string();
    }
    // Entry 3 starts at byte 6 + 3 * 6 = 24, with its offset in bytes 24 to 27 and its length in
    // 28 and 29.
    const size_t entry = header + static_cast<size_t>(index) * entryLength;
    // The count in the header may promise more entries than the data holds.
    if (entry + entryLength > size) {
        return std::string();
    }
    // Held in 64 bits so that adding the length cannot wrap: 0xFFFFFFF0 + 0x20 would come out as
    // 0x10 in 32 bits and pass the bounds check.
    const uint64_t offset = readUInt32FromBufferWithLittleEndian(data + entry);
    const uint16_t length = readUInt16FromBufferWithLittleEndian(data + entry + 4);
    if (length == LevelPackFileInfo::kRefusedRecordLength) {
        std::fputs("[ERROR] FILE BUFFER TOO SMALL.", stdout);
        return std::string();
    }
    if (offset + length > size) {
        return std::string();
    }
    // Decoding works in place, so it needs a copy; run on the shared cache bytes, it would undo
    // itself on the next load.
    std::string text(reinterpret_cast<const char*>(data + offset), length);
    decryptLevelDataWithMethod2(reinterpret_cast<unsigned char*>(text.data()), static_cast<long>(text.size()));
    return text;
}

std::string LevelPackLoader::loadLevelDataDirectlyFromFile(int index) const
{
    PackFile pack(fullPath_.c_str());
    FILE* file = pack.get();
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) {
        return std::string();
    }
    // The size is taken while the position is at the end; the header reads then need the position
    // back at the start.
    const long size = std::ftell(file);
    std::rewind(file);
    // The readers only ever clear this flag, so one test after a run of reads covers them all.
    bool ok = true;
    const uint32_t magic = readUInt32FromFileWithLittleEndian(file, ok);
    const int count = readUInt16FromFileWithLittleEndian(file, ok);
    if (!ok || magic != LevelPackFileInfo::kMagic || index < 0 || index >= count) {
        return std::string();
    }
    const long entry = static_cast<long>(LevelPackFileInfo::getHeaderBlockLength() +
                                         static_cast<size_t>(index) * LevelPackFileInfo::getOneOffsetBlockLength());
    if (std::fseek(file, entry, SEEK_SET) != 0) {
        return std::string();
    }
    // Offset and length are adjacent, so these reads must keep this order. Seeking past the end
    // can succeed, in which case the reads fail and clear ok.
    const uint64_t offset = readUInt32FromFileWithLittleEndian(file, ok);
    const uint16_t length = readUInt16FromFileWithLittleEndian(file, ok);
    if (!ok) {
        return std::string();
    }
    if (length == LevelPackFileInfo::kRefusedRecordLength) {
        std::fputs("[ERROR] FILE BUFFER TOO SMALL.", stdout);
        return std::string();
    }
    // A negative size has to be caught before the cast, which would turn it into a huge limit.
    if (size < 0 || offset + length > static_cast<uint64_t>(size) ||
        std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
        return std::string();
    }
    std::string text(length, '\0');
    // A short read discards the whole record instead of returning part of it.
    if (length > 0 && std::fread(text.data(), 1, length, file) != length) {
        return std::string();
    }
    decryptLevelDataWithMethod2(reinterpret_cast<unsigned char*>(text.data()), static_cast<long>(text.size()));
    return text;
}

uint32_t LevelPackLoader::readUInt32FromFileWithLittleEndian(FILE* file, bool& ok)
{
    unsigned char bytes[4] = {};
    if (std::fread(bytes, 1, 4, file) != 4) {
        ok = false;
        return 0;
    }
    return readUInt32FromBufferWithLittleEndian(bytes);
}

uint16_t LevelPackLoader::readUInt16FromFileWithLittleEndian(FILE* file, bool& ok)
{
    unsigned char bytes[2] = {};
    if (std::fread(bytes, 1, 2, file) != 2) {
        ok = false;
        return 0;
    }
    return readUInt16FromBufferWithLittleEndian(bytes);
}

// Builds the value byte by byte, so neither host byte order nor alignment matters: 17 10 18 20 in
// hex gives 0x20181017. The casts come before the shifts because a top byte of 0x80 or more would
// overflow a signed int.
uint32_t LevelPackLoader::readUInt32FromBufferWithLittleEndian(const unsigned char* data)
{
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 | static_cast<uint32_t>(data[2]) << 16 |
           static_cast<uint32_t>(data[3]) << 24;
}

uint16_t LevelPackLoader::readUInt16FromBufferWithLittleEndian(const unsigned char* data)
{
    return static_cast<uint16_t>(data[0] | data[1] << 8);
}

// Clears the top bit of each byte, so 0xFB becomes 0x7B; the lost bit cannot be recovered.
void LevelPackLoader::decryptLevelDataWithMethod1(unsigned char* data, long length)
{
    for (long i = 0; i < length; ++i) {
        data[i] = static_cast<unsigned char>(data[i] & 0x7F);
    }
}

// Swaps the two halves of each byte: 0xB7 becomes 0x7B, the opening brace of a JSON object. The
// cast drops the bits shifted past the byte, and a second pass restores the input.
void LevelPackLoader::decryptLevelDataWithMethod2(unsigned char* data, long length)
{
    for (long i = 0; i < length; ++i) {
        data[i] = static_cast<unsigned char>((data[i] << 4) | (data[i] >> 4));
    }
}
