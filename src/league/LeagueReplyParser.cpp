/*
 * Turns the league server's JSON replies into plain result values and converts id lists to and
 * from comma-separated text. Each reader parses the text into its own local document, in most
 * cases checks the reply's code, then copies members out through typed helpers that report a
 * missing or wrongly typed member as nullopt. Nothing is shared between calls, and no result
 * points into the document, which dies when the reader returns. A reader that returns false has
 * left its result untouched.
 */
#include "src/league/LeagueReplyParser.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>

namespace {

// Iterative parsing: a deeply nested reply cannot exhaust the stack.
bool parseObject(const std::string& text, rapidjson::Document& document)
{
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // Valid JSON may also be a bare number or an array; FindMember may only be called on an
    // object, so those are turned away here.
    return !document.HasParseError() && document.IsObject();
}

// IsInt holds only for whole numbers that fit an int, so "7" in quotes, 7.5 and 3000000000 all
// read as absent.
std::optional<int> intMember(const rapidjson::Value& object, const char* name)
{
    auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsInt())
        return std::nullopt;
    return member->value.GetInt();
}

// Out-of-range values are pulled to the nearest bound, while an absent one stays absent instead of
// becoming `low`.
std::optional<int> boundedMember(const rapidjson::Value& object, const char* name, int low, int high)
{
    std::optional<int> value = intMember(object, name);
    if (value)
        value = std::clamp(*value, low, high);
    return value;
}

// The lower bound is -1 so that the unranked default of LeaderboardPlayerInfo survives; a rank of
// -5 also becomes -1.
std::optional<int> rankMember(const rapidjson::Value& object)
{
    return boundedMember(object, "rank", -1, LeagueReplyParser::kMaxRank);
}

std::optional<int> awardCountMember(const rapidjson::Value& object, const char* name)
{
    return boundedMember(object, name, 0, LeagueReplyParser::kMaxAwardCount);
}

std::optional<std::string> stringMember(const rapidjson::Value& object, const char* name)
{
    auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return std::nullopt;
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// The pointer leads into the parsed document and must not outlive it.
const rapidjson::Value* objectMember(const rapidjson::Value& object, const char* name)
{
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsObject() ? &member->value : nullptr;
}

// An empty optional never equals 200, so a reply without a code is refused.
bool codeAccepted(const rapidjson::Value& object)
{
    return intMember(object, "code") == 200;
}

// More lenient than codeAccepted: a reply with no integer code passes, and only an integer other
// than 200 is refused.
bool codeNotRefused(const rapidjson::Value& object)
{
    std::optional<int> code = intMember(object, "code");
    return !code || *code == 200;
}

// Rank, league and the two bool fields keep their defaults; the reply's element is not asked for
// them.
LeaderboardPlayerInfo rankListEntry(const rapidjson::Value& element)
{
    LeaderboardPlayerInfo entry;
    entry.playerID = intMember(element, "id").value_or(-1);
    entry.avatarID = intMember(element, "avatar").value_or(-1);
    entry.score = intMember(element, "score").value_or(-1);
    entry.nickname = stringMember(element, "nickname").value_or(std::string());
    entry.facebookID = stringMember(element, "fbuid").value_or(std::string());
    if (const rapidjson::Value* award = objectMember(element, "award")) {
        entry.laserAimAwardCount = awardCountMember(*award, "target").value_or(0);
        entry.vortelWindAwardCount = awardCountMember(*award, "lollipop").value_or(0);
    }
    return entry;
}

} // namespace

// True means only that the reply was accepted; the token may still be empty, and without a player
// object the ids stay as they came in.
bool LeagueReplyParser::parseNewPlayer(const std::string& text, NewPlayer& out)
{
    rapidjson::Document document;
    if (!parseObject(text, document) || !codeNotRefused(document))
        return false;
    out.token = stringMember(document, "token");
    if (const rapidjson::Value* player = objectMember(document, "player")) {
        out.playerID = intMember(*player, "id");
        out.avatarID = intMember(*player, "avatar");
    }
    return true;
}

// hasPlayer is only ever raised here, so pass a fresh struct to tell a reply without a player
// apart.
bool LeagueReplyParser::parseLoginPlayer(const std::string& text, LoginPlayer& out)
{
    rapidjson::Document document;
    if (!parseObject(text, document) || !codeAccepted(document))
        return false;
    if (const rapidjson::Value* player = objectMember(document, "player")) {
        out.hasPlayer = true;
        out.playerID = intMember(*player, "id").value_or(-1);
        out.avatarID = intMember(*player, "avatar").value_or(-1);
    }
    return true;
}

