#pragma once

#include <functional>
#include <map>
#include <string>

class FacebookManager;

// The bridge to the Java class "FacebookManager": login, invitations and the access token. A
// Java method that cannot be found is simply not called.
class FacebookProxy {
public:
    explicit FacebookProxy(FacebookManager* owner);
    ~FacebookProxy();

    // The bridge made last; null before any.
    static FacebookProxy* getInstance() { return instance_; }

    void initialize() {}
    void tryToLoginFromLeaderboard();
    void tryToSendInvitationToFriends();
    // Empty when the method cannot be found or answers null.
    std::string getToken();
    bool isTokenEmpty() { return getToken().empty(); }
    void setCallbackWhenInvitationSentSuccess(std::function<void(int)> callback);
    void onInvitationSentSuccess(int count);
    void onInvitationSentFailOrCanceled() {}
    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters);

private:
    static FacebookProxy* instance_;
    FacebookManager* owner_;
    std::function<void(int)> callbackWhenInvitationSentSuccess_ = [](int) {};
};
