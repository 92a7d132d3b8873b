/*
 * Follows a level record from pack bytes to a LevelInfo that is judged playable or not. The first
 * tests read records out of byte buffers and damage the header, index or lengths to see that
 * nothing is returned. The next ones parse record text and check defaults, refused values and what
 * a second record keeps. The last two go through real files, covering the pack cache and the
 * ranges a level must satisfy. The cache and the file search paths outlive a single loader, so
 * file names and restored paths matter between tests.
 */
#include "TestLevelPack.h"
#include "support/TemporaryDirectory.h"

#include "engine/platform/FileUtils.h"
#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelPackLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string> kRecords = {
    R"({"t":4,"l":5})",
    R"({"t":2,"l":7,"cc":3})",
    R"({"t":5,"l":0,"b":[1,2,3]})",
};

std::string readFromBuffer(const std::vector<unsigned char>& pack, int index)
{
    return LevelPackLoader::loadLevelDataFromBuffer(pack.data(), pack.size(), index);
}

// Uses a new loader for each text, so the result shows defaults plus this one record. It is
// returned by value and outlives the loader.
LevelInfo parse(const std::string& text)
{
    LevelLoader loader;
    loader.parseData(text);
    return loader.getLevelInfo();
}

} // namespace

TEST(LevelPackLoaderTest, ReadsRecordsByIndexAndRefusesOutOfRange)
{
    const std::vector<unsigned char> pack = TestLevelPack::build(kRecords);
    EXPECT_EQ(readFromBuffer(pack, 0), kRecords[0]);
    EXPECT_EQ(readFromBuffer(pack, 2), kRecords[2]);
    // Index 3 is the first one past the end. A refusal is an empty string, the same result as for
    // a record of length zero.
    EXPECT_EQ(readFromBuffer(pack, 3), "");
    EXPECT_EQ(readFromBuffer(pack, -1), "");
}

TEST(LevelPackLoaderTest, NibbleSwapIsItsOwnInverse)
{
    // Each byte swaps its two hex digits, 0x12 to 0x21 and 0xF0 to 0x0F, so applying the method
    // twice gives the input back. A length of 0 must touch nothing.
    unsigned char bytes[] = {0x12, 0xAB, 0x00, 0xF0};
    LevelPackLoader::decryptLevelDataWithMethod2(bytes, 4);
    EXPECT_EQ(bytes[0], 0x21);
    EXPECT_EQ(bytes[1], 0xBA);
    EXPECT_EQ(bytes[3], 0x0F);
    LevelPackLoader::decryptLevelDataWithMethod2(bytes, 4);
    EXPECT_EQ(bytes[0], 0x12);
    LevelPackLoader::decryptLevelDataWithMethod2(bytes, 0);
    EXPECT_EQ(bytes[0], 0x12);
}

TEST(LevelPackLoaderTest, MalformedPacksYieldNothing)
{
    const std::vector<unsigned char> good = TestLevelPack::build(kRecords);
    struct Row {
        const char* what;
        std::vector<unsigned char> pack;
        int index;
    };
    std::vector<Row> rows;
    rows.push_back({"empty", {}, 0});
    rows.push_back({"shorter than the header", std::vector<unsigned char>(good.begin(), good.begin() + 5), 0});
    std::vector<unsigned char> magic = good;
    magic[3] = 0x21;
    rows.push_back({"wrong magic", magic, 0});
    // Count says 3 but the index stops inside entry 1.
    rows.push_back({"index entry cut short", std::vector<unsigned char>(good.begin(), good.begin() + 15), 1});
    // Dropping one byte harms only the last record, which is why this row asks for index 2.
    rows.push_back({"record runs past the end", std::vector<unsigned char>(good.begin(), good.end() - 1), 2});
    std::vector<unsigned char> farOffset = good;
    // In 32 bits, 0xFFFFFFF0 + 100 wraps round to 84. A bounds check on such a sum would see a
    // small end position and accept the entry.
    TestLevelPack::setEntry(farOffset, 0, 0xFFFFFFF0u, 100);
    rows.push_back({"offset near 4 GiB", farOffset, 0});
    for (const Row& row : rows) {
        EXPECT_EQ(LevelPackLoader::loadLevelDataFromBuffer(row.pack.data(), row.pack.size(), row.index), "")
            << row.what;
    }
    std::vector<unsigned char> zeroLength = good;
    // A zero length empties this record only; the entry before it still reads normally.
    TestLevelPack::setEntry(zeroLength, 1, 6, 0);
    EXPECT_EQ(readFromBuffer(zeroLength, 1), "");
    EXPECT_EQ(readFromBuffer(zeroLength, 0), kRecords[0]);
}

