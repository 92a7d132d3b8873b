/*
 * Runs the league client against a fake HTTP server. A test sets the canned reply, calls a request
 * method, polls a state flag and then looks at the recorded requests, the saved settings and the
 * league data. Replies are handled asynchronously, so the canned one has to be in place before the
 * call, and the wait has to come before the checks. Requests are signed with an MD5 digest that
 * the tests compute again, which lets them compare whole request lines. Requests that the client
 * sends by itself after a reply land in the same record, so their order is checked too.
 */
#include "LeagueFixture.h"

#include "src/league/LeaderboardManager.h"
#include "src/league/Md5Digest.h"
#include "src/league/URLRequest.h"

#include <mutex>

namespace {

class LeaderboardManagerTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        // Reset before the callback is installed: the value is static and would otherwise carry
        // over from the test before.
        newLeagueScore() = -1;
        LeaderboardManager::setCallbackWhenNewLeagueStarted([](int score) {
            std::lock_guard<std::mutex> lock(newLeagueMutex());
            newLeagueScore() = score;
        });
    }
    void TearDown() override
    {
        // Both hooks are cleared before the base class drains the network, so replies handled
        // during the drain no longer reach them.
        LeaderboardManager::setCallbackWhenNewLeagueStarted(nullptr);
        LeaderboardManager::setEndlessModeUnlockedQuery(nullptr);
        LeagueFixture::TearDown();
    }
    static LeaderboardManager* league() { return LeaderboardManager::sharedInstance(); }
    // The message is the parameter values run together without separators, for example "120T1" for
    // score 120 and token T1. Their order can differ from the query: the award request puts the
    // token first but signs the league id first.
    static std::string sign(const std::string& message) { return Md5Digest::hexDigest(std::string(kSalt) + message); }
    // A saved identity, logged in.
    void logIn(const char* token = "T1")
    {
        // The client needs both values to log in. A token saved without a player id is dropped and
        // a new player is requested instead.
        settings()->saveEndlessModeServerToken(token);
        settings()->saveEndlessModePlayerID(5);
        reply("/auth/login", "200", R"({"code":200,"player":{"id":5,"avatar":2}})");
        league()->updatePlayerInfoFromServer();
        EXPECT_TRUE(league()->isPlayerInfoUpdated()) << "set before the login is answered";
        // Waits only until the server has recorded the login; its reply may still be unhandled
        // when this returns.
        ASSERT_TRUE(waitUntil([] { return !serverRequests().empty(); }));
    }
    // The score the league passed on (from its network thread) with its last new league, or -1.
    static int newLeagueScoreTold()
    {
        std::lock_guard<std::mutex> lock(newLeagueMutex());
        return newLeagueScore();
    }
    // The callback is a lambda without captures that can run on the network thread, so the score
    // and its lock are function-local statics, reachable without a fixture object.
    static std::mutex& newLeagueMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static int& newLeagueScore()
    {
        static int score = -1;
        return score;
    }
};

} // namespace

