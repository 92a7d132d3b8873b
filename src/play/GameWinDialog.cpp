/*
 * Builds the win panel and times everything that appears on it. showUp keeps a copy of the win's
 * data, lays out the rows from top to bottom and passes a running time t through the steps that
 * animate. That time then sets when the director reveals Replay, Next and finally close with the
 * back key. The touch handlers and the back key share exitChosen_, so the first exit taken shuts
 * out the others. The director must be set before showUp, which calls it without a check.
 */
#include "src/play/GameWinDialog.h"

#include "src/foundation/SoundManager.h"
#include "src/play/DialogStarSlots.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"
#include "src/widgets/DigitsLabel.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <string>
#include <vector>

namespace {

// Multiplies the rest scale, so a pressed button stands at 0.85 * 0.95 = 0.8075.
constexpr float kPressedFactor = 0.95f;
constexpr float kPopTime = 0.2f;

// A number in a bitmap font; a font that cannot be loaded leaves an empty label.
engine::LabelBMFont* digitsLabel(int number, bool withComma, const std::string& font)
{
    // Callers scale and place the result without a check, hence the fallback to an empty label
    // instead of null.
    DigitsLabel* label = withComma ? DigitsLabel::createWithComma(number, font) : DigitsLabel::create(number, font);
    if (label != nullptr) {
        return label;
    }
    return PlayNodes::label("", font);
}

// The node must already be at scale 0, since the action starts from whatever scale it has.
// EaseBackOut overshoots the target a little before settling on it.
void popIn(engine::Node* node, float delay, float scale)
{
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::EaseBackOut::create(engine::ScaleTo::create(kPopTime, scale))}));
}

} // namespace

GameWinDialog::GameWinDialog()
{
    addTitleBanner();
    addCloseButton();
    // The close button exists from the start but stays hidden until the last timed step of showUp
    // pops it up.
    hideCloseButton();
}

void GameWinDialog::addTitleBanner()
{
    // Made again, the banner takes the old one's place.
    if (topBanner_ != nullptr) {
        topBanner_->removeFromParent();
    }
    const engine::Size& size = panel_->getContentSize();
    topBanner_ = PlayNodes::sprite("LevelDialogTopBanner.png");
    topBanner_->setScale(1.2f);
    topBanner_->setPosition(0.5f * size.width, 0.98f * size.height);
    panel_->addChild(topBanner_);
}

void GameWinDialog::showNextButton()
{
    popInButton(nextButton_);
}

void GameWinDialog::showReplayButton()
{
    popInButton(replayButton_);
}

void GameWinDialog::popInButton(engine::Sprite* button)
{
    // The buttons are null until addButtons has run.
    if (button == nullptr) {
        return;
    }
    button->setVisible(true);
    button->setScale(0.0f);
    popIn(button, 0.0f, kButtonScale);
}

GameWinDialog::~GameWinDialog()
{
    setTouchEnabled(false);
}

void GameWinDialog::setCallbackWhenNextButtonClicked(std::function<void()> callback)
{
    callbackOnClickNextButton_ = std::move(callback);
}

void GameWinDialog::setCallbackWhenReplayButtonClicked(std::function<void()> callback)
{
    callbackOnClickReplayButton_ = std::move(callback);
}

void GameWinDialog::showUp(const GameWinDialogInfo& info)
{
    shown_ = true;
    // The copy matters because the timed steps read info_ long after the caller's reference may
    // have gone.
    info_ = info;
    addLevelNumber();
    // t is in seconds from now. If the stars return 1.0, a record row with a bonus line makes it
    // 1.7 and an unlock 2.2; Replay then appears at 2.2, Next at 2.4 and close at 2.6.
    float t = addStars();
    addScores();
    t = addNewRecordRow(t);
    addButtons();
    showPanel();
    setTouchEnabled(true);
    // An unlock holds the exits back another half second.
    if (info_.laserAimJustUnlocked || info_.vortelWindJustUnlocked) {
        t += 0.5f;
    }
    buttonsTime_ = t;
    director_->runInFuture(
        [this] {
            director_->onGameWinDialogIsShownUp();
            showReplayButton();
        },
        t);
    director_->runInFuture([this] { showNextButton(); }, t + 0.2f);
    director_->runInFuture(
        [this] {
            popUpCloseButton();
            // The close callback is fetched when this step runs, not when showUp is called, so one
            // set in between still counts. The back key is armed only here, and cannot leave the
            // dialog before the close button is up.
            const std::function<void()> close = getCallbackWhenCloseButtonClicked();
            backKeyGuard_.activate([this, close] {
                if (!exitChosen_) {
                    // Set before the call, so a second back press or a touch during the callback
                    // finds the exit already taken.
                    exitChosen_ = true;
                    close();
                }
            });
        },
        t + 0.4f);
}

