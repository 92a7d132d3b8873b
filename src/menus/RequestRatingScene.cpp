/*
 * Asks the player for a rating on a panel that slides in from below, and takes one answer.
 * Declining goes straight on to the next scene. Agreeing opens the store page, slides the panel
 * out, swaps its content for a thank-you with an OK button and slides it in again; OK then
 * continues. Everything on the panel hangs from rootNode_, so one move carries it all, and
 * questionNodes_ lists what has to disappear for the thank-you. isAnswered_ closes the question
 * while touches stay on for the OK button.
 */
#include "src/menus/RequestRatingScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/RequestFeedbackManager.h"
#include "src/gameui/UIBaseScene.h"
#include "src/widgets/SceneHolding.h"

using engine::Sprite;
using engine::Vec2;

namespace {
constexpr float kSlideSeconds = 0.5f;
// Longer than kSlideSeconds, so the panel is out of sight before its content changes.
constexpr float kThanksDelay = 0.8f;
constexpr float kPressedFactor = 0.9f;
constexpr int kDeclined = 0;
constexpr int kRated = 1;

GameManager* game()
{
    return GameManager::sharedInstance();
}
void playClick()
{
    SoundManager::sharedInstance()->playMenuClickSound();
}
} // namespace

engine::Scene* RequestRatingScene::scene()
{
    return sceneHolding<RequestRatingScene>();
}

// The panel has to exist before the texts, stars and buttons, which take their places and scale
// from it. If its frame is missing, those methods return early and the scene has no buttons.
RequestRatingScene::RequestRatingScene()
{
    setTouchEnabled(true);
    game()->loadCommonObjectsTextureToCache();
    winSize_ = engine::Director::sharedDirector()->getWinSize();
    addBackgroundImage();
    createRootNode();
    createPanel();
    createTitle();
    createTexts();
    createStars();
    if (isBonusOffered_)
        createBonusNodes();
    createButtons();
}

RequestRatingScene::~RequestRatingScene()
{
    setTouchEnabled(false);
    game()->purgeCommonObjectsTextureFromCache();
}

void RequestRatingScene::addBackgroundImage()
{
    UIBaseScene::addBackgroundImageTo(this, "background00.png");
}

void RequestRatingScene::createRootNode()
{
    rootNode_ = engine::Node::create();
    addChild(rootNode_, 1);
    rootShownPosition_ = Vec2(0, 0);
    // One window height down puts the whole root below the screen. At the shown position, the
    // origin, root coordinates equal scene coordinates, which is what the touch tests rely on.
    rootHiddenPosition_ = Vec2(0, -winSize_.height);
    rootNode_->setPosition(rootHiddenPosition_);
}

void RequestRatingScene::createPanel()
{
    panel_ = Sprite::createWithSpriteFrameName("DialogPanel.png");
    if (panel_ == nullptr)
        return;
    panel_->setPosition(Vec2(winSize_.width / 2, winSize_.height / 2));
    // Makes the panel 80% of the window width. In a 640 wide window a 256x300 picture gets scale
    // 2, so panelWidth_ is 512 and panelHeight_ 600.
    panel_->setScale(0.8f * winSize_.width / panel_->getContentSize().width);
    rootNode_->addChild(panel_);
    // The other nodes are children of the root, not of the panel, so they need its size on screen
    // rather than its content size.
    panelWidth_ = panel_->getContentSize().width * panel_->getScale();
    panelHeight_ = panel_->getContentSize().height * panel_->getScale();
}

engine::Node* RequestRatingScene::addLabel(const char* text, const char* font, float scale, const Vec2& position)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    if (label == nullptr)
        return nullptr;
    label->setScale(scale);
    label->setPosition(position);
    rootNode_->addChild(label);
    return label;
}

// Accepts null so that callers can pass on the result of addLabel() or addButton() without
// checking it.
void RequestRatingScene::addQuestionNode(engine::Node* node)
{
    if (node != nullptr)
        questionNodes_.push_back(node);
}

void RequestRatingScene::createTitle()
{
    if (panel_ == nullptr)
        return;
    const Vec2 p = panel_->getPosition();
    addQuestionNode(addLabel("Do you love this game?", "GreenDigitFont.fnt", panel_->getScale() * 0.9f,
                             Vec2(p.x, p.y + 0.37f * panelHeight_)));
}

void RequestRatingScene::createTexts()
{
    if (panel_ == nullptr)
        return;
    const Vec2 p = panel_->getPosition();
    const float scale = panel_->getScale() * 0.8f;
    const char* lines[] = {"If you love, would you like", "helping us to leave a", "review?"};
    // On a panel 600 high the three lines sit 150, 96 and 42 above the centre.
    float y = p.y + 0.25f * panelHeight_;
    for (const char* line : lines) {
        addQuestionNode(addLabel(line, "WhiteFont.fnt", scale, Vec2(p.x, y)));
        y -= 0.09f * panelHeight_;
    }
}