TEST(Md5Digest, KnownDigests)
{
    EXPECT_EQ(Md5Digest::hexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Digest::hexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The explicit length keeps the embedded zero byte; a digest that stopped there would cover
    // just "a".
    EXPECT_EQ(Md5Digest::hexDigest(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

TEST_F(LeaderboardManagerTest, SignaturesPutTheSaltFirst)
{
    // Null gives an empty string and no digest at all, while an empty string gives the digest of
    // the bare salt.
    EXPECT_EQ(league()->getMD5DigestOfString(nullptr), "");
    EXPECT_EQ(league()->getMD5DigestOfString(""), Md5Digest::hexDigest(kSalt));
    EXPECT_EQ(league()->getMD5DigestOfString("120T"), Md5Digest::hexDigest(std::string(kSalt) + "120T"));
}

TEST_F(LeaderboardManagerTest, NewPlayerIsCreatedSignedWithTheSaltAlone)
{
    startLeagueServer();
    reply("/auth/login", "200", R"({"token":"T1","player":{"id":7,"avatar":3}})");
    league()->updatePlayerInfoFromServer();
    // Without a saved identity the flag is raised by the reply, so it can be waited for. In
    // logIn() it is already up when the call returns and says nothing about the answer.
    ASSERT_TRUE(waitUntil([] { return league()->isPlayerInfoUpdated(); }));
    EXPECT_EQ(serverRequests(), std::vector<std::string>{"GET /auth/login?sign=" + sign("")});
    EXPECT_EQ(settings()->getEndlessModeServerToken(), "T1");
    EXPECT_EQ(settings()->getEndlessModePlayerID(), 7);
    EXPECT_EQ(settings()->getEndlessModePlayerAvatarID(), 3);
    EXPECT_FALSE(league()->isPlayerInfoUpdateFailed());
}

TEST_F(LeaderboardManagerTest, WrongSaltIsRefusedByTheServer)
{
    // The client still signs with kSalt, so the server's signature check fails and the identity in
    // the canned reply must not be saved.
    startLeagueServer("another salt");
    reply("/auth/login", "200", R"({"token":"T1","player":{"id":7,"avatar":3}})");
    league()->updatePlayerInfoFromServer();
    ASSERT_TRUE(waitUntil([] { return league()->isPlayerInfoUpdateFailed(); }));
    EXPECT_FALSE(league()->isPlayerInfoUpdated());
    EXPECT_EQ(settings()->getEndlessModeServerToken(), "");
    EXPECT_EQ(settings()->getEndlessModePlayerID(), -1);
}

TEST_F(LeaderboardManagerTest, CreateReplyThatIsRefusedChangesNothing)
{
    startLeagueServer();
    settings()->saveEndlessModeServerToken("OLD");
    // The HTTP status is 200 and the body holds a complete identity; the code of 500 alone makes
    // the client refuse it.
    reply("/auth/login", "200", R"({"code":500,"token":"T1","player":{"id":7,"avatar":3}})");
    league()->updatePlayerInfoFromServer();
    ASSERT_TRUE(waitUntil([] { return league()->isPlayerInfoUpdateFailed(); }));
    EXPECT_EQ(serverRequests(), std::vector<std::string>{"GET /auth/login?sign=" + sign("")})
        << "a saved token without a player id is dropped";
    EXPECT_EQ(settings()->getEndlessModePlayerID(), -1);
    EXPECT_EQ(league()->getServerToken(), "");
}

TEST_F(LeaderboardManagerTest, RankReplyFillsTheLeagueAndStartsANewLeague)
{
    startLeagueServer();
    logIn();
    reply("/league/rank", "200",
          R"({"code":200,"rank":2,"leagueID":12,"score":300,"players":40,"endTime":3600,"nickname":"Me",
              "rankList":[{"id":1,"score":900,"nickname":"Ann"},{"id":5,"score":300}]})");
    league()->updateRankInfoFromServer();
    ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateSuccess(); }));
    EXPECT_EQ(serverRequests().back(), "GET /league/rank?token=T1&sign=" + sign("T1"));
    const LeaderboardPlayerInfo me = league()->getLocalPlayerInfo();
    EXPECT_EQ(me.rank, 2);
    EXPECT_EQ(me.leagueID, 12);
    EXPECT_EQ(me.score, 300);
    EXPECT_EQ(me.nickname, "Me");
    EXPECT_EQ(league()->getPlayersCount(), 40);
    ASSERT_EQ(league()->getRankListLength(), 2);
    LeaderboardPlayerInfo entry;
    ASSERT_TRUE(league()->getRankListEntry(0, entry));
    EXPECT_EQ(entry.nickname, "Ann");
    // With two entries the valid indexes are 0 and 1, so the length itself is already out of
    // range.
    EXPECT_FALSE(league()->getRankListEntry(2, entry));
    EXPECT_FALSE(league()->getRankListEntry(-1, entry));

    // The first league seen starts a new league, and the endless rules hear of it with its score.
    EXPECT_EQ(settings()->getEndlessModeAttendedLeaguesString(), "12,");
    EXPECT_EQ(newLeagueScoreTold(), 300);
    // No earlier league was saved, so there is no award to ask for and the query already counts as
    // finished.
    EXPECT_TRUE(league()->isAwardQueryFinished());

    EXPECT_EQ(league()->getRemainedSecondsToLeagueEnd(), 3600);
    // The time left is worked out from the clock without a new request: 3600 seconds at the reply,
    // less the 600 that pass here, gives 3000.
    clock().advance(600);
    EXPECT_EQ(league()->getRemainedSecondsToLeagueEnd(), 3000);

    // A reply without "rankList" keeps the list but updates the rest.
    league()->resetRankInfoUpdatedState();
    reply("/league/rank", "200", R"({"rank":0,"players":41})");
    // The count of 3 takes in the login and the first rank request.
    ASSERT_TRUE(sendUntilServerHas(3, [] { league()->updateRankInfoFromServer(); }));
    // The flag was reset above, so this waits for the second reply and is not met by the first.
    ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateSuccess(); }));
    EXPECT_EQ(league()->getRankListLength(), 2);
    EXPECT_EQ(league()->getPlayersCount(), 41);
    // Apart from the list, absent members fall back to their defaults: neither "Me" nor the 3000
    // seconds survive.
    EXPECT_EQ(league()->getLocalPlayerInfo().nickname, "");
    EXPECT_EQ(league()->getRemainedSecondsToLeagueEnd(), 0) << "no end time: the league ends now";
}

