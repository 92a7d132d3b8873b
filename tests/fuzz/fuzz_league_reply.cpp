// Arbitrary bytes as every reply the league server and the social graph can send, and as a
// saved attended-leagues text.
#include "src/league/LeagueReplyParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built with an explicit size, so zero bytes inside the input reach the parsers instead of
    // ending the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    LeagueReplyParser::NewPlayer player;
    // Return values are ignored from here on: the same text goes to parsers for different replies,
    // so most may refuse it, and a run fails only if one of them crashes.
    LeagueReplyParser::parseNewPlayer(text, player);
    LeagueReplyParser::LoginPlayer login;
    LeagueReplyParser::parseLoginPlayer(text, login);
    LeagueReplyParser::RankInfo rank;
    LeagueReplyParser::parseRank(text, rank);
    LeagueReplyParser::SubmitScore submit;
    LeagueReplyParser::parseSubmitScore(text, submit);
    LeagueReplyParser::Award award;
    LeagueReplyParser::parseAward(text, award);
    LeagueReplyParser::FacebookLink link;
    LeagueReplyParser::parseFacebookLink(text, link);
    LeagueReplyParser::parseFacebookUnlink(text);
    int r = -1, lollipop = 0, target = 0;
    LeagueReplyParser::readAward(text, r, lollipop, target);
    LeagueReplyParser::Profile profile;
    LeagueReplyParser::parseProfile(text, profile);
    // Feeds the split list back into the joiner; the result is not compared with the input.
    LeagueReplyParser::listToCommaSeparated(LeagueReplyParser::commaSeparatedToList(text));
    return 0;
}