TEST(LevelPackLoaderTest, RefusedLengthPrintsTheMessageOncePerRequest)
{
    std::vector<unsigned char> pack = TestLevelPack::build(kRecords);
    // 0xFFFF is 65535 bytes, far more than this small pack holds, so the read is refused because
    // of its length.
    TestLevelPack::setEntry(pack, 1, 6, 0xFFFF);
    testing::internal::CaptureStdout();
    EXPECT_EQ(readFromBuffer(pack, 1), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERROR] FILE BUFFER TOO SMALL.");
    // Reading the captured output ends the capture, so the second part needs a new one. Two
    // refused reads and one good read must print exactly two messages, with no line break between
    // them.
    testing::internal::CaptureStdout();
    readFromBuffer(pack, 1);
    readFromBuffer(pack, 1);
    readFromBuffer(pack, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERROR] FILE BUFFER TOO SMALL.[ERROR] FILE BUFFER TOO SMALL.");
}

TEST(LevelLoaderTest, DefaultsAndRecordKeys)
{
    const LevelInfo defaults;
    EXPECT_EQ(defaults.colorCount, 3);
    EXPECT_EQ(defaults.hexagonSize, 0);
    EXPECT_EQ(defaults.maxCandidateBallsCount, 6);
    EXPECT_EQ(defaults.penaltyBallsCount, 6);
    EXPECT_FALSE(defaults.strongSpin);

    // Each percentage has a value of its own, 10 to 17, so two keys mapped to each other's fields
    // cannot go unnoticed.
    const LevelInfo info = parse(R"({"t":6,"l":4,"s":[3,254],"cc":4,"pc":2,"cp":10,"rp":11,"sp":12,"vp":13,
        "ep":14,"tp":15,"bp":16,"up":17,"lf":1})");
    EXPECT_EQ(info.colorCount, 6);
    EXPECT_EQ(info.hexagonSize, 4);
    EXPECT_EQ(info.shootBallSequence, (std::vector<int>{3, 254}));
    EXPECT_EQ(info.maxCandidateBallsCount, 4);
    EXPECT_EQ(info.penaltyBallsCount, 2);
    EXPECT_EQ(info.chocolatePercent, 10);
    EXPECT_EQ(info.blackPercent, 11);
    EXPECT_EQ(info.skullPercent, 12);
    EXPECT_EQ(info.virusPercent, 13);
    EXPECT_EQ(info.expandChocolatePercent, 14);
    EXPECT_EQ(info.twoLayerChocolatePercent, 15);
    EXPECT_EQ(info.batPercent, 16);
    EXPECT_EQ(info.shutterPercent, 17);
    EXPECT_TRUE(info.strongSpin);
}