TEST_F(LeaderboardManagerTest, SecondLeagueAsksForTheAwardOfTheFirst)
{
    // League 12 is on record as attended, so a rank reply that names 13 means a new league has
    // begun. The client then asks for the award of 12 by itself and afterwards keeps only 13 in
    // the list.
    settings()->saveEndlessModeAttendedLeaguesString("12,");
    startLeagueServer();
    logIn();
    reply("/league/rank", "200", R"({"leagueID":13,"score":50})");
    const std::string award = R"({"code":200,"rank":4,"lollipop":2})";
    reply("/league/award", "200", award);
    league()->updateRankInfoFromServer();
    ASSERT_TRUE(waitUntil([] { return league()->isAwardQueryFinished(); }));
    EXPECT_EQ(serverRequests().back(), "GET /league/award?token=T1&league_id=12&sign=" + sign("12T1"));
    // The text of the reply is saved unchanged, not the numbers parsed from it.
    EXPECT_EQ(settings()->getEndlessModeUncollectedRewardString(), award);
    EXPECT_EQ(league()->getAttendedLeagues(), std::vector<int>{13});
    EXPECT_EQ(settings()->getEndlessModeAttendedLeaguesString(), "13,");
    EXPECT_EQ(newLeagueScoreTold(), 50);
}

TEST_F(LeaderboardManagerTest, SubmittedScoreIsClearedOnceTheServerHoldsIt)
{
    startLeagueServer();
    logIn();
    // A score of 0 is not kept as one waiting to be submitted.
    league()->submitScoreToServer(0);
    EXPECT_EQ(settings()->getEndlessModeUnsubmitScore(), 0);

    reply("/league/submit", "200", R"({"code":200,"bestScore":500,"leagueID":3})");
    league()->submitScoreToServer(450);
    EXPECT_EQ(settings()->getEndlessModeUnsubmitScore(), 450);
    // The kept score drops to 0 once the reply names a league and reports a best score of 500,
    // which covers the 450 sent.
    ASSERT_TRUE(waitUntil([] { return settings()->getEndlessModeUnsubmitScore() == 0; }));
    EXPECT_EQ(serverRequests().back(), "POST /league/submit token=T1&score=450&sign=" + sign("450T1"));
    EXPECT_EQ(league()->getAttendedLeagues(), std::vector<int>{3});

    reply("/league/submit", "200", R"({"code":200,"bestScore":500})");
    ASSERT_TRUE(sendUntilServerHas(3, [] { league()->submitScoreToServer(600); }));
    // A reply without a league clears nothing.
    EXPECT_EQ(settings()->getEndlessModeUnsubmitScore(), 600);
}