void RequestRatingScene::createStars()
{
    if (panel_ == nullptr)
        return;
    const Vec2 p = panel_->getPosition();
    const float pw = panelWidth_;
    const float ph = panelHeight_;
    // The stars form a shallow bowl: on a panel 600 high the middle one lies 60 below the centre,
    // its neighbours 42 and the outer pair 24.
    const Vec2 places[] = {{p.x, p.y - 0.1f * ph},
                           {p.x - 0.15f * pw, p.y - 0.07f * ph},
                           {p.x + 0.15f * pw, p.y - 0.07f * ph},
                           {p.x - 0.3f * pw, p.y - 0.04f * ph},
                           {p.x + 0.3f * pw, p.y - 0.04f * ph}};
    for (const Vec2& place : places) {
        Sprite* star = Sprite::createWithSpriteFrameName("YellowStar.png");
        // A missing frame costs that star and nothing else.
        if (star == nullptr)
            continue;
        star->setScale(panel_->getScale() * 0.7f);
        star->setPosition(place);
        rootNode_->addChild(star);
        addQuestionNode(star);
    }
}

// Needs buttonScale_ to be set, which createButtons() does before its first call; the OK button
// later reuses the same value.
Sprite* RequestRatingScene::addButton(const char* frame, const char* label, const Vec2& position)
{
    Sprite* button = Sprite::createWithSpriteFrameName(frame);
    if (button == nullptr)
        return nullptr;
    button->setScale(buttonScale_);
    button->setPosition(position);
    if (Sprite* text = Sprite::createWithSpriteFrameName(label)) {
        text->setScale(1.1f);
        const engine::Size size = button->getContentSize();
        text->setPosition(Vec2(size.width / 2, size.height / 2));
        button->addChild(text);
    }
    rootNode_->addChild(button);
    return button;
}

void RequestRatingScene::createButtons()
{
    if (panel_ == nullptr)
        return;
    buttonScale_ = panel_->getScale() * 0.85f;
    const Vec2 p = panel_->getPosition();
    const float y = p.y - 0.38f * panelHeight_;
    giveUpButton_ = addButton("YellowButton.png", "YellowButtonNoLabel.png", Vec2(p.x - 0.25f * panelWidth_, y));
    rateButton_ = addButton("GreenButton.png", "GreenButtonSureLabel.png", Vec2(p.x + 0.25f * panelWidth_, y));
    // The box is taken once at the rest scale, so the hit area does not shrink along with a
    // pressed button.
    if (giveUpButton_ != nullptr)
        giveUpButtonRect_ = giveUpButton_->boundingBox();
    if (rateButton_ != nullptr)
        rateButtonRect_ = rateButton_->boundingBox();
    addQuestionNode(giveUpButton_);
    addQuestionNode(rateButton_);
}

// These labels stay out of questionNodes_, since they belong to the second panel and must not be
// hidden with the question.
void RequestRatingScene::createThanksTitleAndTexts()
{
    if (panel_ == nullptr)
        return;
    const Vec2 p = panel_->getPosition();
    addLabel("Thanks!", "GreenDigitFont.fnt", panel_->getScale() * 0.9f, Vec2(p.x, p.y + 0.37f * panelHeight_));
    addLabel("This is greatly appreciated!", "WhiteFont.fnt", panel_->getScale() * 0.8f,
             Vec2(p.x, p.y + 0.25f * panelHeight_));
}

void RequestRatingScene::createOKButton()
{
    if (panel_ == nullptr)
        return;
    const Vec2 p = panel_->getPosition();
    okButton_ = addButton("GreenButton.png", "OkButtonLabel.png", Vec2(p.x, p.y - 0.38f * panelHeight_));
    if (okButton_ != nullptr)
        okButtonRect_ = okButton_->boundingBox();
}

// --- showing and hiding

void RequestRatingScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    showUp();
}

// Serves both the question and the thank-you, so it puts the root back at the hidden place before
// sliding it in.
void RequestRatingScene::showUp()
{
    rootNode_->setVisible(true);
    rootNode_->setPosition(rootHiddenPosition_);
    rootNode_->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, rootShownPosition_)),
         engine::CallFunc::create([this] { onDialogShownUp(); })}));
}

void RequestRatingScene::hide()
{
    rootNode_->runAction(engine::EaseBackIn::create(engine::MoveTo::create(kSlideSeconds, rootHiddenPosition_)));
}

