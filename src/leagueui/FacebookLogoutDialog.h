#pragma once

#include "src/foundation/CallbackHolder.h"
#include "src/leagueui/FacebookDialogLayer.h"

#include <functional>

namespace engine {
class Sprite;
}
class LeaderboardDialog;

// For a player linked with Facebook: invite friends (a bar confirms the invitations sent) or
// disconnect, which the host carries out.
class FacebookLogoutDialog : public FacebookDialogLayer {
public:
    // Null when the layer cannot be set up.
    static FacebookLogoutDialog* create(LeaderboardDialog* host);
    ~FacebookLogoutDialog() override;

    void showUp();
    void hide() override;
    void setCallbackWhenClickLogoutButton(std::function<void()> callback);
    // Stored only: the invite button asks the Facebook manager itself.
    void setCallbackWhenClickInviteFriendsButton(std::function<void()> callback);

    void showNotification();
    void hideNotification();
    // `point` in the layer's space.
    void updateLogoutButtonState(const engine::Vec2& point, bool released);
    void updateInviteFriendsButtonState(const engine::Vec2& point, bool released);
    // The invitations the Java side reports sent.
    void onInvitationSent(int count);

    engine::Sprite* getLogoutButton() const { return logoutButton_; }
    engine::Sprite* getInviteButton() const { return inviteButton_; }
    engine::Sprite* getNotificationBar() const { return notificationBar_; }
    const engine::Vec2& getNotificationShownPosition() const { return notificationShownPosition_; }

private:
    explicit FacebookLogoutDialog(LeaderboardDialog* host);
    void updateButtonsState(const engine::Vec2& point, bool released) override;
    void restoreButtons() override;
    void addNotificationBar();

    LeaderboardDialog* host_;
    float panelWidth_ = 0.0f;
    float panelHeight_ = 0.0f;
    engine::Sprite* logoutButton_ = nullptr;
    float logoutButtonScale_ = 1.1f;
    CallbackHolder<> callbackWhenClickLogoutButton_;
    CallbackHolder<> callbackWhenClickInviteFriendsButton_;
    engine::Sprite* inviteButton_ = nullptr;
    float inviteButtonScale_ = 1.1f;
    engine::Sprite* notificationBar_ = nullptr;
    engine::Vec2 notificationHiddenPosition_;
    engine::Vec2 notificationShownPosition_;
};