TEST_F(LeaderboardManagerTest, SavedIdentityIsTakenAtCreationSoAnEndlessScoreIsSubmitted)
{
    startLeagueServer();
    settings()->saveEndlessModeServerToken("T7");
    settings()->saveEndlessModePlayerID(4);
    reply("/league/submit", "200", R"({"code":200,"bestScore":300})");
    // This is the test's first use of the league object, after the identity was saved. It takes
    // the token and the player id when it is created, so the score goes out without a login before
    // it.
    league()->submitScoreToServer(300);
    ASSERT_TRUE(waitUntil([] { return !serverRequests().empty(); }));
    EXPECT_EQ(serverRequests(),
              std::vector<std::string>{"POST /league/submit token=T7&score=300&sign=" + sign("300T7")});
    EXPECT_EQ(league()->getLocalPlayerInfo().playerID, 4);
}

TEST_F(LeaderboardManagerTest, BadRepliesAndTransferFailuresSetTheFailureFlag)
{
    startLeagueServer();
    logIn();
    struct Case {
        const char* status;
        const char* body;
    };
    // In order: text that is not JSON, JSON that is not an object, a refusing code, a good body
    // under HTTP status 500, and an empty body.
    const Case cases[] = {
        {"200", "not json"}, {"200", "[]"}, {"200", R"({"code":500,"rank":3})"}, {"500", R"({"rank":3})"}, {"200", ""}};
    // Starts at 1 for the login, so the first case waits for 2 recorded requests and the fifth for
    // 6.
    size_t sent = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Without this the wait below would be met by the failure of the case before.
        league()->resetRankInfoUpdateFailedState();
        reply("/league/rank", c.status, c.body);
        ASSERT_TRUE(sendUntilServerHas(++sent, [] { league()->updateRankInfoFromServer(); }));
        ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateFailed(); }));
        EXPECT_FALSE(league()->isRankInfoUpdateSuccess());
        // Two of the bodies carry rank 3; a failed reply must leave the rank and the time left at
        // -1, their values before any league data arrived.
        EXPECT_EQ(league()->getLocalPlayerInfo().rank, -1);
        EXPECT_EQ(league()->getRemainedSecondsToLeagueEnd(), -1);
    }
}

TEST_F(LeaderboardManagerTest, AReplyPastTheBoundFailsAloneAndTheNextIsAnswered)
{
    startLeagueServer();
    logIn();
    // The padding alone fills the limit, so the JSON in front of it pushes the body over. Trailing
    // spaces are valid after JSON, which leaves the length as the only reason to fail.
    const std::string padding(aux::URLRequest::kDefaultMaxResponseLength, ' ');
    reply("/league/rank", "200", R"({"code":200,"rank":7,"leagueID":3})" + padding);
    league()->updateRankInfoFromServer();
    ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateFailed(); }));
    EXPECT_EQ(league()->getLocalPlayerInfo().rank, -1);
    league()->resetRankInfoUpdateFailedState();
    reply("/league/rank", "200", R"({"code":200,"rank":1,"leagueID":3})");
    ASSERT_TRUE(sendUntilServerHas(3, [] { league()->updateRankInfoFromServer(); }));
    ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateSuccess(); }));
    EXPECT_EQ(league()->getLocalPlayerInfo().rank, 1);
}

TEST_F(LeaderboardManagerTest, RefusedConnectionIsAFailedRequest)
{
    JavaDoubles::useDesktopHttpTransport();
    engine::JniMethodInfo info;
    ASSERT_TRUE(
        engine::JniHelper::getStaticMethodInfo(info, "net/tessivane/testing/FakeHttpServer", "closedPort", "()I"));
    const int port = info.env->CallStaticIntMethod(info.classID, info.methodID);
    engine::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    LeagueSettings::setLeagueServerUrl("http://127.0.0.1:" + std::to_string(port) + "/");
    settings()->saveEndlessModeServerToken("T1");
    settings()->saveEndlessModePlayerID(5);
    // No reply can arrive on this port, so the failure flags have to come from the transfer
    // itself. The saved identity is what allows the rank request to be tried.
    league()->updatePlayerInfoFromServer();
    league()->updateRankInfoFromServer();
    ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateFailed(); }));
    league()->logoutFacebookFromServerAsynchronously();
    ASSERT_TRUE(waitUntil([] { return league()->isFacebookLogoutFailed(); }));
    EXPECT_EQ(settings()->getEndlessModeServerToken(), "T1") << "a failed transfer keeps the identity";
}