// Called at the end of the slide-in, so the back key gets its action once the panel has arrived.
void RequestRatingScene::onDialogShownUp()
{
    // After the thanks panel slides in the guard keeps the entry it has.
    backKeyGuard_.activate([this] {
        // The back key gives the same answer as the give-up button.
        doNotRateAndContinueNextScene();
        backKeyGuard_.deactivate();
    });
}

// Keeps the panel and root and changes just what lies on them. The question's nodes are hidden
// rather than removed, so the pointers to its buttons stay usable.
void RequestRatingScene::showThanksDialog()
{
    for (engine::Node* node : questionNodes_)
        node->setVisible(false);
    createThanksTitleAndTexts();
    createOKButton();
    showUp();
    isThanksDialogShown_ = true;
}

// The question takes one answer: after Sure its buttons stay on screen while they slide away.
bool RequestRatingScene::isQuestionShown() const
{
    return !isAnswered_ && giveUpButton_ != nullptr && giveUpButton_->isVisible();
}

// --- touches

bool RequestRatingScene::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return false;
    const Vec2 p = convertTouchToNodeSpace(touch);
    updateGiveUpButtonState(&p, false);
    updateRateButtonState(&p, false);
    updateOKButtonState(&p, false);
    return true;
}

// The pressed look from the start of the touch stays until it ends or is cancelled; where the
// finger lifts decides the click.
void RequestRatingScene::onTouchMoved(engine::Touch*)
{
}

void RequestRatingScene::onTouchEnded(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return;
    const Vec2 p = convertTouchToNodeSpace(touch);
    // The first accepted answer sets isAnswered_, so the rate button's check that follows in the
    // same touch finds the question closed.
    updateGiveUpButtonState(&p, true);
    updateRateButtonState(&p, true);
    updateOKButtonState(&p, true);
}

void RequestRatingScene::onTouchCancelled(engine::Touch*)
{
    if (!isTouchEnabled_)
        return;
    // A null point lies in no button, so each one returns to its rest scale and nothing is
    // clicked.
    updateGiveUpButtonState(nullptr, false);
    updateRateButtonState(nullptr, false);
    updateOKButtonState(nullptr, false);
}

bool RequestRatingScene::updateButtonState(Sprite* button, const engine::Rect& rect, const Vec2* point, bool isEnd)
{
    const bool inside = point != nullptr && rect.containsPoint(*point);
    // Shrinks the button only while a touch is down inside it; a release restores it whether or
    // not it counts as a click.
    button->setScale(inside && !isEnd ? buttonScale_ * kPressedFactor : buttonScale_);
    return inside && isEnd;
}

void RequestRatingScene::updateGiveUpButtonState(const Vec2* point, bool isEnd)
{
    if (isQuestionShown() && updateButtonState(giveUpButton_, giveUpButtonRect_, point, isEnd))
        doNotRateAndContinueNextScene();
}

void RequestRatingScene::updateRateButtonState(const Vec2* point, bool isEnd)
{
    if (isQuestionShown() && rateButton_ != nullptr && updateButtonState(rateButton_, rateButtonRect_, point, isEnd))
        rateAndShowThanks();
}

void RequestRatingScene::updateOKButtonState(const Vec2* point, bool isEnd)
{
    // okButton_ is null until the thanks panel is built, which keeps this branch idle during the
    // question.
    if (okButton_ != nullptr && okButton_->isVisible() && updateButtonState(okButton_, okButtonRect_, point, isEnd))
        continueWithThanks();
}

// --- the answers

void RequestRatingScene::doNotRateAndContinueNextScene()
{
    playClick();
    // The scene is about to be left, so unlike after a rating no further touch is wanted.
    isTouchEnabled_ = false;
    isAnswered_ = true;
    UserDataManager::sharedInstance()->saveRequestUserRatingTime();
    game()->continueNextScene();
    StatisticsManager::sharedInstance()->onRequestRatingFinished(ratingResult(kDeclined));
}

void RequestRatingScene::rateAndShowThanks()
{
    playClick();
    // Touches stay enabled for the OK button to come, so this flag is what stops the question's
    // buttons from answering again while they slide away.
    isAnswered_ = true;
    RequestFeedbackManager::requestAppStoreRating();
    UserDataManager::sharedInstance()->saveUserRatedVersionString();
    hide();
    // The slide-out takes 0.5 s and the thanks follow after 0.8 s, leaving the panel off screen
    // for 0.3 s.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kThanksDelay), engine::CallFunc::create([this] { showThanksDialog(); })}));
    StatisticsManager::sharedInstance()->onRequestRatingFinished(ratingResult(kRated));
}

// Reports no rating result, because rateAndShowThanks() has already sent it.
void RequestRatingScene::continueWithThanks()
{
    playClick();
    isTouchEnabled_ = false;
    game()->continueNextScene();
}