TEST(LevelLoaderTest, EdgeCasesOfTheRecord)
{
    // A record that parses but lacks "t" sets the colour count to 0. That differs from the default
    // of 3, which remains when a record is refused.
    EXPECT_EQ(parse(R"({"l":5})").colorCount, 0);
    EXPECT_EQ(parse(R"({"l":5})").hexagonSize, 5);
    // Only the value 1 turns strong spin on; other integers do not count as true.
    EXPECT_FALSE(parse(R"({"lf":2})").strongSpin);
    EXPECT_TRUE(parse(R"({"lf":1})").strongSpin);

    // Cell codes are stored as bytes, so 259 becomes 259 - 256 = 3. The list has ten entries, and
    // the cells after them stay 0.
    const LevelInfo shortLayout = parse(R"({"t":3,"b":[1,2,3,4,5,6,7,8,9,259]})");
    EXPECT_EQ(shortLayout.cells[0], 1);
    EXPECT_EQ(shortLayout.cells[8], 9);
    EXPECT_EQ(shortLayout.cells[9], 3);
    for (size_t i = 10; i < shortLayout.cells.size(); ++i) {
        ASSERT_EQ(shortLayout.cells[i], 0) << i;
    }

    // First occurrence of a key wins.
    EXPECT_EQ(parse(R"({"t":2,"t":5})").colorCount, 2);
}

TEST(LevelLoaderTest, MalformedTextAndWrongTypesLeaveFieldsAsTheyWere)
{
    // Includes valid JSON that is not an object, and an object followed by extra text. The colour
    // count of 3 shows a refusal, since an accepted record without "t" would give 0.
    const char* notObjects[] = {"", "[1,2]", "{\"t\":", "{\"t\":4} trailing", "42", "\"t\""};
    for (const char* text : notObjects) {
        const LevelInfo info = parse(text);
        EXPECT_EQ(info.colorCount, 3) << text;
        EXPECT_EQ(info.hexagonSize, 0) << text;
    }
    // One value of another kind refuses the whole record: nothing of it is taken.
    const char* wrongKinds[] = {
        R"({"t":"4","l":5.5,"cc":{},"pc":true,"lf":"1","s":[1,"x",2.5,4],"b":[7,"x",8],"sp":4294967296})",
        R"({"t":5,"l":4,"cc":"3","s":[1],"b":[7]})",
        R"({"t":5,"l":4,"s":[1,2.5],"b":[7]})",
        R"({"t":5,"l":4,"s":[1],"b":[7,2147483648]})",
    };
    // Most of these rows hold a valid "t" and "l" ahead of the bad value, so the types must be
    // checked before any field is assigned. 2147483648 is one more than a 32-bit int can hold and
    // counts as a wrong kind too.
    for (const char* text : wrongKinds) {
        const LevelInfo info = parse(text);
        EXPECT_EQ(info.colorCount, 3) << text;
        EXPECT_EQ(info.hexagonSize, 0) << text;
        EXPECT_EQ(info.maxCandidateBallsCount, 6) << text;
        EXPECT_EQ(info.penaltyBallsCount, 6) << text;
        EXPECT_EQ(info.skullPercent, 0) << text;
        EXPECT_FALSE(info.strongSpin) << text;
        EXPECT_TRUE(info.shootBallSequence.empty()) << text;
        EXPECT_EQ(info.cells[0], 0) << text;
    }

    // Deep nesting is refused without exhausting the stack.
    EXPECT_EQ(parse(std::string(60000, '[')).colorCount, 3);
}

TEST(LevelLoaderTest, SecondRecordAppendsSequenceAndKeepsStrongSpin)
{
    LevelLoader loader;
    loader.parseData(R"({"t":4,"s":[1],"lf":1,"cc":3})");
    // The second record replaces the colour count and appends its shots to the first one's. The
    // keys it lacks, "lf" and "cc", leave the earlier values alone. A loader used for several
    // levels therefore carries this state along.
    loader.parseData(R"({"t":2,"s":[2]})");
    EXPECT_EQ(loader.getLevelInfo().colorCount, 2);
    EXPECT_EQ(loader.getLevelInfo().shootBallSequence, (std::vector<int>{1, 2}));
    EXPECT_TRUE(loader.getLevelInfo().strongSpin);
    EXPECT_EQ(loader.getLevelInfo().maxCandidateBallsCount, 3);
}