TEST_F(LeaderboardManagerTest, DisconnectIsSentEvenWithoutIdentity)
{
    startLeagueServer();
    reply("/auth/disconnectfb", "200", R"({"code":200})");
    league()->logoutFacebookFromServerAsynchronously();
    ASSERT_TRUE(waitUntil([] { return league()->isFacebookLogoutSuccess(); }));
    // With no token saved the parameter is still sent, only empty, and the signature covers the
    // salt alone.
    EXPECT_EQ(serverRequests(), std::vector<std::string>{"GET /auth/disconnectfb?token=&sign=" + sign("")});
}

TEST_F(LeaderboardManagerTest, LoginSubmitsTheKeptScoreAndThenRefreshesTheRank)
{
    // The client asks this query before it sends a kept score after a login; the next test answers
    // false and the score stays.
    LeaderboardManager::setEndlessModeUnlockedQuery([] { return true; });
    settings()->saveEndlessModeUnsubmitScore(120);
    startLeagueServer();
    // Both replies have to be set before logIn(), because the login's reply sets off the submit
    // and the rank request without another call from the test.
    reply("/league/submit", "200", R"({"code":200,"bestScore":120,"leagueID":3})");
    reply("/league/rank", "200", R"({"leagueID":3,"rank":0})");
    logIn();
    ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateSuccess(); }));
    EXPECT_EQ(serverRequests(), (std::vector<std::string>{
                                    "GET /auth/login?token=T1&sign=" + sign("T1"),
                                    "POST /league/submit token=T1&score=120&sign=" + sign("120T1"),
                                    "GET /league/rank?token=T1&sign=" + sign("T1"),
                                }));
    EXPECT_EQ(settings()->getEndlessModeUnsubmitScore(), 0);
}

// Before endless mode opens a login keeps the score for later.
TEST_F(LeaderboardManagerTest, LoginKeepsTheScoreWhileEndlessModeIsLocked)
{
    LeaderboardManager::setEndlessModeUnlockedQuery([] { return false; });
    settings()->saveEndlessModeUnsubmitScore(120);
    startLeagueServer();
    reply("/league/submit", "200", R"({"code":200,"bestScore":120,"leagueID":3})");
    logIn();
    // Requests go one at a time: once a later one is answered the login's reply was handled,
    // and a submit it queued would go before a second later one.
    for (size_t count : {2u, 3u}) {
        // The flag stays up from the round before, so without the reset the wait below would end
        // before this round's reply.
        league()->resetAwardQueryFinishState();
        ASSERT_TRUE(sendUntilServerHas(count, [] { league()->checkAwardOfLeagueFromServerAsynchronously(12); }));
        ASSERT_TRUE(waitUntil([] { return league()->isAwardQueryFinished(); }));
    }
    const std::string award = "GET /league/award?token=T1&league_id=12&sign=" + sign("12T1");
    // The whole record is compared, so a submit anywhere between the login and the second award
    // request would show as an extra line.
    EXPECT_EQ(serverRequests(),
              (std::vector<std::string>{"GET /auth/login?token=T1&sign=" + sign("T1"), award, award}));
    EXPECT_EQ(settings()->getEndlessModeUnsubmitScore(), 120);
}