bool LeagueReplyParser::parseRank(const std::string& text, RankInfo& out)
{
    rapidjson::Document document;
    if (!parseObject(text, document) || !codeNotRefused(document))
        return false;
    out.rank = rankMember(document);
    out.leagueID = intMember(document, "leagueID");
    out.score = intMember(document, "score");
    out.facebookID = stringMember(document, "fbuid").value_or(std::string());
    out.nickname = stringMember(document, "nickname").value_or(std::string());
    out.secondsLeft = intMember(document, "endTime").value_or(0);
    out.players = boundedMember(document, "players", 0, kMaxPlayers);
    auto list = document.FindMember("rankList");
    // An empty array yields an empty list, whereas a missing one leaves out.rankList as it was.
    if (list != document.MemberEnd() && list->value.IsArray()) {
        std::vector<LeaderboardPlayerInfo> entries;
        for (const rapidjson::Value& element : list->value.GetArray()) {
            // Other elements are skipped, so [{...}, 5, {...}] gives two entries, in reply order.
            if (element.IsObject())
                entries.push_back(rankListEntry(element));
        }
        out.rankList = std::move(entries);
    }
    return true;
}

bool LeagueReplyParser::parseSubmitScore(const std::string& text, SubmitScore& out)
{
    rapidjson::Document document;
    if (!parseObject(text, document) || !codeAccepted(document))
        return false;
    out.bestScore = intMember(document, "bestScore").value_or(-1);
    out.leagueID = intMember(document, "leagueID");
    return true;
}

bool LeagueReplyParser::parseAward(const std::string& text, Award& out)
{
    rapidjson::Document document;
    if (!parseObject(text, document) || !codeAccepted(document))
        return false;
    out.rank = rankMember(document).value_or(-1);
    out.lollipop = awardCountMember(document, "lollipop").value_or(0);
    out.target = awardCountMember(document, "target").value_or(0);
    return true;
}

bool LeagueReplyParser::parseFacebookLink(const std::string& text, FacebookLink& out)
{
    rapidjson::Document document;
    if (!parseObject(text, document) || !codeAccepted(document))
        return false;
    out.playerID = intMember(document, "id");
    out.token = stringMember(document, "token");
    out.score = intMember(document, "score");
    // This reply names the member "league", where the rank and score replies use "leagueID".
    out.leagueID = intMember(document, "league");
    out.avatarID = intMember(document, "avatar");
    return true;
}

bool LeagueReplyParser::parseFacebookUnlink(const std::string& text)
{
    rapidjson::Document document;
    return parseObject(text, document) && codeAccepted(document);
}

// The code is not checked, and each value missing from the text keeps what the caller passed: with
// rank 7, {"lollipop":3} sets lollipop to 3 and leaves rank at 7.
void LeagueReplyParser::readAward(const std::string& text, int& rank, int& lollipop, int& target)
{
    rapidjson::Document document;
    if (!parseObject(text, document))
        return;
    rank = rankMember(document).value_or(rank);
    lollipop = awardCountMember(document, "lollipop").value_or(lollipop);
    target = awardCountMember(document, "target").value_or(target);
}

bool LeagueReplyParser::parseProfile(const std::string& text, Profile& out)
{
    rapidjson::Document document;
    if (!parseObject(text, document))
        return false;
    out.name = stringMember(document, "name");
    out.id = stringMember(document, "id");
    return true;
}

// Reading stops at the first unreadable piece and keeps the ids before it: "3,8x,9" gives just 3.
// A minus sign or a space counts as unreadable too.
std::vector<int> LeagueReplyParser::commaSeparatedToList(const std::string& text)
{
    std::vector<int> list;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        long long value = 0;
        for (size_t i = start; i < end; ++i) {
            const char c = text[i];
            // A number too large for an id is as unreadable as a letter.
            if (c < '0' || c > '9' || value > INT_MAX / 10)
                return list;
            value = value * 10 + (c - '0');
        }
        // The check in the loop lets one last digit through: 2147483648 passes it at 214748364 and
        // is caught only here, before the cast to int.
        if (value > INT_MAX)
            return list;
        list.push_back(static_cast<int>(value));
        if (comma == std::string::npos)
            break;
        // After a trailing comma, start equals the text's size and the loop ends without adding an
        // id.
        start = comma + 1;
    }
    return list;
}

// Every id is followed by a comma, so 3 and 8 give "3,8," and an empty list gives empty text.
// commaSeparatedToList reads this back, but stops at a negative id.
std::string LeagueReplyParser::listToCommaSeparated(const std::vector<int>& list)
{
    std::string text;
    for (int id : list)
        text += std::to_string(id) + ",";
    return text;
}
