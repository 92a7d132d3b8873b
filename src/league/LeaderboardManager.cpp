/*
 * Keeps the player's league state in step with the league server: identity, rank, scores, awards
 * and the Facebook link. A public call checks the token and the in-flight mark of its request
 * kind, then sends a signed request; the reply handler parses the body on the network thread,
 * stores the result under the mutex and raises flags for the user interface. Replies can start
 * further requests, so a rank reply may lead to an award query or a score submission. Identity,
 * attended leagues and the unsubmitted score are also saved, so they survive a restart.
 */
#include "src/league/LeaderboardManager.h"

#include "engine/base/SingletonSlot.h"
#include "src/foundation/TimeUtilities.h"
#include "src/foundation/UserDataManager.h"
#include "src/league/FacebookManager.h"
#include "src/league/LeagueReplyParser.h"
#include "src/league/LeagueSettings.h"
#include "src/league/Md5Digest.h"
#include "src/league/URLLoader.h"
#include "src/league/URLRequest.h"
#include "src/league/URLResponse.h"

#include <climits>
#include <cstdio>

namespace {

UserDataManager* settings()
{
    return UserDataManager::sharedInstance();
}

// Set at start-up before any reply arrives; read on the network thread.
std::mutex registeredCallbacksMutex;
// A static inside the function is made at first use, so registration does not depend on the order
// in which globals are set up. Callers hold registeredCallbacksMutex while they use the reference.
std::function<void(int)>& newLeagueCallback()
{
    static std::function<void(int)> callback;
    return callback;
}

std::function<bool()>& endlessModeUnlockedQuery()
{
    static std::function<bool()> query;
    return query;
}

bool isEndlessModeUnlocked()
{
    std::function<bool()> query;
    {
        std::lock_guard<std::mutex> lock(registeredCallbacksMutex);
        // Copied under the lock and run after it is released, so the query may take its time or
        // register another one. With no query registered, the mode counts as locked.
        query = endlessModeUnlockedQuery();
    }
    return query && query();
}

// The reply text of a usable response (status 200, at least one byte), or false.
bool usableBody(const aux::URLResponse* response, std::string& body)
{
    if (response == nullptr || !response->isUsable())
        return false;
    body.assign(response->data(), static_cast<size_t>(response->dataLength()));
    return true;
}

} // namespace

LeaderboardManager* LeaderboardManager::sharedInstance()
{
    static engine::SingletonSlot<LeaderboardManager> instance;
    return instance.get([] { return new LeaderboardManager(); });
}

LeaderboardManager::LeaderboardManager()
{
    // The key goes in front of every signed message, so it must be set before the first request.
    initSignKey();
    initializeReferenceTime();
    // Restoring the list keeps a league joined before the restart from being announced as new.
    attendedLeagues_ = LeagueReplyParser::commaSeparatedToList(settings()->getEndlessModeAttendedLeaguesString());
    // A game started straight into endless mode submits before any identity update runs.
    loadSavedIdentity();
}

void LeaderboardManager::initializeReferenceTime()
{
    referenceTime_ = TimeUtilities::getReferenceTime();
}

double LeaderboardManager::secondsSinceReferenceTime() const
{
    return TimeUtilities::getSecondsSinceReferenceTime(referenceTime_);
}

void LeaderboardManager::initSignKey()
{
    signKey_ = LeagueSettings::signingSalt();
}

bool LeaderboardManager::flag(Flag which)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return flags_[which];
}

void LeaderboardManager::setFlag(Flag which, bool value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    flags_[which] = value;
}

std::string LeaderboardManager::getMD5DigestOfString(const char* message) const
{
    // Null gives an empty text, while an empty message still gives a real digest, that of the key
    // alone.
    if (message == nullptr)
        return std::string();
    return Md5Digest::hexDigest(signKey_ + message);
}

std::string LeaderboardManager::getServerToken()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return serverToken_;
}

// --- requests

