#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"
#include "src/leagueui/FacebookDialogLayer.h"

#include <functional>

namespace engine {
class LabelBMFont;
class Sprite;
} // namespace engine

// Why to connect with Facebook, the one-time connect bonus while it is due, and the button
// that starts the login. A successful login goes to the host through the success callback.
class FacebookLoginDialog : public FacebookDialogLayer {
public:
    FacebookLoginDialog();
    ~FacebookLoginDialog() override;

    void showUp();
    void hide() override;
    void setCallbackWhenLoginSuccess(std::function<void()> callback);

    // Where the flying bonus icon starts, in world coordinates, and its on-screen scale.
    const engine::Vec2& getBonusIconWorldPosition() const { return bonusIconWorldPosition_; }
    float getBonusIconScale() const { return bonusIconScale_; }
    engine::Sprite* getBonusIcon() const { return bonusIcon_; }
    engine::LabelBMFont* getBonusLabel() const { return bonusLabel_; }
    engine::Sprite* getLoginButton() const { return loginButton_; }

    void onLoginButtonClicked();
    void onLoginFailedOrCanceled();
    void onLoginSuccess();
    // `point` in the layer's space; a release inside starts the login.
    void updateLoginButtonState(const engine::Vec2& point, bool released);

private:
    void updateButtonsState(const engine::Vec2& point, bool released) override;
    void restoreButtons() override;
    void onDialogIsShownUp();

    float panelWidth_ = 0.0f;
    float panelHeight_ = 0.0f;
    engine::Sprite* loginButton_ = nullptr;
    float loginButtonScale_ = 1.0f;
    engine::Sprite* bonusIcon_ = nullptr;
    engine::LabelBMFont* bonusLabel_ = nullptr;
    engine::Vec2 bonusIconWorldPosition_;
    float bonusIconScale_ = 1.0f;
    CallbackHolder<> callbackWhenLoginSuccess_;
    AndroidBackKeyGuard backKeyGuard_;
};
