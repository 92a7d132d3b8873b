/*
 * Reads level packs from the asset directory, parses their records and checks that the results can
 * be played. A parameterised suite walks a whole pack, and for records drawn cell by cell it also
 * builds the level in a throwaway room and compares the balls on the plate with the drawing. A
 * second fixture takes the first classic record and compares cells, colours and shots with a ring
 * written out by hand. Data runs from pack text through the loader's level info to the plate, so a
 * failure can come from any of the three stages.
 */
#include "playfield/PlayFieldFixture.h"
#include "src/playfield/Ball.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/LevelPackLoader.h"
#include "src/playfield/PlateCell.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>

namespace {

std::string packPath(const char* pack)
{
    return std::string(QUILLORA_ASSET_DIR) + "/" + pack;
}

// Returns the info by value, so it outlives the local loader it is taken from.
LevelInfo readRecord(const char* pack, int index)
{
    LevelLoader loader;
    loader.parseData(LevelPackLoader(packPath(pack).c_str()).loadLevelData(index));
    return loader.getLevelInfo();
}

// Balls the game places for a level, on a fresh plate.
int placedBalls(const LevelInfo& info)
{
    // Room and pool are new on each call, so balls of one record can't add to the count of the
    // next. The room has its pool, scene and bottom centre before the level is generated.
    VortelGameRoom room;
    BallsPool pool(&room);
    room.setBallsPool(&pool);
    room.putIntoScene(720.0f);
    room.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
    room.getLevelManager()->generateLevelFromLoadedInfo(room.getPlate(), info);
    return room.getPlate()->getBallsCount();
}

struct PackCase {
    const char* label;
    const char* name;
    int records;
};

// GoogleTest calls this to show a parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const PackCase& pack, std::ostream* out)
{
    *out << pack.name;
}

class GeneratedPackTest : public testing::TestWithParam<PackCase> {
protected:
    // A fixed seed makes random choices repeat from run to run. The destructor sets an empty
    // source again, so the seed doesn't carry over into later tests.
    GeneratedPackTest() { engine::Random::setSystemRandomSource(engine::Random::seeded(11)); }
    ~GeneratedPackTest() override { engine::Random::setSystemRandomSource({}); }
};

// Every record of a generated pack, read and parsed as the game does, is a playable level.
TEST_P(GeneratedPackTest, EveryRecordIsPlayable)
{
    const LevelPackLoader pack(packPath(GetParam().name).c_str());
    for (int index = 0; index < GetParam().records; ++index) {
        SCOPED_TRACE("record " + std::to_string(index));
        const std::string text = pack.loadLevelData(index);
        // Stops at the first empty record, as the checks below have nothing to look at without
        // text.
        ASSERT_FALSE(text.empty());
        LevelLoader loader;
        loader.parseData(text);
        EXPECT_TRUE(loader.isPlayable());
        const LevelInfo& info = loader.getLevelInfo();
        EXPECT_GE(info.colorCount, 1);
        EXPECT_LE(info.colorCount, 6);
        // A positive size is only range-checked, from 3 to 9. The other records are judged by
        // their drawn cells, where code 0 means no ball.
        if (info.hexagonSize > 0) {
            EXPECT_GE(info.hexagonSize, 3);
            EXPECT_LE(info.hexagonSize, 9);
        } else {
            // Every drawn ball lands on the plate: none is lost off the grid or on the centre.
            const auto drawn =
                std::count_if(info.cells.begin(), info.cells.end(), [](unsigned char code) { return code != 0; });
            EXPECT_GT(drawn, 0);
            EXPECT_EQ(placedBalls(info), drawn);
        }
    }
    // Proves that the count in the table isn't too small: with 396 records the last index is 395,
    // and index 396 must give an empty string.
    EXPECT_EQ(pack.loadLevelData(GetParam().records), "");
}

// The label names the test because GoogleTest doesn't accept the dot of a pack file name there.
INSTANTIATE_TEST_SUITE_P(Packs, GeneratedPackTest,
                         testing::Values(PackCase{"Classic", "vortelclassic.pack", 396},
                                         PackCase{"Endless", "vortelendless.pack", 25}),
                         [](const testing::TestParamInfo<PackCase>& info) { return std::string(info.param.label); });

class FirstLevelTest : public PlayFieldFixture {};

// The designs' hex art lands on the plate where it is drawn: the first level is the ring around
// the centre hexagon in arcs of two, with scripted shots that match them.
TEST_F(FirstLevelTest, TheRingIsBuiltAsDrawn)
{
    struct Cell {
        int row;
        int column;
        BallType type;
    };
    // Rows 2 and -2 hold three balls each and rows 1, 0 and -1 two each, which makes 12. The
    // centre cell isn't listed.
    const Cell ring[] = {
        {2, -1, BallType::Blue}, {2, 0, BallType::Green},   {2, 1, BallType::Green},  {1, -1, BallType::Blue},
        {1, 2, BallType::Red},   {0, -2, BallType::Red},    {0, 2, BallType::Red},    {-1, -1, BallType::Red},
        {-1, 2, BallType::Blue}, {-2, -1, BallType::Green}, {-2, 0, BallType::Green}, {-2, 1, BallType::Blue},
    };
    LevelManager& levels = *room_.getLevelManager();
    levels.generateLevelFromLoadedInfo(&plate(), readRecord("vortelclassic.pack", 0));

    // The total catches stray balls outside the listed cells, which the loop below never visits.
    EXPECT_EQ(plate().getBallsCount(), 12);
    for (const Cell& cell : ring) {
        SCOPED_TRACE(std::to_string(cell.row) + ", " + std::to_string(cell.column));
        const Ball* ball = plate().getCell(cell.row, cell.column)->getBall();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->getType(), cell.type);
    }
    const std::deque<BallType> shots = {BallType::Red, BallType::Green, BallType::Blue,
                                        BallType::Red, BallType::Green, BallType::Blue};
    EXPECT_EQ(levels.getCandidateShootBalls(), shots);
}

} // namespace