void LeaderboardManager::send(Request request, const std::string& method, const std::string& pathAndQuery,
                              const std::string& formBody, Handler handler)
{
    auto* urlRequest = new aux::URLRequest(LeagueSettings::leagueServerUrl() + pathAndQuery, method);
    if (method == aux::URLRequest::POST) {
        urlRequest->setContentType(aux::URLRequest::CONTENT_TYPE_FORM_URLENCODED);
        urlRequest->setBody(formBody);
    }
    // The handler runs before the in-flight mark is cleared, so a request of the same kind started
    // inside its own handler is skipped. Handlers therefore only start requests of other kinds.
    urlRequest->setCallback([this, request, handler](aux::URLResponse* response) {
        (this->*handler)(response);
        inFlight_[request] = false;
    });
    // Marked before sending; otherwise a quick reply could clear the mark first and leave it set
    // for good.
    inFlight_[request] = true;
    aux::URLLoader::getInstance()->send(urlRequest);
}

bool LeaderboardManager::loadSavedIdentity()
{
    const std::string savedToken = settings()->getEndlessModeServerToken();
    const int playerId = settings()->getEndlessModePlayerID();
    const int avatar = settings()->getEndlessModePlayerAvatarID();
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty saved token does not replace one already in memory.
    if (!savedToken.empty())
        serverToken_ = savedToken;
    // Id and token are only useful together. If either is missing both are reset, with -1 standing
    // for no player, and the caller can then create a new one.
    if (playerId < 0 || serverToken_.empty()) {
        serverToken_.clear();
        localPlayer_.playerID = -1;
        return false;
    }
    localPlayer_.playerID = playerId;
    // A negative saved avatar becomes 0, so -1 gives 0 and 5 stays 5.
    localPlayer_.avatarID = avatar < 0 ? 0 : avatar;
    return true;
}

void LeaderboardManager::updatePlayerInfoFromServer()
{
    // Without an identity the updated flag has to wait for the reply that creates the player; with
    // one it is raised at once from the saved data.
    if (!loadSavedIdentity()) {
        createNewPlayerFromServerAsynchronously();
        return;
    }
    // The dialog asks for the rank as soon as it sees this; the login's reply sets no flag.
    notifyPlayerInfoUpdated();
    loginUserToServerAsynchronously();
}

void LeaderboardManager::createNewPlayerFromServerAsynchronously()
{
    if (inFlight_[CreatePlayer])
        return;
    // There is no token yet, so the signature covers an empty message.
    send(CreatePlayer, aux::URLRequest::GET, "auth/login?sign=" + getMD5DigestOfString(""), std::string(),
         &LeaderboardManager::onCreatePlayerResponse);
}

void LeaderboardManager::loginUserToServerAsynchronously()
{
    const std::string token = getServerToken();
    if (token.empty() || inFlight_[Login])
        return;
    // The digest is taken from the raw token; only the copy placed in the URL is percent-encoded.
    send(Login, aux::URLRequest::GET,
         "auth/login?token=" + aux::URLRequest::percentEncode(token) + "&sign=" + getMD5DigestOfString(token.c_str()),
         std::string(), &LeaderboardManager::onLoginResponse);
}

void LeaderboardManager::updateRankInfoFromServer()
{
    getRankInfoFromServerAsynchronously();
}

void LeaderboardManager::getRankInfoFromServerAsynchronously()
{
    const std::string token = getServerToken();
    // A skipped call raises no flag itself; the reply to the request already under way reports the
    // outcome.
    if (token.empty() || inFlight_[Rank])
        return;
    send(Rank, aux::URLRequest::GET,
         "league/rank?token=" + aux::URLRequest::percentEncode(token) + "&sign=" + getMD5DigestOfString(token.c_str()),
         std::string(), &LeaderboardManager::onRankResponse);
}

void LeaderboardManager::submitScoreToServer(int score)
{
    submitScoreToServerAsynchronously(score);
}

void LeaderboardManager::submitUnsubmitScoreToServerWhenLeaderboardShowUp(int score)
{
    // Set before submitting so that the reply finds it and fetches the rank again. If the
    // submission is skipped, the mark stays for the next reply that confirms a score.
    refreshAfterSubmit_ = true;
    submitScoreToServerAsynchronously(score);
}

