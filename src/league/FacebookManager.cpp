/*
 * Connects the Java login bridge, the social graph request and the saved user data. A login result
 * arrives from the bridge, updates the saved connection mark where needed and runs the matching
 * registered callback; a successful one also requests the profile. The profile reply fills the
 * name and id, saves them, starts the picture download and raises one of two flags that the user
 * interface polls. Name, id and flags share one mutex, which the small read and write helpers take
 * for a single access.
 */
#include "src/league/FacebookManager.h"

#include "engine/base/SingletonSlot.h"
#include "src/foundation/UserDataManager.h"
#include "src/league/CachedImageManager.h"
#include "src/league/FacebookProxy.h"
#include "src/league/LeagueReplyParser.h"
#include "src/league/LeagueSettings.h"
#include "src/league/URLLoader.h"
#include "src/league/URLRequest.h"
#include "src/league/URLResponse.h"

FacebookManager* FacebookManager::sharedInstance()
{
    static engine::SingletonSlot<FacebookManager> instance;
    return instance.get([] { return new FacebookManager(); });
}

FacebookManager::FacebookManager() : bridge_(std::make_unique<FacebookProxy>(this))
{
}

// Defined here because the unique_ptr to FacebookProxy needs the complete type to delete it, and
// the header only declares that class.
FacebookManager::~FacebookManager() = default;

void FacebookManager::tryToLoginFromLeaderboard()
{
    bridge_->tryToLoginFromLeaderboard();
}

void FacebookManager::onLoginFailed()
{
    // Saved before the callback runs, so a callback that asks hasUserConnected() already gets the
    // new answer.
    UserDataManager::sharedInstance()->saveUserHasDisconnectedWithFacebook();
    if (callBackWhenLoginFailed_)
        callBackWhenLoginFailed_();
}

// Cancelling leaves the saved connection mark as it was, unlike a failed login.
void FacebookManager::onLoginCanceled()
{
    if (callBackWhenLoginCanceled_)
        callBackWhenLoginCanceled_();
}

void FacebookManager::onLoginSuccess()
{
    UserDataManager::sharedInstance()->saveUserHasConnectedWithFacebook();
    getUserProfileAsynchronously();
    if (callBackWhenLoginSuccess_)
        callBackWhenLoginSuccess_();
}

bool FacebookManager::hasUserConnected()
{
    // Both must hold: the saved mark alone outlives a lost token. The mark is tested first, so
    // Java is not asked while it is unset.
    return UserDataManager::sharedInstance()->hasUserConnectedWithFacebook() && !bridge_->isTokenEmpty();
}

void FacebookManager::getUserProfileAsynchronously()
{
    const std::string token = getToken();
    if (token.empty() || profileRequestInFlight_)
        return;
    auto* request = new aux::URLRequest(LeagueSettings::socialGraphUrl() +
                                            "v2.11/me?access_token=" + aux::URLRequest::percentEncode(token),
                                        aux::URLRequest::GET);
    request->setCallback([this](aux::URLResponse* response) { onProfileResponse(response); });
    // Set before sending: a quick reply clears it, and setting it afterwards would block every
    // later profile request.
    profileRequestInFlight_ = true;
    aux::URLLoader::getInstance()->send(request);
}

void FacebookManager::onProfileResponse(aux::URLResponse* response)
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    // The tests run in this order, so a null or unusable response is never read. Parsing also
    // stores the name and id as a side effect.
    const bool usable =
        response != nullptr && response->isUsable() &&
        parseUserProfileData(std::string(response->data(), static_cast<size_t>(response->dataLength())));
    if (usable) {
        const std::string name = getUserName();
        const std::string id = getUserID();
        settings->saveUserHasConnectedWithFacebook();
        settings->saveUserFacebookName(name);
        settings->saveUserFacebookID(id);
        CachedImageManager::sharedInstance()->cacheFacebookUserPictureAsynchronously(id);
        notifyUserProfileUpdateSuccess();
    } else {
        {
            // The inner scope releases the mutex before the failure flag is raised, which locks it
            // again; a std::mutex must not be locked twice by one thread.
            std::lock_guard<std::mutex> lock(mutex_);
            userName_.clear();
            userID_.clear();
        }
        settings->saveUserHasDisconnectedWithFacebook();
        settings->saveUserFacebookName(std::string());
        settings->saveUserFacebookID(std::string());
        notifyUserProfileUpdateFailed();
    }
    profileRequestInFlight_ = false;
}

bool FacebookManager::parseUserProfileData(const std::string& text)
{
    LeagueReplyParser::Profile profile;
    // Without an id the player has no identity to link: a failed profile.
    if (!LeagueReplyParser::parseProfile(text, profile) || !profile.id || profile.id->empty())
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // A reply without a name keeps the earlier one.
    if (profile.name)
        userName_ = *profile.name;
    if (profile.id)
        userID_ = *profile.id;
    return true;
}

// Takes the flag by reference so that its value is read only once the lock is held.
bool FacebookManager::readFlag(const bool& flag)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return flag;
}

void FacebookManager::writeFlag(bool& flag, bool value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    flag = value;
}

std::string FacebookManager::readText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The copy is made before the lock is released, so the caller gets a text that no reply can
    // change.
    return text;
}

std::string FacebookManager::getToken()
{
    return bridge_->getToken();
}

void FacebookManager::tryToSendInvitationToFriends()
{
    bridge_->tryToSendInvitationToFriends();
}

void FacebookManager::setCallbackWhenInvitationSentSuccess(std::function<void(int)> callback)
{
    bridge_->setCallbackWhenInvitationSentSuccess(std::move(callback));
}

void FacebookManager::logEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    bridge_->logEvent(name, parameters);
}
