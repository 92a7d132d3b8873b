/*
 * Decides which tutorial panel is due, builds it, slides it in and out, and reports when it has
 * gone. User data holds the shown flags, so each guide stops being due once it has started. The
 * node tree is built on the first show, hangs under one root node and moves by moving that root
 * alone. Touches and the back key both end in hide, whose delayed step runs the outer callback.
 */
#include "src/play/NewUserGuideManager.h"

#include "src/router/GameManager.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int kMatchThreeGuideLevel = 1;
const char kGuideFont[] = "GreenDigitFont.fnt";

engine::Size winSize()
{
    return engine::Director::sharedDirector()->getWinSize();
}

} // namespace

NewUserGuideManager::NewUserGuideManager(VortelGameDirector* director) : director_(director)
{
}

bool NewUserGuideManager::shouldShowMatch3RuleGuide(int levelIndex) const
{
    return levelIndex == kMatchThreeGuideLevel && !UserDataManager::sharedInstance()->hasShownMatch3ToPopRuleGuide();
}

bool NewUserGuideManager::shouldShowLaserAimGuide() const
{
    UserDataManager* user = UserDataManager::sharedInstance();
    return user->isLaserAimUnlocked() && !user->hasShownLaserAimGuide();
}

bool NewUserGuideManager::shouldShowNewUserGuide(int levelIndex) const
{
    return shouldShowMatch3RuleGuide(levelIndex) || shouldShowLaserAimGuide();
}

void NewUserGuideManager::showCurrentLevelNewUserGuide()
{
    // The order matters when both guides are due: only the match-three one starts, and the laser
    // flag stays unset for a later call.
    if (shouldShowMatch3RuleGuide(GameManager::sharedInstance()->getCurrentLevelIndex())) {
        showMatchThreeToPopGuide();
    } else if (shouldShowLaserAimGuide()) {
        showLaserAimGuide();
    }
}

void NewUserGuideManager::showMatchThreeToPopGuide()
{
    showGuide("Guide01L.png", "Guide01R.png", "Match 3 bubbles of the same color", "to pop.");
    UserDataManager::sharedInstance()->setHasShownMatch3ToPopRuleGuide();
}

void NewUserGuideManager::showLaserAimGuide()
{
    showGuide("Guide02L.png", "Guide02R.png", "Press and hold to aim accurately", "when laser is activated.");
    UserDataManager::sharedInstance()->setHasShownLaserAimGuide();
}

void NewUserGuideManager::showGuide(const char* left, const char* right, const std::string& first,
                                    const std::string& second)
{
    if (rootNode_ == nullptr) {
        // The order is fixed: the root must exist to take children, and the button, pictures and
        // texts all read the panel's scale, size or position.
        createRootNode();
        createPanel();
        createButton();
        createGuideIllustrations(left, right);
        createGuideLabel(first, second);
    }
    showUp();
}

void NewUserGuideManager::createRootNode()
{
    // One full window height below the resting place, so a 480 high window hides the root at y =
    // -480. The resting place is zero, which lets the children use plain window coordinates.
    hiddenPosition_ = engine::Vec2(0.0f, -winSize().height);
    shownPosition_ = engine::Vec2();
    rootNode_ = engine::Node::create();
    rootNode_->setPosition(hiddenPosition_);
    rootNode_->setVisible(false);
    director_->getScene()->addNewUserGuideRootNodeToScene(rootNode_);
}

void NewUserGuideManager::createPanel()
{
    const engine::Size win = winSize();
    panel_ = PlayNodes::sprite("NewUserGuidePanel.png");
    const float width = panel_->getContentSize().width;
    // Fits the panel to 90% of the window width: a 400 wide picture in a 320 wide window gets 288
    // / 400 = 0.72. A picture without width keeps scale 1 to avoid dividing by zero.
    panel_->setScale(width > 0.0f ? 0.9f * win.width / width : 1.0f);
    panel_->setPosition(0.5f * win.width, 0.6f * win.height);
    rootNode_->addChild(panel_);
}

