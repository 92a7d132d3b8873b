/*
 * Checks how LevelManager turns a LevelInfo into balls on a RoundPlate and how it hands out the
 * balls to shoot. A test supplies either a LevelInfo filled in by hand or a JSON record that
 * passes through LevelLoader and the room, then reads the plate back cell by cell. Random draws
 * come from a replaceable global source, so a test whose result depends on them installs a
 * scripted or seeded source just before the build or roll. Several expectations rest on the exact
 * number and order of draws, and one extra draw in the generator shifts the cells after it.
 */
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelManager.h"

#include <map>
#include <queue>
#include <set>

using engine::Random;

class LevelManagerTest : public PlayFieldFixture {
protected:
    LevelManager& levels() { return *room_.getLevelManager(); }

    // Bypasses both parsing and the room's loading step, so the generator sees the LevelInfo
    // fields exactly as the test set them.
    void build(const LevelInfo& info) { levels().generateLevelFromLoadedInfo(&plate(), info); }

    // Takes the route of a stored level: text to LevelInfo in the loader, then through the room to
    // its LevelManager. Needed where the result depends on parsing, such as a missing "t" turning
    // into a colour count of 0.
    void buildFromRecord(const std::string& record)
    {
        LevelLoader loader;
        loader.parseData(record);
        room_.loadDataFromLoader(loader);
    }

    // The percentages keep their default of 0, so cells get plain colours unless the caller raises
    // one.
    static LevelInfo hexagon(int size, int colours)
    {
        LevelInfo info;
        info.hexagonSize = size;
        info.colorCount = colours;
        return info;
    }

    // Gives Empty both for a cell without a ball and for coordinates that are off the plate, so a
    // mistyped position looks the same as an empty cell.
    BallType typeAt(int row, int column)
    {
        const PlateCell* cell = plate().getCell(row, column);
        return cell != nullptr && cell->getBall() != nullptr ? cell->getBall()->getType() : BallType::Empty;
    }

    // Every occupied cell reaches the ring around the centre hexagon through occupied cells.
    bool allBallsConnectedToTheRing() { return allBallsConnectedToTheRing(plate()); }
    // Breadth-first walk starting at the occupied ring cells. Only cells with balls enter the set,
    // so equal sizes mean that no ball was left out, while a single detached ball makes them
    // differ. An empty plate passes as 0 == 0, so a caller needs its own check of the ball count.
    // The plate is a parameter because some tests build rooms of their own.
    static bool allBallsConnectedToTheRing(RoundPlate& plate)
    {
        std::set<const PlateCell*> seen;
        std::queue<const PlateCell*> open;
        for (const PlateCell* cell : plate.getCenterHexagon().getSurroundingCells()) {
            if (cell->getBall() != nullptr) {
                seen.insert(cell);
                open.push(cell);
            }
        }
        while (!open.empty()) {
            const PlateCell* cell = open.front();
            open.pop();
            for (const PlateCell* n : cell->getNeighbourCells()) {
                // The insert succeeds only the first time a cell is met. Neighbours point back at
                // each other, so without this test the queue would never run dry.
                if (n != nullptr && n->getBall() != nullptr && seen.insert(n).second) {
                    open.push(n);
                }
            }
        }
        return seen.size() == plate.getOccupiedCells().size();
    }

    // Nine draws per plain colour cell: eight missed rolls, then the colour.
    static std::vector<uint32_t> colourScript(std::vector<uint32_t> colours)
    {
        std::vector<uint32_t> script;
        for (uint32_t colour : colours) {
            // A roll hits when the draw modulo 100 is below the percentage, so 99 misses anything
            // short of 100. For {1, 2} the script is 18 values long: eight 99s, 1, eight 99s, 2.
            script.insert(script.end(), 8, 99);
            script.push_back(colour);
        }
        return script;
    }
};

