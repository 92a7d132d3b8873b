/*
 * Feeds reply texts straight to the league's JSON parser, without a server, and checks which are
 * accepted and what the fields hold when members are missing, of the wrong type or out of range.
 * It also covers the manager's static helpers for saved lists, saved awards and avatar names, and
 * the way the league settings take their values. Most tests walk a table of cases, with
 * SCOPED_TRACE naming the row that failed.
 */
#include "src/league/LeaderboardManager.h"
#include "src/league/LeagueReplyParser.h"
#include "src/league/LeagueSettings.h"

#include <cstdlib>

#include <gtest/gtest.h>

using Parser = LeagueReplyParser;

TEST(LeagueReplyParser, MalformedRepliesFailOrGiveDefaults)
{
    // Several of these are valid JSON, such as 42 or null, but the top level has to be an object.
    // Text after a closed object fails too.
    const char* notObjects[] = {"", "{", "not json", "[1,2]", "42", "\"text\"", "{\"code\":200}x", "null"};
    for (const char* text : notObjects) {
        SCOPED_TRACE(text);
        Parser::NewPlayer player;
        Parser::RankInfo rank;
        Parser::Award award;
        Parser::Profile profile;
        EXPECT_FALSE(Parser::parseNewPlayer(text, player));
        EXPECT_FALSE(Parser::parseRank(text, rank));
        EXPECT_FALSE(Parser::parseAward(text, award));
        EXPECT_FALSE(Parser::parseFacebookUnlink(text));
        EXPECT_FALSE(Parser::parseProfile(text, profile));
    }
    // Members of the wrong type are passed over.
    Parser::RankInfo rank;
    ASSERT_TRUE(Parser::parseRank(R"({"rank":"3","leagueID":1.5,"score":null,"fbuid":7,"nickname":[],
                                      "endTime":"x","players":true,"rankList":{}})",
                                  rank));
    // Nothing is converted: the text "3" does not become rank 3, and 1.5 is not cut to league 1.
    // The parse as a whole still succeeds.
    EXPECT_FALSE(rank.rank || rank.leagueID || rank.score || rank.players || rank.rankList);
    EXPECT_EQ(rank.facebookID, "");
    EXPECT_EQ(rank.secondsLeft, 0);
    // A nesting deep enough to exhaust a recursive parser's stack is only a parse failure.
    EXPECT_FALSE(Parser::parseRank(std::string(200000, '[') + std::string(200000, ']'), rank));
}

