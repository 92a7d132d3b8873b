/*
 * Checks how FacebookManager turns login results and profile replies into stored settings,
 * callbacks and further requests. Login results enter through the exported JNI functions, just as
 * the Java side would deliver them, while HTTP replies are scripted through JavaDoubles as
 * "status:body". Replies are handled asynchronously, so tests that send requests poll with
 * waitUntil before they check anything. The manager and the settings are shared, so tests set the
 * values they depend on first.
 */
#include "LeagueFixture.h"

#include "src/league/CachedImageManager.h"
#include "src/league/FacebookManager.h"

#include <jni.h>

extern "C" {
// Declared here so that the tests can call them directly. The names must match the exported ones
// exactly or the test does not link. The tests pass null for the environment and the class, so the
// functions have to work without either.
JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginCanceled(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginFailed(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginSuccess(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookSendInvitationsSuccess(JNIEnv*,
                                                                                                          jclass, jint);
}

namespace {

class FacebookManagerTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        // The request addresses expected below start with this one.
        LeagueSettings::setSocialGraphUrl("https://graph.test");
    }
    static FacebookManager* facebook() { return FacebookManager::sharedInstance(); }
};

} // namespace

TEST_F(FacebookManagerTest, LoginOutcomesFromTheJavaSide)
{
    std::string ran;
    facebook()->setCallbackWhenLoginCanceled([&] { ran += "canceled "; });
    facebook()->setCallbackWhenLoginFailed([&] { ran += "failed "; });
    facebook()->setCallbackWhenLoginSuccess([&] { ran += "success "; });
    // Set first, so that the checks show a cancel keeps the connection while a failure drops it.
    settings()->saveUserHasConnectedWithFacebook();
    Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginCanceled(nullptr, nullptr);
    EXPECT_TRUE(settings()->hasUserConnectedWithFacebook());
    Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginFailed(nullptr, nullptr);
    EXPECT_FALSE(settings()->hasUserConnectedWithFacebook());
    // The desktop has no token: a success sends no profile request.
    Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginSuccess(nullptr, nullptr);
    EXPECT_TRUE(settings()->hasUserConnectedWithFacebook());
    EXPECT_EQ(ran, "canceled failed success ");
    // The whole list is compared: asking for the token is the only Java call the three outcomes
    // make. As no profile request went out, neither profile flag below is set.
    EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{"FacebookManager.getFacebookTokenJNI()"});
    EXPECT_FALSE(facebook()->isUserProfileUpdateSuccess());
    EXPECT_FALSE(facebook()->isUserProfileUpdateFailed());

    int invited = 0;
    facebook()->setCallbackWhenInvitationSentSuccess([&](int count) { invited = count; });
    Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookSendInvitationsSuccess(nullptr, nullptr, 3);
    EXPECT_EQ(invited, 3);

    facebook()->tryToLoginFromLeaderboard();
    facebook()->tryToSendInvitationToFriends();
    EXPECT_EQ(JavaDoubles::calls().back(), "FacebookManager.tryToSendInvitationsToFriendsJNI()");
}

TEST_F(FacebookManagerTest, ProfileReplyStoresTheIdentityAndFetchesThePicture)
{
    JavaDoubles::setAnswer("FacebookManager.getFacebookTokenJNI", "FBT");
    // This one answer serves both requests, the profile and then the picture. It has an id but no
    // name, which is still a success and stores an empty name.
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", R"(200:{"id":"123"})");
    facebook()->onLoginSuccess();
    // The checks that follow rely on the identity being stored before this flag goes up.
    ASSERT_TRUE(waitUntil([] { return facebook()->isUserProfileUpdateSuccess(); }));
    EXPECT_EQ(settings()->getUserFacebookID(), "123");
    EXPECT_EQ(settings()->getUserFacebookName(), "");
    EXPECT_TRUE(settings()->hasUserConnectedWithFacebook());
    // The picture reply is no JFIF image, so the default picture stands in for it.
    ASSERT_TRUE(waitUntil([] { return CachedImageManager::sharedInstance()->hasPictureJustCachedSuccess("123"); }));
    const auto calls = JavaDoubles::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "Quillora.processURLLoaderRequestJNI(https://graph.test/v2.11/me?access_token=FBT)"),
              calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "Quillora.processURLLoaderRequestJNI(https://graph.test/123/picture?type=square)"),
              calls.end());
}

TEST_F(FacebookManagerTest, FailedProfileReplyWipesTheIdentity)
{
    JavaDoubles::setAnswer("FacebookManager.getFacebookTokenJNI", "FBT");
    // A reply without an id links nobody: it fails like an HTTP error.
    for (const char* answer : {R"(400:{"id":"123"})", R"(200:{"name":"Ann"})", R"(200:{"name":"Ann","id":""})"}) {
        // An old identity is put back in each round; without it the checks for empty values would
        // pass even if nothing was wiped.
        settings()->saveUserFacebookID("9");
        settings()->saveUserFacebookName("Old");
        settings()->saveUserHasConnectedWithFacebook();
        // The flag left by the previous round would otherwise end the wait below before this
        // answer was used.
        facebook()->resetUserProfileUpdateFailedState();
        JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", answer);
        // Asked again until it goes out: the previous reply may still be finishing.
        ASSERT_TRUE(waitUntil([] {
            if (facebook()->isUserProfileUpdateFailed())
                return true;
            // Asking repeatedly is harmless here, because each request in the round gets the same
            // failing answer.
            facebook()->getUserProfileAsynchronously();
            return false;
        })) << answer;
        EXPECT_FALSE(facebook()->isUserProfileUpdateSuccess()) << answer;
        EXPECT_EQ(settings()->getUserFacebookID(), "") << answer;
        EXPECT_EQ(settings()->getUserFacebookName(), "") << answer;
        EXPECT_FALSE(settings()->hasUserConnectedWithFacebook()) << answer;
    }
}

TEST_F(FacebookManagerTest, ProfileWithoutJsonOrIdChangesNothing)
{
    // Fills the manager with a known profile that the rejected texts must leave alone.
    ASSERT_TRUE(facebook()->parseUserProfileData(R"({"name":"Ann","id":"5"})"));
    for (const char* text : {"not json", R"({"name":7})", R"({"name":"Bo"})", R"({"name":"Bo","id":""})"})
        EXPECT_FALSE(facebook()->parseUserProfileData(text)) << text;
    // "Bo" came with a missing or empty id and must not replace "Ann": the id has to be checked
    // before the name is taken over.
    EXPECT_EQ(facebook()->getUserName(), "Ann");
    EXPECT_EQ(facebook()->getUserID(), "5");
}