// A hexagon of size n has 3n(n - 1) + 1 cells, and the 7 cells of the centre hexagon stay free: 19
// - 7 = 12 balls for size 3, 217 - 7 = 210 for size 9.
TEST_F(LevelManagerTest, EveryHexagonSizeFillsARegularHexagonAroundTheRing)
{
    for (int size = LevelManager::kMinHexagonSize; size <= LevelManager::kMaxHexagonSize; ++size) {
        SCOPED_TRACE(size);
        // A new room for each size keeps balls of the previous hexagon out of the counts.
        VortelGameRoom room;
        BallsPool pool(&room);
        room.setBallsPool(&pool);
        room.putIntoScene(720.0f);
        room.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
        room.getLevelManager()->generateLevelFromLoadedInfo(room.getPlate(), hexagon(size, 4));
        RoundPlate& p = *room.getPlate();
        EXPECT_EQ(p.getBallsCount(), 3 * size * (size - 1) + 1 - 7);
        EXPECT_TRUE(allBallsConnectedToTheRing(p));
        for (const PlateCell* cell : p.getCenterHexagon().getSurroundingCells()) {
            EXPECT_NE(cell->getBall(), nullptr);
        }
        std::set<BallType> colours;
        for (const PlateCell* cell : p.getOccupiedCells()) {
            colours.insert(cell->getBall()->getType());
            // Mirror symmetric about row 0, and within n - 1 rows of the centre.
            EXPECT_NE(p.getCell(-cell->getRow(), cell->getColumn())->getBall(), nullptr);
            EXPECT_LT(std::abs(cell->getRow()), size);
            EXPECT_FALSE(cell->isBallCoveredByOneLayerChocolate());
        }
        for (BallType type : colours) {
            EXPECT_LT(static_cast<int>(type), 4);
        }
        // The plate's own record of its colours has to agree with what the cells hold. The
        // manager's list names all four colours of the level, whatever the draws picked.
        EXPECT_EQ(p.getColorBallTypes(), colours);
        EXPECT_EQ(room.getLevelManager()->getCurrentLevelTypes(),
                  (std::vector<BallType>{BallType::Red, BallType::Green, BallType::Blue, BallType::Yellow}));
    }
}

TEST_F(LevelManagerTest, HexagonSizesOutsideThreeToNinePlaceNothing)
{
    // 2 and 10 lie directly outside the accepted range. The same plate serves every size, which
    // works because each build is expected to leave it empty.
    for (int size : {1, 2, 10}) {
        build(hexagon(size, 3));
        EXPECT_EQ(plate().getBallsCount(), 0) << size;
    }
    // 0 is the hand-made layout, all empty by default.
    build(hexagon(0, 3));
    EXPECT_EQ(plate().getBallsCount(), 0);
}

TEST_F(LevelManagerTest, HexagonFillOrderAndDrawsPerCell)
{
    // Draws 1 and 2 index into Red, Green, Blue, so the cells alternate between Green and Blue.
    // Twelve cells at nine draws each take 108 values, so the 18-value script has to repeat six
    // times.
    Random::setSystemRandomSource(Random::scripted(colourScript({1, 2})));
    build(hexagon(3, 3));
    // Cells are filled from row 0 outwards, each one followed by its mirror in the negative row.
    // Columns -1 to 1 of row 0 and 0 to 1 of rows 1 and -1 are missing because they belong to the
    // centre. With alternating colours, swapping the two cells of a mirrored pair is enough to
    // fail.
    const struct {
        int row, column;
        BallType type;
    } order[] = {
        {0, -2, BallType::Green}, {0, 2, BallType::Blue},  {1, -1, BallType::Green}, {-1, -1, BallType::Blue},
        {1, 2, BallType::Green},  {-1, 2, BallType::Blue}, {2, -1, BallType::Green}, {-2, -1, BallType::Blue},
        {2, 0, BallType::Green},  {-2, 0, BallType::Blue}, {2, 1, BallType::Green},  {-2, 1, BallType::Blue},
    };
    for (const auto& cell : order) {
        EXPECT_EQ(typeAt(cell.row, cell.column), cell.type) << cell.row << "," << cell.column;
    }
}

TEST_F(LevelManagerTest, SeededBuildIsReproducible)
{
    auto dump = [this](uint32_t seed) {
        VortelGameRoom room;
        BallsPool pool(&room);
        room.setBallsPool(&pool);
        room.putIntoScene(720.0f);
        room.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
        // Seeding comes after the room is set up, so the generated level starts at the first draw
        // of the seed.
        Random::setSystemRandomSource(Random::seeded(seed));
        LevelInfo info = hexagon(9, 5);
        info.chocolatePercent = 10;
        info.skullPercent = 5;
        info.shutterPercent = 10;
        room.getLevelManager()->generateLevelFromLoadedInfo(room.getPlate(), info);
        // Keyed by cell index, so the dump and its hash do not depend on the order in which the
        // plate lists its cells.
        std::map<int, int> state;
        for (const PlateCell* cell : room.getPlate()->getOccupiedCells()) {
            const Ball* ball = cell->getBall();
            // The three flags fill the low bits and the type sits above them: type value 2 with an
            // opened shutter and no chocolate gives 2 * 8 + 2 + 4 = 22.
            state[cell->getIndex()] = static_cast<int>(ball->getType()) * 8 + ball->isCoveredByOneLayerChocolate() +
                                      2 * ball->isCoveredByShutter() + 4 * ball->isShutterOpened();
        }
        return state;
    };
    const auto first = dump(12345);
    EXPECT_EQ(first.size(), 210u);
    // Pins the draw order: any change to which draws are made, or when, moves this value.
    uint32_t hash = 2166136261u;
    for (const auto& [index, value] : first) {
        // Multiplying the index by 1024 keeps it clear of the packed state, so a change in either
        // one alters the value mixed in.
        hash = (hash ^ static_cast<uint32_t>(index * 1024 + value)) * 16777619u;
    }
    EXPECT_EQ(hash, 2281783755u);
    // The repeat runs in a second room after other draws were made, so it also shows that nothing
    // carries over from the first build.
    EXPECT_EQ(dump(12345), first);
    EXPECT_NE(dump(54321), first);
}