void GameWinDialog::addLevelNumber()
{
    // A negative index means there is no number to show; index 0 is shown as 1.
    if (info_.levelIndex < 0) {
        return;
    }
    const std::string digits = std::to_string(info_.levelIndex + 1);
    float sum = 0.0f;
    for (char c : digits) {
        sum += digitAdvance(c - '0');
    }
    // One digit stands where two stand, centred on the banner's number slot, not left of it.
    const float k = digits.size() == 1 ? 0.55f : (digits.size() == 2 ? 0.4f : 0.3f);
    const float w = panel_->getContentSize().width;
    // k is the share of the summed advances that lies left of the slot at 0.65 of the width. Level
    // 12 has advances 54 + 60 = 114 and k = 0.4, so x0 is 45.6 left of the slot.
    const float x0 = 0.65f * w - k * sum;
    const float y0 = topBanner_->getPositionY() + 0.07f * w;
    float advanced = 0.0f;
    for (size_t i = 0; i < digits.size(); ++i) {
        // The digit's own advance is added first, and half the running sum is its offset. For
        // level 12 the digits land at x0 + 27 and x0 + 57.
        advanced += digitAdvance(digits[i] - '0');
        engine::LabelBMFont* label = digitsLabel(digits[i] - '0', false, "LevelNumberFont.fnt");
        label->setScale(1.15f);
        // Each further digit sits 5 units lower and is turned 5 degrees more (7, 12, 17), so the
        // number follows a curve.
        label->setPosition(x0 + 0.5f * advanced, y0 - 5.0f * static_cast<float>(i + 1));
        label->setRotation(7.0f + 5.0f * static_cast<float>(i));
        panel_->addChild(label);
    }
}

float GameWinDialog::addStars()
{
    return DialogStarSlots::add(director_, panel_, "YellowStarBottom.png", "YellowStar.png", info_.stars);
}

void GameWinDialog::addScores()
{
    const engine::Size& size = panel_->getContentSize();
    const float x = 0.5f * size.width;
    engine::Sprite* title = PlayNodes::sprite("LevelWinDialogScoreTitle.png");
    const float titleScale = 0.7f;
    // The whole score block hangs from titleY, and a record moves it up to make room below. As
    // shares of the panel height, title, score, best title and best score stand at 0.67, 0.58,
    // 0.49 and 0.44 with a record, and at 0.60, 0.51, 0.42 and 0.37 without.
    const float titleY = (info_.isNewRecord ? 0.67f : 0.60f) * size.height;
    title->setScale(titleScale);
    title->setPosition(x, titleY);
    panel_->addChild(title);
    engine::LabelBMFont* score = digitsLabel(info_.score, true, "YellowFont.fnt");
    score->setPosition(x, titleY - 0.09f * size.height);
    panel_->addChild(score);
    engine::Sprite* bestTitle = PlayNodes::sprite("LevelWinDialogBestScoreTitle.png");
    const float bestTitleY = titleY - 0.18f * size.height;
    bestTitle->setScale(titleScale * 0.5f);
    bestTitle->setPosition(x, bestTitleY);
    panel_->addChild(bestTitle);
    engine::LabelBMFont* best = digitsLabel(info_.bestScore, true, "YellowFont.fnt");
    best->setScale(0.5f);
    best->setPosition(x, bestTitleY - 0.05f * size.height);
    panel_->addChild(best);
}