TEST(LevelLoaderTest, LoadsFromTwoPackFilesInOneRun)
{
    TemporaryDirectory dir;
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    // The search paths belong to a shared object, so they are saved here and put back at the end;
    // later tests would otherwise search a directory that is gone. The checks in between are
    // EXPECTs, which do not leave the test early.
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    files->setSearchPaths({dir.path()});
    TestLevelPack::write(dir.path() + "vortelclassic.pack",
                         TestLevelPack::build({R"({"t":4,"l":5})", R"({"t":5,"l":6})"}));
    TestLevelPack::write(dir.path() + "vortelendless.pack", TestLevelPack::build({R"({"t":2,"l":8,"lf":1})"}));

    LevelLoader classic;
    classic.loadClassicLevelOfIndex(1);
    EXPECT_EQ(classic.getLevelInfo().colorCount, 5);
    EXPECT_EQ(classic.getLevelInfo().hexagonSize, 6);

    // Reading the endless pack after the classic one shows that each file has its own cache entry.
    LevelLoader endless;
    endless.loadEndlessLevelOfIndex(0);
    EXPECT_EQ(endless.getLevelInfo().colorCount, 2);
    EXPECT_EQ(endless.getLevelInfo().hexagonSize, 8);
    EXPECT_TRUE(endless.getLevelInfo().strongSpin);

    // The pack stays cached: rewriting the file changes nothing for later reads.
    TestLevelPack::write(dir.path() + "vortelclassic.pack", TestLevelPack::build({R"({"t":1})"}));
    LevelLoader again;
    again.loadClassicLevelOfIndex(0);
    // The 4 comes from the first version of the file; the rewritten one would give 1. A new loader
    // sees it too, so the cache is not tied to a loader.
    EXPECT_EQ(again.getLevelInfo().colorCount, 4);

    // The cached pack has two records, so index 2 is out of range and the defaults remain.
    LevelLoader outOfRange;
    outOfRange.loadClassicLevelOfIndex(2);
    EXPECT_EQ(outOfRange.getLevelInfo().colorCount, 3);
    EXPECT_EQ(outOfRange.getLevelInfo().hexagonSize, 0);

    // A missing pack makes no entry, so a later request finds the file once it exists.
    LevelLoader missing;
    missing.loadFromPackFile(0, (dir.path() + "late.pack").c_str());
    EXPECT_EQ(missing.getLevelInfo().colorCount, 3);
    TestLevelPack::write(dir.path() + "late.pack", TestLevelPack::build({R"({"t":6})"}));
    missing.loadFromPackFile(0, (dir.path() + "late.pack").c_str());
    EXPECT_EQ(missing.getLevelInfo().colorCount, 6);

    files->setSearchPaths(savedPaths);
}

namespace {

// A "b" member with the given codes at the given cells and 0 elsewhere.
std::string layout(const std::vector<std::pair<int, int>>& codes)
{
    // Each index must be below kCellCount, as it is used unchecked. The result has no braces, so a
    // caller can splice it between other members of a record.
    std::vector<int> cells(LevelInfo::kCellCount, 0);
    for (const auto& [index, code] : codes) {
        cells[static_cast<size_t>(index)] = code;
    }
    std::string text = "\"b\":[";
    for (size_t i = 0; i < cells.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(cells[i]);
    }
    return text + "]";
}

} // namespace

