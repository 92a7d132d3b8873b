#pragma once

#include "src/league/LeaderboardPlayerInfo.h"

#include <optional>
#include <string>
#include <vector>

// Reads the league server's and the social graph's JSON replies into plain values, touching no
// state: every member is checked for presence and type before use, so a malformed reply gives
// defaults or a failure. The league client applies what comes out.
class LeagueReplyParser {
public:
    // No league has places or counts past these: a reply's are cut to them, so a place shows as
    // rank + 1 and an award adds to the owned power-ups without overflowing.
    static constexpr int kMaxRank = 9999998;
    static constexpr int kMaxPlayers = 9999999;
    static constexpr int kMaxAwardCount = 999;

    struct NewPlayer {
        std::optional<std::string> token;
        std::optional<int> playerID;
        std::optional<int> avatarID;
    };
    struct LoginPlayer {
        bool hasPlayer = false;
        int playerID = -1;
        int avatarID = -1;
    };
    struct RankInfo {
        std::optional<int> rank;
        std::optional<int> leagueID;
        std::optional<int> score;
        std::string facebookID;
        std::string nickname;
        int secondsLeft = 0;
        std::optional<int> players;
        std::optional<std::vector<LeaderboardPlayerInfo>> rankList;
    };
    struct SubmitScore {
        int bestScore = -1;
        std::optional<int> leagueID;
    };
    struct Award {
        int rank = -1;
        int lollipop = 0;
        int target = 0;
    };
    struct FacebookLink {
        std::optional<int> playerID;
        std::optional<std::string> token;
        std::optional<int> score;
        std::optional<int> leagueID;
        std::optional<int> avatarID;
    };
    struct Profile {
        std::optional<std::string> name;
        std::optional<std::string> id;
    };

    // The create and rank replies pass without "code"; the others need "code" 200.
    static bool parseNewPlayer(const std::string& text, NewPlayer& out);
    static bool parseLoginPlayer(const std::string& text, LoginPlayer& out);
    static bool parseRank(const std::string& text, RankInfo& out);
    static bool parseSubmitScore(const std::string& text, SubmitScore& out);
    static bool parseAward(const std::string& text, Award& out);
    static bool parseFacebookLink(const std::string& text, FacebookLink& out);
    static bool parseFacebookUnlink(const std::string& text);
    // A saved award text: sets each value whose member is an integer, leaves the others; any code.
    static void readAward(const std::string& text, int& rank, int& lollipop, int& target);
    // The social graph's profile reply; any JSON object passes.
    static bool parseProfile(const std::string& text, Profile& out);

    // "12,13," and back. A piece holding anything but digits ends the reading.
    static std::vector<int> commaSeparatedToList(const std::string& text);
    static std::string listToCommaSeparated(const std::vector<int>& list);
};