// Takes the time at which the row may start and returns the time at which the next step may;
// without a bonus line t comes back unchanged.
float GameWinDialog::addNewRecordRow(float t)
{
    if (!info_.isNewRecord) {
        return t;
    }
    const engine::Size& size = panel_->getContentSize();
    const float cx = 0.5f * size.width;
    const bool hasBonusLine = info_.newStars > 0 || info_.bonusVortelWinds >= 1 || info_.bonusLaserAims >= 1;
    const float y1 = (hasBonusLine ? 0.36f : 0.30f) * size.height;
    engine::Sprite* label = PlayNodes::sprite("NewRecordLabel.png");
    label->setPosition(cx, y1);
    panel_->addChild(label);
    // With no line below it, the label simply stands there from the start, with neither pop nor
    // sound.
    if (!hasBonusLine) {
        return t;
    }
    // The label is already a child of the panel while the nodes added below have no parent yet;
    // the loop at the end relies on that difference.
    std::vector<engine::Node*> row = {label};
    engine::Sprite* separator = PlayNodes::sprite("NewRecordSeperator.png");
    separator->setPosition(cx, y1 - 0.05f * size.height);
    row.push_back(separator);
    const float yr = y1 - 0.05f * size.height - 0.06f * size.height;
    engine::Sprite* star = PlayNodes::sprite("YellowStar.png");
    star->setScale(0.5f);
    engine::LabelBMFont* starsLabel = PlayNodes::label("+" + std::to_string(info_.newStars), "YellowFont.fnt");
    starsLabel->setScale(0.7f);
    row.push_back(star);
    row.push_back(starsLabel);
    const bool hasBonus = info_.bonusVortelWinds >= 1 || info_.bonusLaserAims >= 1;
    engine::Vec2 flightStart;
    float flightScale = 1.0f;
    if (hasBonus) {
        // Icon and number stand 55 apart in each pair. With a bonus the two pairs are centred 80
        // left and right of cx; without one the single pair is centred on cx.
        star->setPosition(cx - 107.5f, yr);
        starsLabel->setPosition(cx - 52.5f, yr - 5.0f);
        const bool vortelWind = info_.bonusVortelWinds >= 1;
        engine::Sprite* icon = PlayNodes::sprite(vortelWind ? "VortelWindIcon.png" : "TargetIcon.png");
        icon->setScale(star->getScale());
        icon->setPosition(cx + 52.5f, yr);
        engine::LabelBMFont* bonusLabel = PlayNodes::label(
            "+" + std::to_string(vortelWind ? info_.bonusVortelWinds : info_.bonusLaserAims), "YellowFont.fnt");
        bonusLabel->setScale(starsLabel->getScale());
        bonusLabel->setPosition(cx + 107.5f, yr - 5.0f);
        row.push_back(icon);
        row.push_back(bonusLabel);
        // The icon has no parent yet, so its position is converted through the panel it is about
        // to join. Both flight values must be taken before the loop below sets the icon's scale to
        // 0.
        flightStart = panel_->convertToWorldSpace(icon->getPosition());
        flightScale = icon->getScale() * panelScale_;
    } else {
        star->setPosition(cx - 27.5f, yr);
        starsLabel->setPosition(cx + 27.5f, yr - 5.0f);
    }
    for (engine::Node* node : row) {
        if (node->getParent() == nullptr) {
            panel_->addChild(node);
        }
        // The rest scale has to be read before it is zeroed, as it is the target of the pop.
        const float scale = node->getScale();
        node->setScale(0.0f);
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(t), engine::EaseBackInOut::create(engine::ScaleTo::create(kPopTime, scale))}));
    }
    // Runs 0.2 s after the row starts, just as its pop of kPopTime ends.
    director_->runInFuture(
        [this, flightStart, flightScale] {
            SoundManager::sharedInstance()->playNewRecordSound();
            // The later steps capture these local copies and not this, so they do not touch the
            // dialog when they run a second later.
            VortelGameDirector* director = director_;
            const GameWinDialogInfo info = info_;
            if (info.bonusLaserAims >= 1) {
                director->runInFuture(
                    [director, info, flightStart, flightScale] {
                        director->onGetBonusLaserAimsWhenGameWin(info.bonusLaserAims, flightStart, flightScale);
                    },
                    1.0f);
            } else if (info.bonusVortelWinds >= 1) {
                director->runInFuture(
                    [director, info, flightStart, flightScale] {
                        director->onGetBonusVortelWindsWhenGameWin(info.bonusVortelWinds, flightStart, flightScale);
                    },
                    1.0f);
            }
            // One unlock is announced per dialog, and laser aim goes first if both flags are set.
            if (info.laserAimJustUnlocked) {
                director->onLaserAimIsJustUnlocked();
            } else if (info.vortelWindJustUnlocked) {
                director->onVortelWindIsJustUnlocked();
            }
        },
        t + 0.2f);
    return t + 0.7f;
}