TEST_F(LevelManagerTest, PercentagesInRollOrder)
{
    struct Row {
        const char* record;
        BallType type;
        bool oneLayer, twoLayers, expand, shutter;
    };
    // The first seven rows set two percentages to 100, one kind and the kind rolled right after
    // it, and the earlier must win. Together they fix the order bat, black, one-layer chocolate,
    // skull, virus, expanding chocolate, two-layer chocolate, shutter. A draw of 0 hits at 100 but
    // misses at 0, since 0 < 0 is false.
    const Row rows[] = {
        {R"({"t":3,"l":3,"bp":100,"rp":100})", BallType::Bat, false, false, false, false},
        {R"({"t":3,"l":3,"rp":100,"cp":100})", BallType::Black, false, false, false, false},
        {R"({"t":3,"l":3,"cp":100,"sp":100})", BallType::Red, true, false, false, false},
        {R"({"t":3,"l":3,"sp":100,"vp":100})", BallType::Skull, false, false, false, false},
        {R"({"t":3,"l":3,"vp":100,"ep":100})", BallType::Virus, false, false, false, false},
        {R"({"t":3,"l":3,"ep":100,"tp":100})", BallType::Red, false, false, true, false},
        {R"({"t":3,"l":3,"tp":100,"up":100})", BallType::Red, false, true, false, false},
        {R"({"t":3,"l":3,"up":100})", BallType::Red, false, false, false, true},
        {R"({"l":3})", BallType::Red, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        VortelGameRoom room;
        BallsPool pool(&room);
        room.setBallsPool(&pool);
        room.putIntoScene(720.0f);
        room.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
        // Zeros: every roll below 100 per cent misses, every colour draw gives red.
        Random::setSystemRandomSource(Random::scripted({0}));
        LevelLoader loader;
        loader.parseData(row.record);
        room.loadDataFromLoader(loader);
        // Size 3 gives 12 balls. Stopping here matters because the loop below would check nothing
        // on an empty plate.
        ASSERT_EQ(room.getPlate()->getBallsCount(), 12);
        for (const PlateCell* cell : room.getPlate()->getOccupiedCells()) {
            EXPECT_EQ(cell->getBall()->getType(), row.type);
            EXPECT_EQ(cell->isBallCoveredByOneLayerChocolate(), row.oneLayer);
            EXPECT_EQ(cell->isBallCoveredByTwoLayerChocolate(), row.twoLayers);
            EXPECT_EQ(cell->isBallCoveredByExpandChocolate(), row.expand);
            EXPECT_EQ(cell->isBallCoveredByShutter(), row.shutter);
        }
    }
}

TEST_F(LevelManagerTest, RollHitsBelowThePercentage)
{
    BallCoverInfo covers;
    LevelInfo info;
    info.batPercent = 30;
    const std::vector<BallType> colours = {BallType::Red, BallType::Green, BallType::Blue};
    // 129 % 100 = 29 < 30: bat, with one draw.
    Random::setSystemRandomSource(Random::scripted({129, 7}));
    EXPECT_EQ(levels().getRandomTypeFrom(colours, info, covers), BallType::Bat);
    // The unread 7 is still next in line, which proves that a hit on the first roll ends the
    // rolling and that a bat takes no colour draw.
    EXPECT_EQ(Random::systemRandom(), 7u);
    // 30 misses; then seven more misses and a colour draw of 5 % 3 = 2.
    Random::setSystemRandomSource(Random::scripted({30, 99, 99, 99, 99, 99, 99, 99, 5}));
    EXPECT_EQ(levels().getRandomTypeFrom(colours, info, covers), BallType::Blue);
    // Chocolate: the roll, then the colour draw.
    info.batPercent = 0;
    info.chocolatePercent = 1;
    // Bat and black miss on 99, then 100 % 100 = 0 is below 1 and hits chocolate. The last draw, 4
    // % 3 = 1, picks Green for the ball under the cover.
    Random::setSystemRandomSource(Random::scripted({99, 99, 100, 4}));
    EXPECT_EQ(levels().getRandomTypeFrom(colours, info, covers), BallType::Green);
    EXPECT_TRUE(covers.oneLayerChocolate);
}

TEST_F(LevelManagerTest, CellCodes)
{
    const std::vector<BallType> colours = {BallType::Red};
    const LevelInfo info;
    struct Row {
        int code;
        BallType type;
        bool ring, shutter, opened;
    };
    // The six colours recur with an offset: 1 to 6 plain, 21 to 26 with a ring, 27 to 32 under an
    // opened shutter, 33 to 38 under a closed one. So 32 is 26 + 6, Gray again. Codes outside the
    // table give Empty, and 254 rolls at random, which can only yield Red here with one colour and
    // zero percentages.
    const Row rows[] = {
        {1, BallType::Red, false, false, true},
        {6, BallType::Gray, false, false, true},
        {21, BallType::Red, true, false, true},
        {26, BallType::Gray, true, false, true},
        {27, BallType::Red, false, true, true},
        {32, BallType::Gray, false, true, true},
        {33, BallType::Red, false, true, false},
        {38, BallType::Gray, false, true, false},
        {39, BallType::Empty, false, false, true},
        {0, BallType::Empty, false, false, true},
        {7, BallType::Empty, false, false, true},
        {20, BallType::Empty, false, false, true},
        {246, BallType::Empty, false, false, true},
        {255, BallType::Empty, false, false, true},
        {247, BallType::Bat, false, false, true},
        {248, BallType::RandomTwoLayerChocolate, false, false, true},
        {249, BallType::RandomExpandChocolate, false, false, true},
        {250, BallType::Virus, false, false, true},
        {251, BallType::Skull, false, false, true},
        {252, BallType::Black, false, false, true},
        {253, BallType::RandomOneLayerChocolate, false, false, true},
        {254, BallType::Red, false, false, true},
    };
    for (const Row& row : rows) {
        BallCoverInfo covers;
        // Both fields start out opposite to their expected defaults, so the call has to reset the
        // covers even when the code means Empty. Otherwise one cell's cover would leak into the
        // next.
        covers.oneLayerChocolate = true;
        covers.shutterOpened = false;
        EXPECT_EQ(levels().getBallTypeFromDataValue(row.code, colours, info, covers), row.type) << row.code;
        EXPECT_EQ(covers.colorSwitchRing, row.ring) << row.code;
        EXPECT_EQ(covers.shutter, row.shutter) << row.code;
        EXPECT_EQ(covers.shutterOpened, row.opened) << row.code;
        EXPECT_FALSE(covers.oneLayerChocolate) << row.code;
    }
}

TEST_F(LevelManagerTest, HandMadeLayoutMapsTheGridOntoPlateRows)
{
    // The grid is 20 by 20 and stands diagonally to the plate: the entry at 20 * r + c lands on
    // plate row 20 - r - c. For 20 * 10 + 8 that is row 2, and the column is half of c - r rounded
    // up, here -1.
    LevelInfo info;
    info.cells[20 * 10 + 9] = 1;  // (1, 0): a centre cell
    info.cells[20 * 10 + 8] = 1;  // (2, -1)
    info.cells[0] = 1;            // row 20: never placed
    info.cells[20 * 19 + 1] = 2;  // (0, -9)
    info.cells[19] = 3;           // (1, 10): column out of range
    info.cells[20 * 5 + 5] = 27;  // (10, ...): row out of range
    info.cells[20 * 12 + 6] = 33; // (2, -3)
    build(info);
    // Seven codes are set, but the centre cell and the three positions outside the plate are
    // dropped without disturbing the others.
    EXPECT_EQ(plate().getBallsCount(), 3);
    EXPECT_EQ(typeAt(2, -1), BallType::Red);
    EXPECT_EQ(typeAt(0, -9), BallType::Green);
    EXPECT_EQ(typeAt(2, -3), BallType::Red);
    EXPECT_TRUE(plate().getCell(2, -3)->isBallCoveredByShutter());
    EXPECT_FALSE(plate().getCell(2, -3)->isBallShutterOpened());
}

TEST_F(LevelManagerTest, FullHandMadeLayoutFillsTheClippedRhombus)
{
    LevelInfo info;
    info.cells.fill(1);
    build(info);
    std::map<int, int> perRow;
    for (const PlateCell* cell : plate().getOccupiedCells()) {
        ++perRow[cell->getRow()];
        EXPECT_LE(std::abs(cell->getColumn()), 9);
    }
    // Has to come before the lookups below, because operator[] adds an entry for a missing row and
    // would change the size.
    EXPECT_EQ(perRow.size(), 19u);
    // Row 1 receives 20 grid entries in columns -9 to 10. Column 10 is clipped and two cells
    // belong to the centre, leaving 17. Towards the corners the grid itself runs short: only 12
    // entries have r + c = 11, the sum for row 9.
    EXPECT_EQ(perRow[1], 19 - 2);
    EXPECT_EQ(perRow[2], 19);
    EXPECT_EQ(perRow[9], 12);
    EXPECT_EQ(perRow[0], 19 - 3);
    EXPECT_EQ(perRow[-1], 18 - 2);
    EXPECT_EQ(perRow[-9], 10);
    EXPECT_TRUE(allBallsConnectedToTheRing());
    for (const PlateCell* cell : plate().getCenterHexagon().getSurroundingCells()) {
        EXPECT_EQ(cell->getBall()->getType(), BallType::Red);
    }
}

TEST_F(LevelManagerTest, RandomCodesOfUnplacedCellsStillDraw)
{
    LevelInfo info;
    info.colorCount = 3;
    info.cells[19] = 254;          // (1, 10): walked first, not placed
    info.cells[20 * 10 + 8] = 254; // (2, -1)
    // The unplaced cell uses up the first nine draws and with them colour 1, so the placed cell
    // gets colour 2, Blue. If cells off the plate were skipped before drawing, it would be Green.
    Random::setSystemRandomSource(Random::scripted(colourScript({1, 2})));
    build(info);
    EXPECT_EQ(plate().getBallsCount(), 1);
    EXPECT_EQ(typeAt(2, -1), BallType::Blue);
}

TEST_F(LevelManagerTest, MissingColourCountDrawsRed)
{
    // Without "t" the colour count is 0 and the list of types is empty, yet the 37 - 7 = 30 cells
    // of size 4 must still be filled. Chocolate may cover some of them, but the type underneath
    // stays Red.
    buildFromRecord(R"({"l":4,"cp":50})");
    EXPECT_EQ(levels().getCurrentLevelTypes().size(), 0u);
    EXPECT_EQ(plate().getBallsCount(), 30);
    for (const PlateCell* cell : plate().getOccupiedCells()) {
        EXPECT_EQ(cell->getBall()->getType(), BallType::Red);
    }
}

TEST_F(LevelManagerTest, ShotSequenceAndCounts)
{
    Random::setSystemRandomSource(Random::scripted({0}));
    // Shot codes use the same table as cells: 3 is Blue, 254 draws at random and gets Red from the
    // zeros, 27 is Red with its shutter ignored, and 39 is Empty but still takes a turn.
    buildFromRecord(R"({"t":3,"l":3,"s":[3,254,27,39],"cc":4,"pc":2,"lf":1})");
    EXPECT_TRUE(plate().isStrongSpin());
    EXPECT_EQ(levels().getMaxCandidateShootBallsCount(), 4);
    EXPECT_EQ(levels().getPenaltyBallsCount(), 2);
    EXPECT_EQ(levels().getNewCandidateBall(), BallType::Blue);
    EXPECT_EQ(levels().getNewCandidateBall(), BallType::Red);
    EXPECT_EQ(levels().getNewCandidateBall(), BallType::Red);
    EXPECT_EQ(levels().getNewCandidateBall(), BallType::Empty);
    // Used up: a colour from the plate.
    EXPECT_TRUE(levels().getCandidateShootBalls().empty());
    // The zero draws made every ball on the plate red, so a colour taken from it can only be Red.
    EXPECT_EQ(levels().getNewCandidateBall(), BallType::Red);

    levels().setMaxCandidateShootBallsCont(2);
    levels().setPenaltyBallsCont(9);
    EXPECT_EQ(levels().getMaxCandidateShootBallsCount(), 2);
    EXPECT_EQ(levels().getPenaltyBallsCount(), 9);
}

TEST_F(LevelManagerTest, ConstructionDefaults)
{
    EXPECT_EQ(levels().getMaxCandidateShootBallsCount(), 6);
    // The manager starts at 5 penalty balls by itself, while a default LevelInfo carries 6. The
    // two defaults are separate values.
    EXPECT_EQ(levels().getPenaltyBallsCount(), 5);
    EXPECT_EQ(levels().getLevelInfo().colorCount, 3);
}
