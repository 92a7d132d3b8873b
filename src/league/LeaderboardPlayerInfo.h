#pragma once

#include <string>

// One entry of the league ranking, or the local player as the server knows them.
struct LeaderboardPlayerInfo {
    int rank = -1;
    int avatarID = -1;
    int playerID = -1;
    int score = -1;
    int leagueID = -1;
    int laserAimAwardCount = 0;
    int vortelWindAwardCount = 0;
    bool isLocalPlayer = false;
    bool hasFacebook = false;
    std::string nickname;
    std::string facebookID;
};
