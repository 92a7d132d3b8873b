#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Layer.h"
#include "src/foundation/AndroidBackKeyGuard.h"

#include <vector>

namespace engine {
class LabelBMFont;
class Node;
class Scene;
class Sprite;
} // namespace engine

// The rating request (scene 6), put by the router after a three-star classic win: a panel asks
// for a review. No records the request and moves on; Sure opens the store page, records the
// rated version and shows a thanks panel whose OK moves on. Moving on is the router's
// continueNextScene.
class RequestRatingScene : public engine::Layer {
public:
    static engine::Scene* scene();

    RequestRatingScene();
    ~RequestRatingScene() override;

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    engine::Node* getRootNode() const { return rootNode_; }
    engine::Sprite* getPanel() const { return panel_; }
    engine::Sprite* getGiveUpButton() const { return giveUpButton_; }
    engine::Sprite* getRateButton() const { return rateButton_; }
    engine::Sprite* getOkButton() const { return okButton_; }
    float getButtonScale() const { return buttonScale_; }
    const std::vector<engine::Node*>& getQuestionNodes() const { return questionNodes_; }

    // The flag the touch handlers obey; the engine layer's own touch switch is apart.
    bool isTouchEnabledFlag() const { return isTouchEnabled_; }
    bool isThanksDialogShown() const { return isThanksDialogShown_; }

    // A gift for the rating that nothing offers: three laser aims shown on the question and the
    // thanks panels, a counter in the corner, and results 2 and 3 in place of 0 and 1.
    void setBonusOffered(bool offered) { isBonusOffered_ = offered; }
    // Construction's gift step: hidden until the gift is shown.
    void createBonusNodes();
    void updateCurrentLaserAimCountLabel();
    void createThanksDialogBonusIconAndCountLabel();
    // A copy of the thanks panel's icon flies to the counter, which then shows the count.
    void flyLaserAimIcon();
    engine::Sprite* getLaserAimCounterIcon() const { return laserAimCounterIcon_; }
    engine::LabelBMFont* getLaserAimCountLabel() const { return laserAimCountLabel_; }
    engine::Sprite* getThanksBonusIcon() const { return thanksBonusIcon_; }

private:
    void addBackgroundImage();
    void createRootNode();
    void createPanel();
    void createTitle();
    void createTexts();
    void createStars();
    void createButtons();
    void createThanksTitleAndTexts();
    void createOKButton();
    // A label or sprite on the root, centred at `position`; null when its asset is missing.
    engine::Node* addLabel(const char* text, const char* font, float scale, const engine::Vec2& position);
    engine::Sprite* addButton(const char* frame, const char* label, const engine::Vec2& position);
    void addQuestionNode(engine::Node* node);
    // A hidden aim icon with "x3" at its lower right.
    engine::Sprite* addBonusIcon(const engine::Vec2& position);
    int ratingResult(int result) const { return isBonusOffered_ ? result + 2 : result; }

    // The root slides up from below the window, then the back key is taken.
    void showUp();
    void hide();
    void onDialogShownUp();
    void showThanksDialog();
    bool isQuestionShown() const;

    // Pressed look while the point is inside and not released, else the rest scale; true for
    // a release inside.
    bool updateButtonState(engine::Sprite* button, const engine::Rect& rect, const engine::Vec2* point, bool isEnd);
    void updateGiveUpButtonState(const engine::Vec2* point, bool isEnd);
    void updateRateButtonState(const engine::Vec2* point, bool isEnd);
    void updateOKButtonState(const engine::Vec2* point, bool isEnd);
    void doNotRateAndContinueNextScene();
    void rateAndShowThanks();
    void continueWithThanks();

    engine::Node* rootNode_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Vec2 rootHiddenPosition_;
    engine::Vec2 rootShownPosition_;
    engine::Size winSize_;
    float panelWidth_ = 0;
    float panelHeight_ = 0;
    engine::Sprite* giveUpButton_ = nullptr;
    engine::Sprite* rateButton_ = nullptr;
    engine::Sprite* okButton_ = nullptr;
    engine::Rect giveUpButtonRect_;
    engine::Rect rateButtonRect_;
    engine::Rect okButtonRect_;
    float buttonScale_ = 1.0f;
    bool isTouchEnabled_ = true;
    bool isThanksDialogShown_ = false;
    bool isBonusOffered_ = false;
    std::vector<engine::Node*> questionNodes_;
    bool isAnswered_ = false;
    engine::Sprite* laserAimCounterIcon_ = nullptr;
    engine::LabelBMFont* laserAimCountLabel_ = nullptr;
    engine::Sprite* thanksBonusIcon_ = nullptr;
    AndroidBackKeyGuard backKeyGuard_;
};
