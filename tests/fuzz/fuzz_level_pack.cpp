// Arbitrary bytes as a level pack (reading records by index) and as one record's JSON text.
#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelPackLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void readAndParse(const uint8_t* data, size_t size, int index)
{
    const std::string record = LevelPackLoader::loadLevelDataFromBuffer(data, size, index);
    // A record is taken out of the pack, so it can never be longer than the pack itself.
    if (record.size() > size) {
        std::abort();
    }
    LevelLoader loader;
    loader.parseData(record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The count takes bytes 4 and 5, low byte first, hence the minimum of six: 05 00 means 5.
    const int count = size >= 6 ? LevelPackLoader::readUInt16FromBufferWithLittleEndian(data + 4) : 0;
    // Begins one below the valid range and stops after index 7, so a claimed count of 65535 stays
    // cheap.
    for (int index = -1; index < count && index < 8; ++index) {
        readAndParse(data, size, index);
    }
    // The last index and the first one past the end, which the cap above may have skipped.
    readAndParse(data, size, count - 1);
    readAndParse(data, size, count);

    LevelLoader direct;
    direct.parseData(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