TEST_F(LeaderboardManagerTest, TokensThatHoldQueryCharactersAreEncodedAndStillSigned)
{
    // The signature is over the raw token; the fake server decodes the query before checking it.
    const std::string token = "a&b#c%d+e f";
    startLeagueServer();
    logIn(token.c_str());
    reply("/league/rank", "200", R"({"code":200,"rank":1,"leagueID":3})");
    reply("/league/submit", "200", R"({"code":200,"bestScore":5,"leagueID":3})");
    league()->updateRankInfoFromServer();
    ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateSuccess(); })) << "signed as the server checks";
    // The space turns into %20 and the literal plus into %2B, so a decoder cannot mistake one for
    // the other.
    const std::string encoded = "a%26b%23c%25d%2Be%20f";
    EXPECT_EQ(serverRequests().back(), "GET /league/rank?token=" + encoded + "&sign=" + sign(token));
    league()->submitScoreToServer(5);
    ASSERT_TRUE(waitUntil([] { return settings()->getEndlessModeUnsubmitScore() == 0; }));
    // The POST body encodes the token in the same way as the query does.
    EXPECT_EQ(serverRequests().back(), "POST /league/submit token=" + encoded + "&score=5&sign=" + sign("5" + token));
}

TEST_F(LeaderboardManagerTest, ConnectingFacebookSendsBothTokensSignedAndTakesTheLinkedIdentity)
{
    startLeagueServer();
    // Neither token: nothing is sent.
    JavaDoubles::setAnswer("FacebookManager.getFacebookTokenJNI", "");
    EXPECT_FALSE(league()->syncFacebookInfoWithServerAsynchronously());
    // With a player token but still an empty Facebook token the call is refused as well: it needs
    // both.
    logIn("T1");
    EXPECT_FALSE(league()->syncFacebookInfoWithServerAsynchronously()) << "no Facebook token";

    JavaDoubles::setAnswer("FacebookManager.getFacebookTokenJNI", "FB9");
    reply("/auth/connectfb", "200", R"({"code":200,"id":8,"token":"T8","score":345,"league":6,"avatar":4})");
    reply("/league/rank", "200", R"({"code":200,"rank":1,"leagueID":6})");
    EXPECT_TRUE(league()->syncFacebookInfoWithServerAsynchronously());
    ASSERT_TRUE(waitUntil([] { return league()->isSyncFacebookInfoWithServerSuccess(); }));
    ASSERT_TRUE(waitUntil([] { return league()->isRankInfoUpdateSuccess(); })) << "the rank follows the link";
    const std::vector<std::string> requests = serverRequests();
    ASSERT_GE(requests.size(), 3u);
    // Counted from the end, where the link and the rank request that follows it stand. The
    // signature takes the Facebook token first and then the player token.
    EXPECT_EQ(requests[requests.size() - 2], "GET /auth/connectfb?fbtoken=FB9&token=T1&sign=" + sign("FB9T1"));
    // T8 in this request shows that the linked identity had replaced T1 before the rank was asked
    // for.
    EXPECT_EQ(requests.back(), "GET /league/rank?token=T8&sign=" + sign("T8")) << "asked as the linked player";
    EXPECT_EQ(settings()->getEndlessModeServerToken(), "T8");
    EXPECT_EQ(settings()->getEndlessModePlayerID(), 8);
    EXPECT_EQ(settings()->getEndlessModePlayerAvatarID(), 4);
    // The "score" member of the link reply is saved as the best endless score.
    EXPECT_EQ(settings()->getEndlessModeBestScore(), 345);
    EXPECT_FALSE(league()->isSyncFacebookInfoWithServerFailed());

    // A refused link is a failed sync.
    league()->resetSyncFacebookInfoWithServerSuccessState();
    reply("/auth/connectfb", "200", R"({"code":500})");
    // The result is true although the server will refuse: it tells only that the request was sent,
    // and the refusal shows later in the failure flag.
    EXPECT_TRUE(league()->syncFacebookInfoWithServerAsynchronously());
    ASSERT_TRUE(waitUntil([] { return league()->isSyncFacebookInfoWithServerFailed(); }));
    EXPECT_FALSE(league()->isSyncFacebookInfoWithServerSuccess());
    // The refused link leaves the identity taken from the earlier one in place.
    EXPECT_EQ(settings()->getEndlessModeServerToken(), "T8");
    league()->resetSyncFacebookInfoWithServerFailedState();
    league()->resetRankInfoUpdatedState();
}
