#include "LeagueFixture.h"

#include "src/league/CachedImageManager.h"
#include "src/league/FacebookManager.h"

#include <jni.h>

extern "C" {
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
    settings()->saveUserHasConnectedWithFacebook();
    Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginCanceled(nullptr, nullptr);
    EXPECT_TRUE(settings()->hasUserConnectedWithFacebook());
    Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginFailed(nullptr, nullptr);
    EXPECT_FALSE(settings()->hasUserConnectedWithFacebook());
    // The desktop has no token: a success sends no profile request.
    Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginSuccess(nullptr, nullptr);
    EXPECT_TRUE(settings()->hasUserConnectedWithFacebook());
    EXPECT_EQ(ran, "canceled failed success ");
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
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", R"(200:{"id":"123"})");
    facebook()->onLoginSuccess();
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
    settings()->saveUserFacebookID("9");
    settings()->saveUserFacebookName("Old");
    settings()->saveUserHasConnectedWithFacebook();
    JavaDoubles::setAnswer("FacebookManager.getFacebookTokenJNI", "FBT");
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", R"(400:{"id":"123"})");
    facebook()->getUserProfileAsynchronously();
    ASSERT_TRUE(waitUntil([] { return facebook()->isUserProfileUpdateFailed(); }));
    EXPECT_FALSE(facebook()->isUserProfileUpdateSuccess());
    EXPECT_EQ(settings()->getUserFacebookID(), "");
    EXPECT_EQ(settings()->getUserFacebookName(), "");
    EXPECT_FALSE(settings()->hasUserConnectedWithFacebook());
}

TEST_F(FacebookManagerTest, ProfileTextThatIsNotJsonChangesNothing)
{
    ASSERT_TRUE(facebook()->parseUserProfileData(R"({"name":"Ann","id":"5"})"));
    EXPECT_FALSE(facebook()->parseUserProfileData("not json"));
    EXPECT_TRUE(facebook()->parseUserProfileData(R"({"name":7})"));
    EXPECT_EQ(facebook()->getUserName(), "Ann");
    EXPECT_EQ(facebook()->getUserID(), "5");
}
