#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class FacebookProxy;

namespace aux {
class URLResponse;
}

// Facebook login and the player's Facebook identity. The login, the access token and the
// invitations belong to the Java side; the profile comes from the social graph through the URL
// loader, and its outcome reaches the user interface through two polled flags.
class FacebookManager {
public:
    static FacebookManager* sharedInstance();
    ~FacebookManager();

    void initialize() { initialized_ = true; }
    void tryToLoginFromLeaderboard();
    void setCallbackWhenLoginFailed(std::function<void()> callback) { callBackWhenLoginFailed_ = std::move(callback); }
    void setCallbackWhenLoginCanceled(std::function<void()> callback)
    {
        callBackWhenLoginCanceled_ = std::move(callback);
    }
    void setCallbackWhenLoginSuccess(std::function<void()> callback)
    {
        callBackWhenLoginSuccess_ = std::move(callback);
    }
    void onLoginFailed();
    void onLoginCanceled();
    void onLoginSuccess();
    bool hasUserConnected();

    void getUserProfileAsynchronously();
    // Takes "name" and "id" when they are texts; false, changing nothing, for text that is not JSON
    // or has no non-empty "id".
    bool parseUserProfileData(const std::string& text);

    // The profile flags and the identity, each under the mutex.
    bool isUserProfileUpdateSuccess() { return readFlag(profileUpdateSuccess_); }
    void resetUserProfileUpdateSuccessState() { writeFlag(profileUpdateSuccess_, false); }
    void notifyUserProfileUpdateSuccess() { writeFlag(profileUpdateSuccess_, true); }
    bool isUserProfileUpdateFailed() { return readFlag(profileUpdateFailed_); }
    void resetUserProfileUpdateFailedState() { writeFlag(profileUpdateFailed_, false); }
    void notifyUserProfileUpdateFailed() { writeFlag(profileUpdateFailed_, true); }
    std::string getUserName() { return readText(userName_); }
    std::string getUserID() { return readText(userID_); }

    // Asked from the Java side each time; never stored.
    std::string getToken();
    void tryToSendInvitationToFriends();
    void setCallbackWhenInvitationSentSuccess(std::function<void(int)> callback);

    // Events go nowhere on this platform.
    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters);

private:
    FacebookManager();
    void onProfileResponse(aux::URLResponse* response);
    bool readFlag(const bool& flag);
    void writeFlag(bool& flag, bool value);
    std::string readText(const std::string& text);

    std::unique_ptr<FacebookProxy> bridge_;
    bool initialized_ = false;
    std::string userName_;
    std::string userID_;
    std::mutex mutex_;
    bool profileUpdateSuccess_ = false;
    bool profileUpdateFailed_ = false;
    std::function<void()> callBackWhenLoginFailed_ = [] {};
    std::function<void()> callBackWhenLoginCanceled_ = [] {};
    std::function<void()> callBackWhenLoginSuccess_ = [] {};
    std::atomic<bool> profileRequestInFlight_{false};
};
