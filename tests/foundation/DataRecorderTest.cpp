/*
 * Exercises DataRecorder as a typed key store kept in a JSON settings file. Most tests write the
 * file first and then construct a recorder, because construction does the loading; they go on to
 * compare typed reads, serialize() and the exact text that flush() writes. A file that cannot be
 * used is moved to the same path with ".bad" added, and the recorder starts empty.
 */
#include "src/foundation/DataRecorder.h"

#include "foundation/SettingsTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using DataRecorderTest = SettingsTestFixture;

TEST_F(DataRecorderTest, EmptyObjectIsWrittenAsBraces)
{
    DataRecorder recorder;
    // Constructing a recorder creates no file; flush() does.
    EXPECT_FALSE(files()->isFileExist(settingsPath()));
    ASSERT_TRUE(recorder.flush());
    EXPECT_EQ(settingsText(), "{}");
}

TEST_F(DataRecorderTest, DuplicateMembersAreKeptAndFirstOneWins)
{
    writeSettings(fixture("duplicates_compact.json"));
    DataRecorder recorder;
    // The first "CFGSoundoff" holds text, so the integer read never reaches the second.
    EXPECT_EQ(recorder.getIntForKey("CFGSoundoff", 0), 0);
    EXPECT_STREQ(recorder.getStringForKeyMaybeNull("CFGSoundoff"), "1");
    EXPECT_EQ(recorder.getIntForKey("CFGLastPlayed", 0), 7);
    // -5 is the caller's default, returned here because neither member is accepted as an integer.
    EXPECT_EQ(recorder.getIntForKey("Big", -5), -5);
    EXPECT_EQ(recorder.getIntForKey("Frac", -5), -5);
    // A text read does not convert a number, and keys are matched with their case, so both of
    // these find nothing.
    EXPECT_EQ(recorder.getStringForKeyMaybeNull("CFGLastPlayed"), nullptr);
    EXPECT_EQ(recorder.getStringForKeyMaybeNull("cfgsoundoff"), nullptr);

    recorder.setIntForKey("CFGLastPlayed", 8);
    recorder.setIntForKey("CFGSoundoff", 1);
    // Reads stop at the first member of that name, which still holds text, so the integer just set
    // stays out of reach and the default comes back.
    EXPECT_EQ(recorder.getIntForKey("CFGSoundoff", 0), 0);
    ASSERT_TRUE(recorder.flush());
    EXPECT_EQ(settingsText(), fixture("duplicates_pretty.json"));

    // Loading the written file and serializing it again gives the same text, duplicates included.
    DataRecorder reread;
    EXPECT_EQ(reread.serialize(), fixture("duplicates_pretty.json"));
}

TEST_F(DataRecorderTest, SetReplacesFirstMemberOfSameTypeAndAddAlwaysAppends)
{
    DataRecorder recorder;
    recorder.setStringForKey("A", "one");
    recorder.setStringForKey("A", std::string("two"));
    recorder.addStringValueForKey("A", "three");
    recorder.setIntForKey("B", 1);
    recorder.setIntForKey("B", 2);
    recorder.addIntValueForKey("B", 3);
    // "B" has only integer members so far, so setting text finds none of its type to replace and
    // appends a third member.
    recorder.setStringForKey("B", "text");
    EXPECT_EQ(recorder.serialize(),
              "{\n    \"A\": \"two\",\n    \"A\": \"three\",\n    \"B\": 2,\n    \"B\": 3,\n    \"B\": \"text\"\n}");

    // Removal takes both members named "A", not just the first.
    recorder.removeValueForKey("A");
    EXPECT_EQ(recorder.getStringForKeyMaybeNull("A"), nullptr);
    EXPECT_EQ(recorder.serialize(), "{\n    \"B\": 2,\n    \"B\": 3,\n    \"B\": \"text\"\n}");
}

TEST_F(DataRecorderTest, UnusableFileIsKeptAsideAndReadsEmpty)
{
    // Some of these are valid JSON, such as the array and the bare string, but the top level has
    // to be an object. The others are cut short, empty, followed by extra text or not text at all.
    const char* texts[] = {"{\"CFGStarCount\": \"abc\"", "[1, 2]", "\"text\"", "", "{} trailing", "\xff\xfe{"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        writeSettings(text);
        // A file set aside by the previous pass would otherwise still be there to satisfy the
        // check below.
        files()->removeFile(settingsPath() + ".bad");
        DataRecorder recorder;
        EXPECT_EQ(recorder.serialize(), "{}");
        EXPECT_FALSE(files()->isFileExist(settingsPath()));
        EXPECT_EQ(files()->getStringFromFile(settingsPath() + ".bad"), text);
    }
}