void LeaderboardManager::submitScoreToServerAsynchronously(int score)
{
    if (score < 1)
        return;
    // Kept until a submit reply reports a best score at least as high, so it is never lost.
    settings()->saveEndlessModeUnsubmitScore(score);
    const std::string token = getServerToken();
    // The score is already saved here, so returning only postpones it: a later login or rank reply
    // submits it again.
    if (inFlight_[Submit] || token.empty())
        return;
    const std::string scoreText = std::to_string(score);
    // The signed message is the score followed directly by the token: 250 with token "abc" signs
    // "250abc" after the key. The order must match what the server computes.
    send(Submit, aux::URLRequest::POST, "league/submit",
         "token=" + aux::URLRequest::percentEncode(token) + "&score=" + scoreText +
             "&sign=" + getMD5DigestOfString((scoreText + token).c_str()),
         &LeaderboardManager::onSubmitScoreResponse);
}

void LeaderboardManager::checkAwardOfLeagueFromServerAsynchronously(int leagueId)
{
    const std::string token = getServerToken();
    if (leagueId < 0 || token.empty() || inFlight_[Award])
        return;
    const std::string league = std::to_string(leagueId);
    // Signed as league id, then token: league 7 with token "abc" gives "7abc".
    send(Award, aux::URLRequest::GET,
         "league/award?token=" + aux::URLRequest::percentEncode(token) + "&league_id=" + league +
             "&sign=" + getMD5DigestOfString((league + token).c_str()),
         std::string(), &LeaderboardManager::onAwardResponse);
}

bool LeaderboardManager::syncFacebookInfoWithServerAsynchronously()
{
    const std::string facebookToken = FacebookManager::sharedInstance()->getToken();
    const std::string token = getServerToken();
    if (facebookToken.empty() || token.empty() || inFlight_[ConnectFacebook])
        return false;
    // True only means that the request went out, and the outcome follows through the success or
    // failure flag. On false nothing was sent and no flag changes. The Facebook token comes first
    // in the signed message.
    send(ConnectFacebook, aux::URLRequest::GET,
         "auth/connectfb?fbtoken=" + aux::URLRequest::percentEncode(facebookToken) + "&token=" +
             aux::URLRequest::percentEncode(token) + "&sign=" + getMD5DigestOfString((facebookToken + token).c_str()),
         std::string(), &LeaderboardManager::onConnectFacebookResponse);
    return true;
}

void LeaderboardManager::logoutFacebookFromServerAsynchronously()
{
    if (inFlight_[DisconnectFacebook])
        return;
    const std::string token = getServerToken();
    send(DisconnectFacebook, aux::URLRequest::GET,
         "auth/disconnectfb?token=" + aux::URLRequest::percentEncode(token) +
             "&sign=" + getMD5DigestOfString(token.c_str()),
         std::string(), &LeaderboardManager::onDisconnectFacebookResponse);
}

// --- reply handlers, on the network thread

void LeaderboardManager::onCreatePlayerResponse(aux::URLResponse* response)
{
    std::string body;
    // Only failure is reported here, because the parser raises the success flag itself.
    if (!usableBody(response, body) || !parseNewPlayerInfo(body))
        notifyPlayerInfoUpdateFailed();
}

void LeaderboardManager::onLoginResponse(aux::URLResponse* response)
{
    std::string body;
    // A failed login changes nothing and raises no flag; the saved identity stays in use.
    if (!usableBody(response, body) || !parseLoginPlayerInfo(body))
        return;
    const int unsubmitted = settings()->getEndlessModeUnsubmitScore();
    // A score left over from an earlier session is sent only once endless mode is unlocked, and
    // the rank is fetched again after it has been accepted.
    if (isEndlessModeUnlocked() && unsubmitted > 0) {
        refreshAfterSubmit_ = true;
        submitScoreToServerAsynchronously(unsubmitted);
    }
}

void LeaderboardManager::onRankResponse(aux::URLResponse* response)
{
    std::string body;
    if (!usableBody(response, body) || !parseRankInfo(body)) {
        notifyRankInfoUpdateFailed();
        return;
    }
    notifyRankInfoUpdateSuccess();
    const int unsubmitted = settings()->getEndlessModeUnsubmitScore();
    // The refresh mark is not set here. If it were, rank and submit replies could keep starting
    // each other for as long as the score stayed unconfirmed.
    if (unsubmitted > 0)
        submitScoreToServerAsynchronously(unsubmitted);
}