// Only a record that was read, with values in range and balls to place, is a level to play.
TEST(LevelLoaderTest, OnlyReadableLevelsInRangeArePlayable)
{
    // Everything goes through loadFromPackFile, whose return value says whether the level can be
    // played. A refusal can come from the pack, the text, a value out of range, or a layout that
    // leaves no ball on the plate.
    TemporaryDirectory dir;
    // A red ball at plate row 2, column -1.
    const std::string cells = layout({{208, 1}});
    // The rows pin limits from both sides: 1 to 6 colours, sizes 3 to 9, 1 to 12 candidate balls
    // and percentages from 0 to 100. A size may be missing if the layout places a ball. In the
    // layouts, 208 is plate cell (2, -1) and 381 is (0, -9), while 209 lies in the centre and 0, 2
    // and 399 fall off the plate. Code 259 is stored as 3 and so counts as a ball.
    const struct {
        std::string record;
        bool playable;
    } rows[] = {
        {R"({"t":4,"l":5})", true},
        {"{\"t\":6," + cells + "}", true},
        {R"({"t":1,"l":9,"cc":12,"pc":0,"cp":100,"tp":0})", true},
        {"{\"t\":3," + cells + ",\"cc\":1,\"pc\":12}", true},
        {"not json", false},
        {R"([1,2])", false},
        {R"({"l":5})", false},
        {R"({"t":0,"l":5})", false},
        {R"({"t":7,"l":5})", false},
        {R"({"t":2147483647,"l":5})", false},
        {R"({"t":3})", false},
        {R"({"t":3,"l":2})", false},
        {R"({"t":3,"l":10})", false},
        {R"({"t":3,"l":5,"cc":0})", false},
        {R"({"t":3,"l":5,"cc":13})", false},
        {R"({"t":3,"l":5,"pc":-1})", false},
        {R"({"t":3,"l":5,"pc":2000000000})", false},
        {R"({"t":3,"l":5,"sp":101})", false},
        {R"({"t":3,"l":5,"vp":-5})", false},
        {"{\"t\":3,\"l\":5," + cells + "}", true},
        // Values that are not integers in range are no values of the level.
        {R"({"t":3,"l":5,"cc":"3"})", false},
        {R"({"t":3,"l":5,"cc":3.5})", false},
        {R"({"t":3,"l":5,"cc":2147483648})", false},
        {R"({"t":3.0,"l":5})", false},
        {R"({"t":3,"l":5,"lf":true})", false},
        {R"({"t":3,"l":5,"s":3})", false},
        {"{\"t\":3,\"b\":[0,0,1],\"l\":\"5\"}", false},
        // Only codes of the cell-code table, on cells of the plate, are balls.
        {"{\"t\":3," + layout({{208, 7}, {207, 20}, {206, 39}, {205, 246}, {204, 255}}) + "}", false},
        {"{\"t\":3," + layout({{208, 21}}) + "}", true},
        {"{\"t\":3," + layout({{208, 38}}) + "}", true},
        {"{\"t\":3," + layout({{208, 247}}) + "}", true},
        {"{\"t\":3," + layout({{208, 254}}) + "}", true},
        {"{\"t\":3," + layout({{208, 259}}) + "}", true},
        {"{\"t\":3," + layout({{0, 1}, {2, 1}, {399, 1}}) + "}", false},
        {"{\"t\":3," + layout({{209, 1}}) + "}", false},
        {"{\"t\":3," + layout({{381, 1}}) + "}", true},
    };
    // One pack holds all the records in table order, so the index of a record is also the index of
    // its row.
    std::vector<std::string> records;
    for (const auto& row : rows) {
        records.push_back(row.record);
    }
    const std::string pack = TestLevelPack::write(dir.path() + "rows.pack", TestLevelPack::build(records));
    for (size_t i = 0; i < records.size(); ++i) {
        LevelLoader loader;
        EXPECT_EQ(loader.loadFromPackFile(static_cast<int>(i), pack.c_str()), rows[i].playable) << rows[i].record;
    }
    LevelLoader beyond;
    // An index equal to the record count is the first invalid one, and it must report an
    // unplayable level, not leave a default one to be played.
    EXPECT_FALSE(beyond.loadFromPackFile(static_cast<int>(records.size()), pack.c_str()));
    // These 64 bytes are long enough to be read as a header but do not form a pack, unlike the
    // short buffers tested earlier.
    TestLevelPack::write(dir.path() + "garbage.pack", std::vector<unsigned char>(64, 0x5a));
    LevelLoader garbage;
    EXPECT_FALSE(garbage.loadFromPackFile(0, (dir.path() + "garbage.pack").c_str()));
}