TEST_F(DataRecorderTest, SetAsideFileIsNamedOnTheLog)
{
    writeSettings("[");
    testing::internal::CaptureStderr();
    DataRecorder recorder;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(settingsPath() + " could not be read; it was kept as " + settingsPath() + ".bad"),
              std::string::npos)
        << log;
    // A single line break means the damage is reported once.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(DataRecorderTest, DeeplyNestedFileNeitherCrashesNorSurvivesInTheWrite)
{
    const std::string depth(100000, '[');
    const std::string closing(100000, ']');
    struct Case {
        std::string text;
        bool loads;
        const char* written;
    };
    // The first text is never closed, so it is refused and the write starts from nothing. The
    // second is well formed and loads, but "deep" and "o" are dropped from the write while the
    // plain members around them stay. Nesting of 100000 levels would exhaust the stack of a parser
    // that recurses without a limit.
    const Case cases[] = {
        {std::string(400 * 1024, '['), false, "{\n    \"A\": 2\n}"},
        {"{\"A\": 1, \"deep\": " + depth + closing + ", \"B\": \"x\", \"o\": {\"p\": " + depth + closing +
             "}, \"C\": true}",
         true, "{\n    \"A\": 2,\n    \"B\": \"x\",\n    \"C\": true\n}"},
    };
    for (const Case& c : cases) {
        writeSettings(c.text);
        DataRecorder recorder;
        EXPECT_EQ(files()->isFileExist(settingsPath() + ".bad"), !c.loads);
        recorder.setIntForKey("A", 2);
        ASSERT_TRUE(recorder.flush());
        EXPECT_EQ(settingsText(), c.written);
        files()->removeFile(settingsPath() + ".bad");
    }
}

TEST_F(DataRecorderTest, LongFractionWithTinyExponentLoadsAsZero)
{
    const std::string text = fixture("long_fraction_tiny_exponent.json");
    // Stops at once if the fixture's bytes have changed, for instance by a line break added at its
    // end.
    ASSERT_EQ(text.size(), 64u);
    writeSettings(text);
    DataRecorder recorder;
    EXPECT_FALSE(files()->isFileExist(settingsPath() + ".bad"));
    EXPECT_EQ(recorder.serialize(), "{\n    \"x\": 0.0\n}");
}

TEST_F(DataRecorderTest, NumbersReadAsTheNearestDoubleOrRefuseTheFile)
{
    // This is 1e-401, far below the smallest double. With e+300 it becomes 1e-101, so the exponent
    // has to be applied before deciding that the value is zero; with e+10 it is 1e-391 and still
    // rounds to zero.
    const std::string tinyFraction = "0." + std::string(400, '0') + "1";
    struct Case {
        std::string number;
        const char* written; // null: the file is set aside
    };
    // Integers keep all their digits up to the limits of 64 bits, unsigned above and signed below;
    // one step past the lower limit turns the value into a double. Values beyond the largest
    // double refuse the whole file.
    const Case cases[] = {
        {"0.1", "0.1"},
        // Halfway between two doubles: the even one.
        {"9007199254740993.0", "9007199254740992.0"},
        {"4.9e-324", "5e-324"},
        {"1e-400", "0.0"},
        {"-1e-400", "-0.0"},
        {tinyFraction, "0.0"},
        {tinyFraction + "e+300", "1e-101"},
        {tinyFraction + "e+10", "0.0"},
        {"123456789012345678901234567890", "1.2345678901234568e29"},
        {"18446744073709551615", "18446744073709551615"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"-9223372036854775809", "-9223372036854776000.0"},
        {"-0", "0"},
        {"1.7976931348623157e308", "1.7976931348623157e308"},
        {"1.8e308", nullptr},
        {"1e309", nullptr},
        {"-1" + std::string(400, '0'), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string text = "{\"x\": " + c.number + "}";
        writeSettings(text);
        files()->removeFile(settingsPath() + ".bad");
        DataRecorder recorder;
        if (c.written == nullptr) {
            EXPECT_EQ(recorder.serialize(), "{}");
            // A refused file has to be kept exactly as it was, since the recorder itself holds
            // none of it.
            EXPECT_EQ(files()->getStringFromFile(settingsPath() + ".bad"), text);
        } else {
            EXPECT_FALSE(files()->isFileExist(settingsPath() + ".bad"));
            EXPECT_EQ(recorder.serialize(), std::string("{\n    \"x\": ") + c.written + "\n}");
        }
    }
}

TEST_F(DataRecorderTest, MissingFileLoadsNothingAndKeepsNothingAside)
{
    DataRecorder recorder;
    EXPECT_FALSE(recorder.loadFromFile());
    // A missing file is not damage, so nothing is set aside.
    EXPECT_FALSE(files()->isFileExist(settingsPath() + ".bad"));
    EXPECT_EQ(recorder.getFilePath(), settingsPath());
}

} // namespace