void LeaderboardManager::onSubmitScoreResponse(aux::URLResponse* response)
{
    std::string body;
    // On an unusable reply the score remains saved and goes out again after a later rank reply.
    if (usableBody(response, body))
        parseSubmitScoreResponse(body);
}

void LeaderboardManager::onAwardResponse(aux::URLResponse* response)
{
    std::string body;
    if (usableBody(response, body)) {
        parseQueryAwardInfo(body);
        std::lock_guard<std::mutex> lock(mutex_);
        // The query was for the front league, which is dropped after any usable reply, even one
        // that does not parse. At least one entry stays: [3, 4] becomes [4], the league now
        // running.
        if (attendedLeagues_.size() > 1) {
            attendedLeagues_.erase(attendedLeagues_.begin());
            settings()->saveEndlessModeAttendedLeaguesString(LeagueReplyParser::listToCommaSeparated(attendedLeagues_));
        }
    }
    // Raised after a failure too, so nobody waits forever. The league then stays in the list and
    // is asked about again after the next rank reply.
    notifyAwardQueryFinished();
}

void LeaderboardManager::onConnectFacebookResponse(aux::URLResponse* response)
{
    std::string body;
    if (!usableBody(response, body) || !parseSyncFacebookWithServerInfo(body)) {
        notifySyncFacebookInfoWithServerFailed();
        return;
    }
    // Must follow the parsing, which may have replaced the token; the rank is then requested for
    // the linked player.
    getRankInfoFromServerAsynchronously();
    notifySyncFacebookInfoWithServerSuccess();
}

void LeaderboardManager::onDisconnectFacebookResponse(aux::URLResponse* response)
{
    std::string body;
    if (!usableBody(response, body) || !parseLogoutFacebookFromServerInfo(body)) {
        notifyFacebookDisconnectFailed();
        return;
    }
    getRankInfoFromServerAsynchronously();
    notifyFacebookDisconnectSuccess();
}

// --- parsers

bool LeaderboardManager::parseNewPlayerInfo(const std::string& text)
{
    LeagueReplyParser::NewPlayer reply;
    if (!LeagueReplyParser::parseNewPlayer(text, reply))
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // Fields missing from the reply keep their current values, so the check below judges the
    // combined result.
    if (reply.token)
        serverToken_ = *reply.token;
    if (reply.playerID)
        localPlayer_.playerID = *reply.playerID;
    if (reply.avatarID)
        localPlayer_.avatarID = *reply.avatarID;
    // A player without an id or a token is unusable: both are reset and nothing is saved.
    if (localPlayer_.playerID < 0 || serverToken_.empty()) {
        localPlayer_.playerID = -1;
        serverToken_.clear();
        return false;
    }
    settings()->saveEndlessModeServerToken(serverToken_.c_str());
    settings()->saveEndlessModePlayerID(localPlayer_.playerID);
    settings()->saveEndlessModePlayerAvatarID(localPlayer_.avatarID);
    // Written directly, because setFlag() would lock the mutex already held here.
    flags_[PlayerInfoUpdated] = true;
    return true;
}

bool LeaderboardManager::parseLoginPlayerInfo(const std::string& text)
{
    LeagueReplyParser::LoginPlayer reply;
    if (!LeagueReplyParser::parseLoginPlayer(text, reply))
        return false;
    // A valid reply without a player counts as success and leaves the identity alone.
    if (!reply.hasPlayer)
        return true;
    std::lock_guard<std::mutex> lock(mutex_);
    // A player without "id" saves -1, so the next identity update creates a new player.
    if (reply.playerID != localPlayer_.playerID) {
        localPlayer_.playerID = reply.playerID;
        settings()->saveEndlessModePlayerID(reply.playerID);
    }
    if (reply.avatarID != localPlayer_.avatarID) {
        localPlayer_.avatarID = reply.avatarID;
        settings()->saveEndlessModePlayerAvatarID(reply.avatarID);
    }
    return true;
}

