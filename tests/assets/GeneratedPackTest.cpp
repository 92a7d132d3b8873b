#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelPackLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct PackCase {
    const char* label;
    const char* name;
    int records;
};

void PrintTo(const PackCase& pack, std::ostream* out)
{
    *out << pack.name;
}

class GeneratedPackTest : public testing::TestWithParam<PackCase> {};

// Every record of a generated pack, read and parsed as the game does, is a playable level.
TEST_P(GeneratedPackTest, EveryRecordIsPlayable)
{
    const std::string path = std::string(QUILLORA_ASSET_DIR) + "/" + GetParam().name;
    const LevelPackLoader pack(path.c_str());
    for (int index = 0; index < GetParam().records; ++index) {
        SCOPED_TRACE("record " + std::to_string(index));
        const std::string text = pack.loadLevelData(index);
        ASSERT_FALSE(text.empty());
        LevelLoader loader;
        loader.parseData(text);
        const LevelInfo& info = loader.getLevelInfo();
        EXPECT_GE(info.colorCount, 1);
        EXPECT_LE(info.colorCount, 6);
        if (info.hexagonSize > 0) {
            EXPECT_GE(info.hexagonSize, 3);
            EXPECT_LE(info.hexagonSize, 9);
        } else {
            EXPECT_TRUE(std::any_of(info.cells.begin(), info.cells.end(),
                                    [](unsigned char code) { return code != 0; }));
        }
    }
    EXPECT_EQ(pack.loadLevelData(GetParam().records), "");
}

INSTANTIATE_TEST_SUITE_P(Packs, GeneratedPackTest,
                         testing::Values(PackCase{"Classic", "vortelclassic.pack", 396},
                                         PackCase{"Endless", "vortelendless.pack", 25}),
                         [](const testing::TestParamInfo<PackCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
