/*
 * Compares the two ways LevelPackLoader reads a record, straight from a file and from a buffer in
 * memory, on intact and damaged packs. It also covers the top-bit byte method, plain JSON level
 * files, and the LevelManager calls for random levels, the hexagon template and added shots. Files
 * are written to a temporary directory belonging to the test.
 */
#include "PlayFieldFixture.h"
#include "TestLevelPack.h"
#include "support/TemporaryDirectory.h"

#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/LevelPackLoader.h"

#include <fstream>

TEST(LevelPackFileReadTest, PlainFileReadsAgreeWithTheCachedBufferReads)
{
    const std::vector<std::string> records = {R"({"t":4,"l":5})", R"({"t":2,"l":7,"cc":3})", R"({"t":5})"};
    const std::vector<unsigned char> good = TestLevelPack::build(records);
    // An intact pack, then an empty one, one cut inside the header, one cut inside the index, and
    // one missing its last byte.
    std::vector<std::vector<unsigned char>> packs = {
        good,
        {},
        std::vector<unsigned char>(good.begin(), good.begin() + 5),
        std::vector<unsigned char>(good.begin(), good.begin() + 15),
        std::vector<unsigned char>(good.begin(), good.end() - 1),
    };
    std::vector<unsigned char> far = good;
    TestLevelPack::setEntry(far, 0, 0xFFFFFFF0u, 100);
    packs.push_back(far);
    std::vector<unsigned char> empty = good;
    TestLevelPack::setEntry(empty, 1, 6, 0);
    packs.push_back(empty);
    TemporaryDirectory dir;
    for (size_t p = 0; p < packs.size(); ++p) {
        const std::string path = TestLevelPack::write(dir.path() + std::to_string(p) + ".pack", packs[p]);
        const LevelPackLoader loader(path.c_str());
        // Three records make 0 to 2 valid, so -1 and 3 probe both ends. The readers are compared
        // with each other, which means a mistake they share would pass here.
        for (int index = -1; index <= 3; ++index) {
            EXPECT_EQ(loader.loadLevelDataDirectlyFromFile(index),
                      LevelPackLoader::loadLevelDataFromBuffer(packs[p].data(), packs[p].size(), index))
                << "pack " << p << " index " << index;
        }
    }
    EXPECT_EQ(LevelPackLoader((dir.path() + "missing.pack").c_str()).loadLevelDataDirectlyFromFile(0), "");
}

TEST(LevelPackFileReadTest, TopBitMethodAndPlainJsonFiles)
{
    // The method clears the top bit, so 0xFF and 0x7F both end as 0x7F. Unlike the nibble swap, a
    // second pass cannot restore the input.
    unsigned char bytes[] = {0xFF, 0x80, 0x7F};
    LevelPackLoader::decryptLevelDataWithMethod1(bytes, 3);
    EXPECT_EQ(bytes[0], 0x7F);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[2], 0x7F);
    LevelPackLoader::decryptLevelDataWithMethod1(bytes, -1);

    TemporaryDirectory dir;
    std::ofstream(dir.path() + "level.json") << R"({"t":6,"l":4,"pc":2})";
    LevelLoader loader;
    loader.loadFromJSONFile((dir.path() + "level.json").c_str());
    EXPECT_EQ(loader.getLevelInfo().colorCount, 6);
    EXPECT_EQ(loader.getLevelInfo().hexagonSize, 4);
    EXPECT_EQ(loader.getLevelInfo().penaltyBallsCount, 2);
    // A file that cannot be read leaves the loader's earlier values in place: the count stays 6
    // and does not return to the default of 3.
    loader.loadFromJSONFile((dir.path() + "none.json").c_str());
    EXPECT_EQ(loader.getLevelInfo().colorCount, 6);
}

using LevelManagerExtrasTest = PlayFieldFixture;

TEST_F(LevelManagerExtrasTest, RandomLevelTemplateAndSequence)
{
    LevelManager& manager = *room_.getLevelManager();
    // A shape value other than Hexagon places nothing, even with a valid size and colour.
    manager.generateRandomLevel(&plate(), static_cast<LevelManager::LevelShape>(1), {BallType::Red}, 3);
    EXPECT_EQ(plate().getBallsCount(), 0);
    manager.generateRandomLevel(&plate(), LevelManager::Hexagon, {BallType::Red, BallType::Green}, 3);
    EXPECT_EQ(plate().getBallsCount(), 12);
    EXPECT_TRUE(LevelManager::isCenterBall(1, 1));
    EXPECT_FALSE(LevelManager::isCenterBall(1, 2));
    manager.initHexagonTemplate();
    int random = 0;
    for (const auto& row : manager.getHexagonTemplate()) {
        for (unsigned char code : row) {
            random += code == LevelManager::kRandomCellCode ? 1 : 0;
        }
    }
    // The template is the largest hexagon, size 9: 217 cells less the 7 in the centre.
    EXPECT_EQ(random, 210);
    // Purple is not among the colours placed above, so getting it back shows that it came from the
    // added shot and not from the plate.
    manager.addCandidateShootBall(BallType::Purple);
    EXPECT_EQ(manager.getNewCandidateBall(), BallType::Purple);
}