bool LeaderboardManager::parseRankInfo(const std::string& text)
{
    LeagueReplyParser::RankInfo reply;
    if (!LeagueReplyParser::parseRank(text, reply))
        return false;
    // Ties the remaining time to the local clock: at 1000 seconds, with 600 left, the league end
    // is stored as 1600.
    const double now = secondsSinceReferenceTime();
    int leagueId = -1;
    int score = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (reply.rank)
            localPlayer_.rank = *reply.rank;
        if (reply.leagueID)
            localPlayer_.leagueID = *reply.leagueID;
        if (reply.score)
            localPlayer_.score = *reply.score;
        // These two are copied without a presence test, unlike the fields above, so each reply
        // replaces the old values.
        localPlayer_.facebookID = reply.facebookID;
        localPlayer_.nickname = reply.nickname;
        if (reply.players)
            players_ = *reply.players;
        // An absent "endTime" means the league ends now.
        leagueEnd_ = reply.secondsLeft + now;
        if (reply.rankList)
            rankList_ = std::move(*reply.rankList);
        // Copied out because the steps below lock the mutex themselves and must run after it is
        // released. If the reply named no league, the earlier one is used.
        leagueId = localPlayer_.leagueID;
        score = localPlayer_.score;
    }
    if (leagueId > 0) {
        // Comes before the list is read, since it appends the current league. With [3] saved and a
        // reply for league 4 the list becomes [3, 4], and the award of league 3 is requested.
        checkWhetherNewLeagueStarted(leagueId, score);
        const std::vector<int> attended = getAttendedLeagues();
        // With fewer than two entries there is no earlier league to ask about, so the query counts
        // as finished at once.
        if (attended.size() < 2)
            notifyAwardQueryFinished();
        else
            checkAwardOfLeagueFromServerAsynchronously(attended.front());
    }
    return true;
}

bool LeaderboardManager::parseSubmitScoreResponse(const std::string& text)
{
    LeagueReplyParser::SubmitScore reply;
    if (!LeagueReplyParser::parseSubmitScore(text, reply))
        return false;
    if (reply.leagueID && reply.bestScore > 0 && *reply.leagueID > 0) {
        checkWhetherNewLeagueStarted(*reply.leagueID, reply.bestScore);
        // The saved score is cleared only when the server knows one at least as good: with 250
        // saved, a best of 300 clears it and 200 keeps it.
        if (reply.bestScore >= settings()->getEndlessModeUnsubmitScore())
            settings()->saveEndlessModeUnsubmitScore(0);
        if (refreshAfterSubmit_) {
            // Cleared before the request, so one submission causes a single refresh.
            refreshAfterSubmit_ = false;
            getRankInfoFromServerAsynchronously();
        }
    }
    return true;
}

bool LeaderboardManager::parseQueryAwardInfo(const std::string& text)
{
    LeagueReplyParser::Award reply;
    // False means only that the text could not be parsed. A reply without a rank or a prize still
    // returns true but is not saved.
    if (!LeagueReplyParser::parseAward(text, reply))
        return false;
    // The whole text is kept: the award dialog reads it again when it shows.
    if (reply.rank >= 0 && (reply.lollipop > 0 || reply.target > 0))
        settings()->saveEndlessModeUncollectedReward(text);
    return true;
}

bool LeaderboardManager::parseSyncFacebookWithServerInfo(const std::string& text)
{
    LeagueReplyParser::FacebookLink reply;
    if (!LeagueReplyParser::parseFacebookLink(text, reply))
        return false;
    // Linking may switch to another player, so id and token can both change. They are replaced
    // under one lock, and no reader sees a mix of old and new.
    std::lock_guard<std::mutex> lock(mutex_);
    if (reply.playerID)
        localPlayer_.playerID = *reply.playerID;
    if (reply.token)
        serverToken_ = *reply.token;
    if (reply.score)
        localPlayer_.score = *reply.score;
    if (reply.leagueID)
        localPlayer_.leagueID = *reply.leagueID;
    if (reply.avatarID)
        localPlayer_.avatarID = *reply.avatarID;
    // All four are saved even if the reply left some out; those are written with their current
    // values.
    settings()->saveEndlessModePlayerID(localPlayer_.playerID);
    settings()->saveEndlessModeServerToken(serverToken_.c_str());
    settings()->saveEndlessModePlayerAvatarID(localPlayer_.avatarID);
    settings()->saveEndlessModeBestScore(localPlayer_.score);
    return true;
}

