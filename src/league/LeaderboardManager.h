#pragma once

#include "src/league/LeaderboardPlayerInfo.h"

#include <array>
#include <atomic>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace aux {
class URLResponse;
}

// The league client: the player's identity on the league server, the signed requests, their
// replies (handled on the URL loader's network thread) and the league state they fill in. The
// user interface learns of outcomes only through the result flags, which it polls.
class LeaderboardManager {
public:
    static LeaderboardManager* sharedInstance();

    // Loads the saved identity and logs in, or creates a player when there is none.
    void updatePlayerInfoFromServer();
    void updateRankInfoFromServer();
    // Keeps a score of at least 1 as unsubmitted until the league server has taken it.
    void submitScoreToServer(int score);
    void submitUnsubmitScoreToServerWhenLeaderboardShowUp(int score);
    void checkAwardOfLeagueFromServerAsynchronously(int leagueId);
    // False when no request went out (no Facebook or league token, or one already in flight).
    bool syncFacebookInfoWithServerAsynchronously();
    void logoutFacebookFromServerAsynchronously();
    // MD5 of the salt followed by the message, in lowercase hex; empty for null.
    std::string getMD5DigestOfString(const char* message) const;

    // Result flags, each under the mutex; a flag stays set until reset.
    bool isPlayerInfoUpdated() { return flag(PlayerInfoUpdated); }
    void resetPlayerInfoUpdatedState() { setFlag(PlayerInfoUpdated, false); }
    void notifyPlayerInfoUpdated() { setFlag(PlayerInfoUpdated, true); }
    bool isPlayerInfoUpdateFailed() { return flag(PlayerInfoUpdateFailed); }
    void resetPlayerInfoUpdateFailedState() { setFlag(PlayerInfoUpdateFailed, false); }
    void notifyPlayerInfoUpdateFailed() { setFlag(PlayerInfoUpdateFailed, true); }
    bool isRankInfoUpdateSuccess() { return flag(RankInfoUpdateSuccess); }
    void resetRankInfoUpdatedState() { setFlag(RankInfoUpdateSuccess, false); }
    void notifyRankInfoUpdateSuccess() { setFlag(RankInfoUpdateSuccess, true); }
    bool isRankInfoUpdateFailed() { return flag(RankInfoUpdateFailed); }
    void resetRankInfoUpdateFailedState() { setFlag(RankInfoUpdateFailed, false); }
    void notifyRankInfoUpdateFailed() { setFlag(RankInfoUpdateFailed, true); }
    bool isAwardQueryFinished() { return flag(AwardQueryFinished); }
    void resetAwardQueryFinishState() { setFlag(AwardQueryFinished, false); }
    void notifyAwardQueryFinished() { setFlag(AwardQueryFinished, true); }
    bool isFacebookLogoutSuccess() { return flag(FacebookLogoutSuccess); }
    void resetFacebookLogoutSuccessState() { setFlag(FacebookLogoutSuccess, false); }
    void notifyFacebookDisconnectSuccess() { setFlag(FacebookLogoutSuccess, true); }
    bool isFacebookLogoutFailed() { return flag(FacebookLogoutFailed); }
    void resetFacebookLogoutFailedState() { setFlag(FacebookLogoutFailed, false); }
    void notifyFacebookDisconnectFailed() { setFlag(FacebookLogoutFailed, true); }
    bool isSyncFacebookInfoWithServerFailed() { return flag(SyncFacebookFailed); }
    void resetSyncFacebookInfoWithServerFailedState() { setFlag(SyncFacebookFailed, false); }
    void notifySyncFacebookInfoWithServerFailed() { setFlag(SyncFacebookFailed, true); }
    bool isSyncFacebookInfoWithServerSuccess() { return flag(SyncFacebookSuccess); }
    void resetSyncFacebookInfoWithServerSuccessState() { setFlag(SyncFacebookSuccess, false); }
    void notifySyncFacebookInfoWithServerSuccess() { setFlag(SyncFacebookSuccess, true); }

