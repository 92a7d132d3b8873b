#pragma once

struct InAppPushInfo;

// Messages of the game's own pushed inside the app. This platform shows none.
class InAppPushManager {
public:
    static InAppPushManager* sharedInstance();

    void tryToShowInAppPushMessage(const InAppPushInfo& info);

private:
    InAppPushManager() = default;
};