bool LeaderboardManager::parseLogoutFacebookFromServerInfo(const std::string& text)
{
    return LeagueReplyParser::parseFacebookUnlink(text);
}

// Records a league the first time it is seen and tells the registered callback the score. Rank and
// submit replies both come through here, and the list lookup keeps the second from announcing the
// same league again.
void LeaderboardManager::checkWhetherNewLeagueStarted(int leagueId, int score)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int attended : attendedLeagues_) {
            if (attended == leagueId)
                return;
        }
        // Appended at the end, which keeps the longest-held league at the front, where the award
        // query looks.
        attendedLeagues_.push_back(leagueId);
        settings()->saveEndlessModeAttendedLeaguesString(LeagueReplyParser::listToCommaSeparated(attendedLeagues_));
    }
    std::function<void(int)> callback;
    {
        std::lock_guard<std::mutex> lock(registeredCallbacksMutex);
        // The callback is copied so that it runs with neither mutex held and may call back into
        // this class.
        callback = newLeagueCallback();
    }
    if (callback)
        callback(score);
}

void LeaderboardManager::setCallbackWhenNewLeagueStarted(std::function<void(int score)> callback)
{
    std::lock_guard<std::mutex> lock(registeredCallbacksMutex);
    newLeagueCallback() = std::move(callback);
}

void LeaderboardManager::setEndlessModeUnlockedQuery(std::function<bool()> query)
{
    std::lock_guard<std::mutex> lock(registeredCallbacksMutex);
    endlessModeUnlockedQuery() = std::move(query);
}

// --- readers

LeaderboardPlayerInfo LeaderboardManager::getLocalPlayerInfo()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can read all fields from one moment while replies keep
    // arriving.
    return localPlayer_;
}

int LeaderboardManager::getPlayersCount()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return players_;
}

int LeaderboardManager::getRankListLength()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(rankList_.size());
}

int LeaderboardManager::getTotalPlayers()
{
    // Counts the entries in the loaded rank list; the number of players reported by the server
    // comes from getPlayersCount().
    return getRankListLength();
}

bool LeaderboardManager::getRankListEntry(int index, LeaderboardPlayerInfo& out)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // An index outside the list returns false and leaves the output untouched; the list may have
    // been replaced since its length was read.
    if (index < 0 || static_cast<size_t>(index) >= rankList_.size())
        return false;
    out = rankList_[static_cast<size_t>(index)];
    return true;
}

std::vector<int> LeaderboardManager::getAttendedLeagues()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return attendedLeagues_;
}

int LeaderboardManager::getRemainedSecondsToLeagueEnd()
{
    double end = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        end = leagueEnd_;
    }
    // A negative end time gives -1.
    if (end < 0)
        return -1;
    const double left = end - secondsSinceReferenceTime();
    // The cap is needed because converting a double beyond the int range is undefined. With the
    // end at 1600 and the clock at 1200 the answer is 400; at 1700 it is -100, so callers must
    // expect negative values after the end.
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

std::string LeaderboardManager::getAvatarSpriteFrameName(int avatarId)
{
    char name[32];
    // Ids wrap around after 32 pictures and are padded to two digits: 5 and 37 both give
    // "avatar05.png", and 32 gives "avatar00.png".
    std::snprintf(name, sizeof name, "avatar%02d.png", avatarId % 32);
    return name;
}

void LeaderboardManager::getAwardInfo(const std::string& text, int& rank, int& lollipop, int& target)
{
    LeagueReplyParser::readAward(text, rank, lollipop, target);
}

void LeaderboardManager::commaSeperatedStringToList(const std::string& text, std::vector<int>& list)
{
    list = LeagueReplyParser::commaSeparatedToList(text);
}

std::string LeaderboardManager::listToCommaSeperatedString(const std::vector<int>& list)
{
    return LeagueReplyParser::listToCommaSeparated(list);
}