TEST(LeagueReplyParser, CodeRules)
{
    struct Case {
        const char* text;
        bool notRefused; // create and rank replies
        bool accepted;   // every other reply
    };
    // Create and rank replies tolerate a missing code, the others insist on the integer 200. The
    // text "500" and the number 200.0 act like no code at all: good enough for the first group,
    // too little for the second.
    const Case cases[] = {
        {"{}", true, false},
        {R"({"code":200})", true, true},
        {R"({"code":500})", false, false},
        {R"({"code":"500"})", true, false},
        {R"({"code":200.0})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parser::NewPlayer player;
        Parser::RankInfo rank;
        Parser::LoginPlayer login;
        Parser::SubmitScore submit;
        Parser::FacebookLink link;
        EXPECT_EQ(Parser::parseNewPlayer(c.text, player), c.notRefused);
        EXPECT_EQ(Parser::parseRank(c.text, rank), c.notRefused);
        EXPECT_EQ(Parser::parseLoginPlayer(c.text, login), c.accepted);
        EXPECT_EQ(Parser::parseSubmitScore(c.text, submit), c.accepted);
        EXPECT_EQ(Parser::parseFacebookLink(c.text, link), c.accepted);
        EXPECT_EQ(Parser::parseFacebookUnlink(c.text), c.accepted);
    }
}

TEST(LeagueReplyParser, RankListEntries)
{
    Parser::RankInfo rank;
    ASSERT_TRUE(Parser::parseRank(R"({"rankList":[{"id":4,"avatar":2,"score":900,"nickname":"Ann","fbuid":"55",
                                                    "award":{"target":1,"lollipop":2}},
                                                   3, {"award":5}, {}]})",
                                  rank));
    ASSERT_TRUE(rank.rankList);
    // The bare 3 is not an object and is skipped without leaving a gap, so four elements give
    // three entries.
    ASSERT_EQ(rank.rankList->size(), 3u);
    const LeaderboardPlayerInfo& first = (*rank.rankList)[0];
    EXPECT_EQ(first.playerID, 4);
    EXPECT_EQ(first.avatarID, 2);
    EXPECT_EQ(first.score, 900);
    EXPECT_EQ(first.nickname, "Ann");
    EXPECT_EQ(first.facebookID, "55");
    // The member names differ from the fields: "target" fills the first count and "lollipop" the
    // second. The different values 1 and 2 would reveal a swap.
    EXPECT_EQ(first.laserAimAwardCount, 1);
    EXPECT_EQ(first.vortelWindAwardCount, 2);
    EXPECT_EQ(first.rank, -1);
    // These come from {"award":5} and {}. An award that is not an object counts as none, so the
    // counts are 0, while a missing id or score is -1.
    for (size_t i = 1; i < 3; ++i) {
        const LeaderboardPlayerInfo& entry = (*rank.rankList)[i];
        EXPECT_EQ(entry.playerID, -1);
        EXPECT_EQ(entry.score, -1);
        EXPECT_EQ(entry.laserAimAwardCount, 0);
        EXPECT_EQ(entry.vortelWindAwardCount, 0);
    }
}