    // Copies taken under the mutex, for the rendering thread.
    LeaderboardPlayerInfo getLocalPlayerInfo();
    int getPlayersCount();
    int getRankListLength();
    // False, with `out` untouched, when the index is outside the list.
    bool getRankListEntry(int index, LeaderboardPlayerInfo& out);
    std::vector<int> getAttendedLeagues();
    std::string getServerToken();
    // -1 before the first rank reply; negative once the league is over.
    int getRemainedSecondsToLeagueEnd();
    int getTotalPlayers();
    static std::string getAvatarSpriteFrameName(int avatarId);
    static void getAwardInfo(const std::string& text, int& rank, int& lollipop, int& target);
    static void commaSeperatedStringToList(const std::string& text, std::vector<int>& list);
    static std::string listToCommaSeperatedString(const std::vector<int>& list);
    void checkWhetherNewLeagueStarted(int leagueId, int score);
    // The endless rules hear here of a league the player had not attended yet, with its score;
    // called on the network thread. Empty by default.
    static void setCallbackWhenNewLeagueStarted(std::function<void(int score)> callback);
    // Whether endless mode is open, which a login asks before it submits the kept score: the
    // router's rule, registered by the shell; called on the network thread. Closed by default.
    static void setEndlessModeUnlockedQuery(std::function<bool()> query);

    // The reply parsers; each applies what it read and reports whether the reply was accepted.
    bool parseNewPlayerInfo(const std::string& text);
    bool parseLoginPlayerInfo(const std::string& text);
    bool parseRankInfo(const std::string& text);
    bool parseSubmitScoreResponse(const std::string& text);
    bool parseQueryAwardInfo(const std::string& text);
    bool parseSyncFacebookWithServerInfo(const std::string& text);
    bool parseLogoutFacebookFromServerInfo(const std::string& text);

private:
    enum Flag {
        PlayerInfoUpdated,
        PlayerInfoUpdateFailed,
        RankInfoUpdateSuccess,
        RankInfoUpdateFailed,
        AwardQueryFinished,
        FacebookLogoutSuccess,
        FacebookLogoutFailed,
        SyncFacebookFailed,
        SyncFacebookSuccess,
        FlagCount
    };
    enum Request { CreatePlayer, Login, Rank, Submit, Award, ConnectFacebook, DisconnectFacebook, RequestCount };
    using Handler = void (LeaderboardManager::*)(aux::URLResponse*);

    LeaderboardManager();
    void initSignKey();
    // The origin of the league end; set once, before any reply can arrive.
    void initializeReferenceTime();
    double secondsSinceReferenceTime() const;
    // Takes the saved token, player id and avatar; false, with no identity, when none is saved.
    bool loadSavedIdentity();

    bool flag(Flag which);
    void setFlag(Flag which, bool value);

    void createNewPlayerFromServerAsynchronously();
    void loginUserToServerAsynchronously();
    void getRankInfoFromServerAsynchronously();
    void submitScoreToServerAsynchronously(int score);
    // Sends `pathAndQuery` (with a form body for a POST) and marks the request in flight.
    void send(Request request, const std::string& method, const std::string& pathAndQuery, const std::string& formBody,
              Handler handler);

    void onCreatePlayerResponse(aux::URLResponse* response);
    void onLoginResponse(aux::URLResponse* response);
    void onRankResponse(aux::URLResponse* response);
    void onSubmitScoreResponse(aux::URLResponse* response);
    void onAwardResponse(aux::URLResponse* response);
    void onConnectFacebookResponse(aux::URLResponse* response);
    void onDisconnectFacebookResponse(aux::URLResponse* response);

    LeaderboardPlayerInfo localPlayer_;
    std::vector<LeaderboardPlayerInfo> rankList_;
    std::vector<int> attendedLeagues_;
    std::string serverToken_;
    double leagueEnd_ = -1.0;
    std::time_t referenceTime_ = 0;
    int players_ = 0;
    std::string signKey_;
    std::mutex mutex_;
    std::array<bool, FlagCount> flags_{};
    std::atomic<bool> refreshAfterSubmit_{false};
    std::array<std::atomic<bool>, RequestCount> inFlight_{};
};
