#include "src/playfield/LevelPackLoader.h"

#include "src/playfield/LevelPackCache.h"
#include "src/playfield/LevelPackFileInfo.h"

#include <cstdio>

LevelPackLoader::LevelPackLoader(const char* fullPath) : fullPath_(fullPath ? fullPath : "") {}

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
    const size_t entry = header + static_cast<size_t>(index) * entryLength;
    if (entry + entryLength > size) {
        return std::string();
    }
    const uint64_t offset = readUInt32FromBufferWithLittleEndian(data + entry);
    const uint16_t length = readUInt16FromBufferWithLittleEndian(data + entry + 4);
    if (length == LevelPackFileInfo::kRefusedRecordLength) {
        std::fputs("[ERROR] FILE BUFFER TOO SMALL.", stdout);
        return std::string();
    }
    if (offset + length > size) {
        return std::string();
    }
    std::string text(reinterpret_cast<const char*>(data + offset), length);
    decryptLevelDataWithMethod2(reinterpret_cast<unsigned char*>(text.data()), static_cast<long>(text.size()));
    return text;
}

uint32_t LevelPackLoader::readUInt32FromBufferWithLittleEndian(const unsigned char* data)
{
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

uint16_t LevelPackLoader::readUInt16FromBufferWithLittleEndian(const unsigned char* data)
{
    return static_cast<uint16_t>(data[0] | data[1] << 8);
}

void LevelPackLoader::decryptLevelDataWithMethod2(unsigned char* data, long length)
{
    for (long i = 0; i < length; ++i) {
        data[i] = static_cast<unsigned char>((data[i] << 4) | (data[i] >> 4));
    }
}