void NewUserGuideManager::createButton()
{
    const float p = panel_->getScale();
    const float panelHeight = panel_->getContentSize().height;
    buttonScale_ = p * 0.9f;
    okButton_ = PlayNodes::sprite("SmallGreenButton.png");
    okButton_->setScale(buttonScale_);
    // Placed by the scaled panel height: 200 high at scale 0.72 puts the button 129.6 below the
    // panel's position.
    okButton_->setPosition(panel_->getPositionX(), panel_->getPositionY() - panelHeight * p * 0.9f);
    engine::Sprite* label = PlayNodes::sprite("OkButtonLabel.png");
    const engine::Size& size = okButton_->getContentSize();
    // The label is a child, so this is the middle of the button in its own unscaled size, and the
    // label shrinks along with a press.
    label->setPosition(0.5f * size.width, 0.5f * size.height);
    label->setScale(0.9f);
    okButton_->addChild(label);
    rootNode_->addChild(okButton_);
}

void NewUserGuideManager::createGuideIllustrations(const char* left, const char* right)
{
    for (const char* name : {left, right}) {
        engine::Sprite* picture = PlayNodes::sprite(name);
        // Both pictures share the panel's lower left corner and inherit its scale.
        picture->setAnchorPoint(engine::Vec2());
        picture->setPosition(0.0f, 0.0f);
        panel_->addChild(picture);
    }
}

void NewUserGuideManager::createGuideLabel(const std::string& first, const std::string& second)
{
    const float p = panel_->getScale();
    const float panelHeight = panel_->getContentSize().height;
    engine::Vec2 position(panel_->getPositionX(), panel_->getPositionY() - panelHeight * p * 0.6f);
    for (const std::string* text : {&first, &second}) {
        if (!text->empty()) {
            engine::LabelBMFont* line = PlayNodes::label(*text, kGuideFont);
            line->setScale(p * 0.6f);
            line->setPosition(position);
            rootNode_->addChild(line);
        }
        // The step is taken for an empty text too, so the second line keeps its place: 0.6 panel
        // heights down for the first, 0.7 for the second, above the button at 0.9.
        position.y -= 0.1f * panelHeight * p;
    }
}

void NewUserGuideManager::showUp()
{
    // Clears a slide still running and starts again from below, so two moves never pull on the
    // root at once.
    rootNode_->stopAllActions();
    rootNode_->setVisible(true);
    rootNode_->setPosition(hiddenPosition_);
    rootNode_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, shownPosition_)));
    shown_ = true;
    // The back key waits until the panel is fully up.
    director_->runInFuture([this] { onGuideShownUp(); }, kSlideTime);
}

void NewUserGuideManager::onGuideShownUp()
{
    backKeyGuard_.activate([this] { hide(); });
}

void NewUserGuideManager::hide()
{
    // Dropped before the slide starts, so the back key can't begin a second hide while the panel
    // is leaving.
    backKeyGuard_.deactivate();
    rootNode_->stopAllActions();
    rootNode_->runAction(engine::EaseBackIn::create(engine::MoveTo::create(kSlideTime, hiddenPosition_)));
    // Waits as long as the slide takes; hiding the root at once would cut the movement off.
    director_->runInFuture(
        [this] {
            // OK pressed during the slide-in lets the guard go up after this hide began.
            backKeyGuard_.deactivate();
            shown_ = false;
            rootNode_->setVisible(false);
            // Comes last, so the callback already finds isShown() false and the root invisible.
            outerCallbackWhenPanelIsHidden_();
        },
        kSlideTime);
}

void NewUserGuideManager::setCallbackWhenPanelIsHidden(std::function<void()> callback)
{
    outerCallbackWhenPanelIsHidden_ = std::move(callback);
}

// Needs a built guide, since okButton_ is used even when point is null. A null point means the
// touch is nowhere, which restores the scale without a click.
void NewUserGuideManager::updateButtonState(const engine::Vec2* point, bool ended)
{
    const bool inside = point != nullptr && okButton_->boundingBox().containsPoint(*point);
    okButton_->setScale(inside && !ended ? buttonScale_ * kPressedFactor : buttonScale_);
    if (inside && ended) {
        SoundManager::sharedInstance()->playMenuClickSound();
        hide();
    }
}

void NewUserGuideManager::onTouchBegan(const engine::Vec2& point)
{
    updateButtonState(&point, false);
}

void NewUserGuideManager::onTouchEnded(const engine::Vec2& point)
{
    updateButtonState(&point, true);
}

void NewUserGuideManager::onTouchCanceled()
{
    updateButtonState(nullptr, true);
}