TEST(LeagueReplyParser, PlacesAndCountsAreCutToWhatALeagueHolds)
{
    struct Case {
        const char* value;
        int rank;
        int players;
        int count;
    };
    // One number serves as rank, player total and award count, and each is cut by its own limit:
    // 1000 stays 1000 as a rank but is cut as a count. Below zero the rank becomes -1 and the
    // other two become 0.
    const Case cases[] = {
        {"2147483647", Parser::kMaxRank, Parser::kMaxPlayers, Parser::kMaxAwardCount},
        {"-2147483648", -1, 0, 0},
        {"9999998", 9999998, 9999998, Parser::kMaxAwardCount},
        {"9999999", Parser::kMaxRank, 9999999, Parser::kMaxAwardCount},
        {"999", 999, 999, 999},
        {"1000", 1000, 1000, Parser::kMaxAwardCount},
        {"3", 3, 3, 3},
        {"0", 0, 0, 0},
        {"-1", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string v = c.value;
        Parser::RankInfo rank;
        ASSERT_TRUE(Parser::parseRank(R"({"rank":)" + v + R"(,"players":)" + v + R"(,"rankList":[{"award":{"target":)" +
                                          v + R"(,"lollipop":)" + v + "}}]}",
                                      rank));
        EXPECT_EQ(rank.rank, c.rank);
        EXPECT_EQ(rank.players, c.players);
        ASSERT_TRUE(rank.rankList && rank.rankList->size() == 1u);
        EXPECT_EQ(rank.rankList->front().laserAimAwardCount, c.count);
        EXPECT_EQ(rank.rankList->front().vortelWindAwardCount, c.count);

        const std::string awardText = R"({"code":200,"rank":)" + v + R"(,"lollipop":)" + v + R"(,"target":)" + v + "}";
        Parser::Award award;
        ASSERT_TRUE(Parser::parseAward(awardText, award));
        EXPECT_EQ(award.rank, c.rank);
        EXPECT_EQ(award.lollipop, c.count);
        EXPECT_EQ(award.target, c.count);
        // No row expects -5, so an output that is never written fails the checks. Reading a saved
        // award has to apply the same limits as parsing a fresh one.
        int savedRank = -5, lollipop = -5, target = -5;
        LeaderboardManager::getAwardInfo(awardText, savedRank, lollipop, target);
        EXPECT_EQ(savedRank, c.rank);
        EXPECT_EQ(lollipop, c.count);
        EXPECT_EQ(target, c.count);
    }
}

TEST(LeagueReplyParser, AttendedLeaguesText)
{
    struct Case {
        const char* text;
        std::vector<int> list;
    };
    // Reading stops at the first bad item and keeps what came before it: "5,x,7," gives 5, and the
    // number too large for an int leaves just 1. A negative item stops it as well, but an empty
    // one counts as 0 and reading goes on. The last comma may be missing.
    const Case cases[] = {
        {"", {}},   {"12,13,", {12, 13}}, {"5,x,7,", {5}},           {"5,,7,", {5, 0, 7}},
        {"7", {7}}, {"-3,4,", {}},        {"1,99999999999,2,", {1}}, {"2147483647,", {2147483647}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 42 must be gone afterwards: the list is replaced, not added to.
        std::vector<int> list{42};
        LeaderboardManager::commaSeperatedStringToList(c.text, list);
        EXPECT_EQ(list, c.list);
    }
    EXPECT_EQ(LeaderboardManager::listToCommaSeperatedString({12, 13}), "12,13,");
    EXPECT_EQ(LeaderboardManager::listToCommaSeperatedString({}), "");
}

TEST(LeagueReplyParser, AvatarNamesAndSavedAwards)
{
    // An id of 37 comes out as 05, so large ids are folded back onto lower picture numbers. Small
    // ones are padded to two digits.
    EXPECT_EQ(LeaderboardManager::getAvatarSpriteFrameName(37), "avatar05.png");
    EXPECT_EQ(LeaderboardManager::getAvatarSpriteFrameName(3), "avatar03.png");
    EXPECT_EQ(LeaderboardManager::getAvatarSpriteFrameName(-1), "avatar-1.png");

    int rank = -1, lollipop = 0, target = 0;
    // A saved award is read whatever its code says: 500 does not stop it, and the missing "target"
    // gives 0.
    LeaderboardManager::getAwardInfo(R"({"code":500,"rank":4,"lollipop":2})", rank, lollipop, target);
    EXPECT_EQ(rank, 4);
    EXPECT_EQ(lollipop, 2);
    EXPECT_EQ(target, 0);
    // Reset first, or the 4 from the call above could still be standing here if bad text leaves
    // the outputs alone.
    rank = -1;
    LeaderboardManager::getAwardInfo("garbage", rank, lollipop, target);
    EXPECT_EQ(rank, -1);
}

// The settings start afresh in each test, so they are read here for the first time.
TEST(LeagueSettings, EnvironmentReplacesTheDefaultsAndUrlsEndWithASlash)
{
    setenv("QUILLORA_LEAGUE_URL", "http://127.0.0.1:1/api", 1);
    setenv("QUILLORA_LEAGUE_SALT", "from the environment", 1);
    EXPECT_EQ(LeagueSettings::leagueServerUrl(), "http://127.0.0.1:1/api/");
    EXPECT_EQ(LeagueSettings::signingSalt(), "from the environment");
    // The graph address has not been set in this test, and only its first eight characters are
    // compared, enough to require HTTPS.
    EXPECT_EQ(LeagueSettings::socialGraphUrl().compare(0, 8, "https://"), 0);
    // A value given through the setter gets its closing slash as well, not just one from the
    // environment.
    LeagueSettings::setSocialGraphUrl("http://127.0.0.1:2");
    EXPECT_EQ(LeagueSettings::socialGraphUrl(), "http://127.0.0.1:2/");
    // The environment belongs to the whole process, so the values are removed for tests that run
    // later in it.
    unsetenv("QUILLORA_LEAGUE_URL");
    unsetenv("QUILLORA_LEAGUE_SALT");
}