void GameWinDialog::addButtons()
{
    const engine::Size& size = panel_->getContentSize();
    // The pointer to the member lets one loop body build both buttons and store each in its own
    // field.
    struct ButtonLayout {
        engine::Sprite** button;
        const char* frame;
        const char* label;
        float dx;
    };
    const ButtonLayout layouts[2] = {{&replayButton_, "YellowButton.png", "DialogReplayButtonLabel.png", -140.0f},
                                     {&nextButton_, "GreenButton.png", "DialogNextButtonLabel.png", 140.0f}};
    for (const ButtonLayout& layout : layouts) {
        engine::Sprite* button = PlayNodes::sprite(layout.frame);
        engine::Sprite* label = PlayNodes::sprite(layout.label);
        label->setScale(0.8f);
        // A child is placed in the button's own unscaled space, so the label stays centred and
        // shrinks along with a pressed button.
        label->setPosition(button->getContentSize().width / 2.0f, button->getContentSize().height / 2.0f);
        button->addChild(label);
        button->setScale(kButtonScale);
        button->setPosition(0.5f * size.width + layout.dx, 0.12f * size.height);
        // Hidden buttons are skipped by the touch code, so neither can be pressed before its pop
        // begins.
        button->setVisible(false);
        panel_->addChild(button);
        *layout.button = button;
    }
}

void GameWinDialog::updateButtonLooks(const engine::Vec2& point)
{
    for (engine::Sprite* button : {nextButton_, replayButton_}) {
        if (button != nullptr && button->isVisible()) {
            button->setScale(isTouchInPanelChild(point, button) ? kButtonScale * kPressedFactor : kButtonScale);
        }
    }
    // False means the finger is still down; onTouchEnded passes true for the release.
    updateCloseButtonState(&point, false);
}

bool GameWinDialog::onTouchBegan(engine::Touch* touch)
{
    if (!exitChosen_) {
        updateButtonLooks(convertTouchToNodeSpace(touch));
    }
    return true;
}

void GameWinDialog::onTouchMoved(engine::Touch* touch)
{
    if (!exitChosen_) {
        updateButtonLooks(convertTouchToNodeSpace(touch));
    }
}

bool GameWinDialog::clickButton(engine::Sprite* button, const engine::Vec2& point, const CallbackHolder<>& callback)
{
    if (exitChosen_ || button == nullptr || !button->isVisible()) {
        return false;
    }
    // The rest scale comes back even when the release misses the button, which undoes the pressed
    // look after a finger slides off.
    button->setScale(kButtonScale);
    if (!isTouchInPanelChild(point, button)) {
        return false;
    }
    // Set before the callback runs, because the callback leaves the scene and nothing else may
    // start another exit meanwhile.
    exitChosen_ = true;
    SoundManager::sharedInstance()->playMenuClickSound();
    callback();
    return true;
}

void GameWinDialog::onTouchEnded(engine::Touch* touch)
{
    if (exitChosen_) {
        return;
    }
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    // Next is tried first, and once it takes the click the Replay test is not evaluated.
    if (clickButton(nextButton_, point, callbackOnClickNextButton_) ||
        clickButton(replayButton_, point, callbackOnClickReplayButton_)) {
        return;
    }
    // Close does not go through clickButton, so the shared flag is set here, before
    // updateCloseButtonState handles the release.
    if (closeButton_ != nullptr && closeButton_->isVisible() && isTouchInPanelChild(point, closeButton_)) {
        exitChosen_ = true;
    }
    updateCloseButtonState(&point, true);
}

void GameWinDialog::onTouchCancelled(engine::Touch*)
{
    if (closeButton_ != nullptr) {
        closeButton_->setScale(closeButtonScale_);
    }
}
