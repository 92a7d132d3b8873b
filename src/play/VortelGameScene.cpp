/*
 * Builds the play scene's node tree in the constructor, then passes frames and allowed touches to
 * the director it owns. Order matters there: atlases are cached before sprites are made, nodes and
 * masks exist before the director is initialized, and the wall heights must be stored before
 * addWalls() reads them. What hangs under rootNode_ moves with the hit shake; the background,
 * scraps, guide and dialogs hang from the layer and do not. Masks and dialogs share dialogNode_,
 * where the z order decides what gets dimmed.
 */
#include "src/play/VortelGameScene.h"

#include "src/router/GameManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"
#include "src/widgets/SceneHolding.h"
#include "src/widgets/TextureExt.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kBatchCapacity = 1024;
constexpr float kMaskOpacity = 125.0f;
constexpr float kMaskFadeTime = 0.2f;
constexpr float kMaskFadeTimeWhenHitWall = 1.5f;

// A batch node draws its children from one texture, so sprites added to these batches must come
// from this atlas.
engine::SpriteBatchNode* createPlayAtlasBatch()
{
    return engine::SpriteBatchNode::createWithTexture(TextureExt::create("GameScene", true, ".webp"), kBatchCapacity);
}

engine::Size winSize()
{
    return engine::Director::sharedDirector()->getWinSize();
}

float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}

} // namespace

engine::Scene* VortelGameScene::scene()
{
    engine::Scene* scene = sceneHolding<VortelGameScene>();
    // The unchecked cast relies on sceneHolding() making the play layer the scene's first child.
    const auto* layer = static_cast<const VortelGameScene*>(scene->getChildren().front());
    // The router takes the player elsewhere; the autoreleased scene goes with this frame.
    return layer->getDirector()->isLevelPlayable() ? scene : nullptr;
}

std::string VortelGameScene::backgroundFileName(int gameMode, int levelIndex)
{
    if (gameMode != GameManager::GameModeClassic) {
        return "background100.png";
    }
    // Eleven levels share a picture and the set repeats after 121: index 0 to 10 gives 1
    // (background01.png), 99 gives 10 (background10.png), 121 gives 1 again.
    const int n = (levelIndex / 11) % 11 + 1;
    return (n <= 9 ? "background0" : "background") + std::to_string(n) + ".png";
}

std::vector<std::string> VortelGameScene::pictureFiles()
{
    const GameManager* game = GameManager::sharedInstance();
    std::vector<std::string> files = {backgroundFileName(game->getGameMode(), game->getCurrentLevelIndex()),
                                      "GameWall.png", "LaserBeam.png", "MainFont.fnt", "YellowFont.fnt"};
    // An endless game builds its dialogs' price and title labels with the scene.
    if (game->getGameMode() == GameManager::GameModeEndless) {
        files.push_back("GreenDigitFont.fnt");
        files.push_back("SpecialOfferPrice.fnt");
    }
    return files;
}

// The director receives this layer while the node pointers are still null, so initialize() waits
// until nodes, masks and indicator are made.
VortelGameScene::VortelGameScene()
{
    GameManager* game = GameManager::sharedInstance();
    game->loadGameSceneTextureToCache();
    game->loadCommonObjectsTextureToCache();
    director_ = std::make_unique<VortelGameDirector>(this);
    addBackgroundImage();
    createNodes();
    createBlackMask();
    createWaitingIndicator();
    director_->initialize();
    if (director_->shouldShowNewUserGuideInCurrentLevel()) {
        game->loadNewUserGuideTextureToCache();
    }
    addWalls();
    director_->initializeGameRoom();
    // An unplayable level gets no start, touches or ticks, and scene() returns null on the same
    // flag. The destructor still purges the textures loaded above.
    if (!director_->isLevelPlayable()) {
        return;
    }
    director_->startGame();
    setTouchEnabled(true);
    schedule([this](float dt) { tick(dt); }, "VortelGameScene::tick");
}

// The director goes first, while the layer and nodes it was built to work with are still alive.
// The guide atlas is purged even if this level never loaded it.
VortelGameScene::~VortelGameScene()
{
    director_.reset();
    setTouchEnabled(false);
    GameManager* game = GameManager::sharedInstance();
    game->purgeCommonObjectsTextureFromCache();
    game->purgeGameSceneTextureFromCache();
    game->purgeNewUserGuideTextureFromCache();
}

// Stretches each axis on its own to fill the window: a picture 320 wide in a 640 wide window gets
// scale x 2. It shares z 0 with rootNode_ and stays beneath it because it is added first.
void VortelGameScene::addBackgroundImage()
{
    GameManager* game = GameManager::sharedInstance();
    engine::Sprite* background =
        PlayNodes::spriteWithFile(backgroundFileName(game->getGameMode(), game->getCurrentLevelIndex()));
    const engine::Size win = winSize();
    const engine::Size& size = background->getContentSize();
    if (size.width > 0.0f && size.width != win.width) {
        background->setScaleX(win.width / size.width);
    }
    if (size.height > 0.0f && size.height != win.height) {
        background->setScaleY(win.height / size.height);
    }
    background->setPosition(win.width / 2.0f, win.height / 2.0f);
    addChild(background, 0);
}

// The root comes first because the game, particles and UI nodes attach to it. From back to front
// the layer holds root 0, scraps 2, guide 3, dialogs 4; the root holds game 0, UI 3, particles 4.
void VortelGameScene::createNodes()
{
    createRootNode();
    createGameNode();
    createChocolateScrapsNode();
    createParticlesNode();
    createUINode();
    createGuideNode();
    createDialogNode();
}

void VortelGameScene::createRootNode()
{
    rootNode_ = engine::Node::create();
    addChild(rootNode_, 0);
}

void VortelGameScene::createGameNode()
{
    gameNode_ = createPlayAtlasBatch();
    rootNode_->addChild(gameNode_, 0);
}

void VortelGameScene::createChocolateScrapsNode()
{
    scrapsNode_ = createPlayAtlasBatch();
    addChild(scrapsNode_, 2);
}

void VortelGameScene::createParticlesNode()
{
    particlesNode_ = createPlayAtlasBatch();
    // The blend function applies to the whole batch, so particles need their own. These factors
    // add light to what lies below instead of covering it.
    particlesNode_->setBlendFunc({engine::BlendFunc::DST_ALPHA, engine::BlendFunc::ONE});
    rootNode_->addChild(particlesNode_, 4);
}

void VortelGameScene::createUINode()
{
    uiNode_ = engine::Node::create();
    rootNode_->addChild(uiNode_, 3);
}

void VortelGameScene::createGuideNode()
{
    guideNode_ = engine::Node::create();
    addChild(guideNode_, 3);
}

void VortelGameScene::createDialogNode()
{
    dialogNode_ = engine::Node::create();
    addChild(dialogNode_, 4);
}

// Makes five moves whatever n is; n sets their pace, so 10 gives 0.5 s each and 2.5 s in all, and
// values below 1 count as 1. With a as the scaled amount, the layer visits (a/2, a/2), (-a/2,
// -a/2), (-a/2, a/2) and (a/2, -a/2). The end position is read at this call, so make it while the
// layer is at rest.
engine::ActionInterval* VortelGameScene::getSceneQuakeAction(int n, float amount) const
{
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    const float step = 5.0f / static_cast<float>(std::max(n, 1));
    const float a = amount * s;
    return engine::Sequence::create(
        {engine::MoveBy::create(step, engine::Vec2(0.5f * a, 0.5f * a)),
         engine::MoveBy::create(step, engine::Vec2(-a, -a)), engine::MoveBy::create(step, engine::Vec2(0.0f, a)),
         engine::MoveBy::create(step, engine::Vec2(a, -a)), engine::MoveTo::create(step, getPosition())});
}

// The first mask lies under the dialogs at z 1, the second above them, so it can dim an open
// dialog too. The extra scale pushes the edges past the window: a 64 wide frame in a 640 wide
// window gets 10.5, or 672, which is 16 over on each side.
void VortelGameScene::createBlackMask()
{
    const engine::Size win = winSize();
    blackMask_ = PlayNodes::sprite("BlackMask.png");
    blackMask2_ = PlayNodes::sprite("BlackMask.png");
    const engine::Size& frame = blackMask_->getContentSize();
    const float w = frame.width > 0.0f ? frame.width : 1.0f;
    const float h = frame.height > 0.0f ? frame.height : 1.0f;
    blackMask_->setScale(win.width / w + 0.5f, win.height / h + 0.1f);
    blackMask2_->setScale(win.width / w + 0.1f, win.height / h + 0.1f);
    for (engine::Sprite* mask : {blackMask_, blackMask2_}) {
        mask->setPosition(win.width / 2.0f, win.height / 2.0f);
        mask->setVisible(false);
    }
    dialogNode_->addChild(blackMask_, 0);
    dialogNode_->addChild(blackMask2_, 2);
}

void VortelGameScene::createWaitingIndicator()
{
    const engine::Size win = winSize();
    waitingIndicator_ = PlayNodes::sprite("OrangeBall.png");
    waitingIndicator_->setScale(uiScale() * 0.5f);
    waitingIndicator_->setPosition(win.width / 2.0f, win.height / 2.0f);
    waitingIndicator_->setVisible(false);
    dialogNode_->addChild(waitingIndicator_, 3);
}

// Reads the stored heights once, so a later change does not resize the walls. The anchors pin each
// wall to its window edge and scaling grows it inwards: height 100 with a 50 high image gives
// scale y 2.
void VortelGameScene::addWalls()
{
    const engine::Size win = winSize();
    roomBottomCenter_ = engine::Vec2(win.width / 2.0f, bottomWallHeight_);
    engine::Sprite* top = PlayNodes::spriteWithFile("GameWall.png");
    engine::Sprite* bottom = PlayNodes::spriteWithFile("GameWall.png");
    const engine::Size& image = top->getContentSize();
    const float w = image.width > 0.0f ? image.width : 1.0f;
    const float h = image.height > 0.0f ? image.height : 1.0f;
    top->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    top->setScale(win.width / w, topWallHeight_ / h);
    top->setPosition(win.width / 2.0f, win.height);
    bottom->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    bottom->setScale(win.width / w, bottomWallHeight_ / h);
    bottom->setPosition(win.width / 2.0f, 0.0f);
    for (engine::Sprite* wall : {top, bottom}) {
        wall->setOpacity(255);
        uiNode_->addChild(wall, 0);
    }
}

// The director runs first, so a shake it starts in this tick already shows in the same frame.
void VortelGameScene::tick(float dt)
{
    director_->tick(dt);
    tickQuakingWhenHitWallOrShooter(dt);
}

// The point is converted to the layer's space, which the shake of rootNode_ does not move.
// touchAllowed_ is read again at the later stages, so after disableTouch() a touch already begun
// sends the director nothing until touches are allowed again.
bool VortelGameScene::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr || !touchAllowed_) {
        return false;
    }
    director_->onTouchBegan(convertTouchToNodeSpace(touch));
    return true;
}

void VortelGameScene::onTouchMoved(engine::Touch* touch)
{
    if (touchAllowed_) {
        director_->onTouchMoved(convertTouchToNodeSpace(touch));
    }
}

void VortelGameScene::onTouchEnded(engine::Touch* touch)
{
    if (touchAllowed_) {
        director_->onTouchEnded(convertTouchToNodeSpace(touch));
    }
}

void VortelGameScene::onTouchCancelled(engine::Touch*)
{
    if (touchAllowed_) {
        director_->onTouchCanceled();
    }
}

// z 1 puts a node between the two black masks; 2 ties with the second mask, and a node added after
// that mask is drawn over it.
void VortelGameScene::addToDialogNode(engine::Node* node, int zOrder)
{
    dialogNode_->addChild(node, zOrder);
}

void VortelGameScene::addGameWinDialogToScene(engine::Node* node)
{
    addToDialogNode(node, 1);
}
void VortelGameScene::addGameFailDialogToScene(engine::Node* node)
{
    addToDialogNode(node, 1);
}
void VortelGameScene::addGameStoreDialogToScene(engine::Node* node)
{
    addToDialogNode(node, 1);
}
void VortelGameScene::addSalesPromotionDialogToScene(engine::Node* node)
{
    addToDialogNode(node, 1);
}
void VortelGameScene::addPauseDialogToScene(engine::Node* node)
{
    addToDialogNode(node, 1);
}
void VortelGameScene::addSlideInMessageBarToScene(engine::Node* sprite)
{
    addToDialogNode(sprite, 1);
}
void VortelGameScene::addNewUserGuideRootNodeToScene(engine::Node* node)
{
    addToDialogNode(node, 1);
}
void VortelGameScene::addFlyIconToScene(engine::Node* sprite)
{
    addToDialogNode(sprite, 2);
}
void VortelGameScene::addCheerUpTextSpriteToScene(engine::Node* sprite)
{
    addChild(sprite, 3);
}
void VortelGameScene::addLevelStartLabelToScene(engine::Node* sprite)
{
    addChild(sprite, 2);
}
void VortelGameScene::addChocolateScrapToScene(engine::Node* sprite)
{
    scrapsNode_->addChild(sprite, 0);
}
void VortelGameScene::addExpandChocolateScrapToScene(engine::Node* sprite)
{
    scrapsNode_->addChild(sprite, 0);
}

void VortelGameScene::setTopAndBottomWallsHeight(float top, float bottom)
{
    topWallHeight_ = top;
    bottomWallHeight_ = bottom;
}

// A running fade is stopped so two actions don't fight over the opacity. The new one starts from 0
// even if the mask was partly shown.
void VortelGameScene::fadeInMask(engine::Sprite* mask, float duration)
{
    mask->stopAllActions();
    mask->setVisible(true);
    mask->setOpacity(0);
    mask->runAction(engine::FadeTo::create(duration, kMaskOpacity));
}

// Starts from the present opacity, so an unfinished fade-in turns back without a jump. The mask
// stays visible at opacity 0 afterwards.
void VortelGameScene::fadeOutMask(engine::Sprite* mask)
{
    mask->stopAllActions();
    mask->runAction(engine::FadeTo::create(kMaskFadeTime, 0.0f));
}

void VortelGameScene::fadeInBlackMask()
{
    fadeInMask(blackMask_, kMaskFadeTime);
}
// Uses the same mask as fadeInBlackMask(), so fadeOutBlackMask() clears either.
void VortelGameScene::fadeInBlackMaskWhenHitWallOrShooter()
{
    fadeInMask(blackMask_, kMaskFadeTimeWhenHitWall);
}
void VortelGameScene::fadeOutBlackMask()
{
    fadeOutMask(blackMask_);
}
void VortelGameScene::fadeInBlackMask2()
{
    fadeInMask(blackMask2_, kMaskFadeTime);
}
void VortelGameScene::fadeOutBlackMask2()
{
    fadeOutMask(blackMask2_);
}

// Stopping first keeps repeated calls from stacking rotations.
void VortelGameScene::showWaitingIndicator()
{
    waitingIndicator_->stopAllActions();
    waitingIndicator_->setVisible(true);
    waitingIndicator_->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
}

void VortelGameScene::hideWaitingIndicator()
{
    waitingIndicator_->stopAllActions();
    waitingIndicator_->setVisible(false);
}

void VortelGameScene::quakeWhenPlateBallHitWall()
{
    quaking_ = true;
    quakeTime_ = 0.0f;
}

void VortelGameScene::tickQuakingWhenHitWallOrShooter(float dt)
{
    if (!quaking_) {
        return;
    }
    quakeTime_ += dt;
    const float sine = std::sin(200.0f * quakeTime_);
    // The shake dies down with time: 6 scaled units at 0 s, 1.5 at 1 s, 0.375 at 3 s.
    const float amplitude = 6.0f * uiScale() / ((quakeTime_ + 1.0f) * (quakeTime_ + 1.0f));
    // A negative product means the sine changed sign since the last tick. Each axis then flips its
    // own sign half the time, which cancels the change and keeps the node on the same side of that
    // axis, so the path looks irregular.
    if (lastQuakeSine_ * sine < 0.0f) {
        if (engine::Random::systemRandom() % 2 != 0) {
            quakeSignX_ = -quakeSignX_;
        }
        if (engine::Random::systemRandom() % 2 != 0) {
            quakeSignY_ = -quakeSignY_;
        }
    }
    lastQuakeSine_ = sine;
    rootNode_->setPosition(sine * amplitude * static_cast<float>(quakeSignX_),
                           sine * amplitude * static_cast<float>(quakeSignY_));
    // The amplitude has not reached 0 by the end, so the node is put back exactly.
    if (quakeTime_ >= quakeDuration_) {
        quaking_ = false;
        rootNode_->setPosition(0.0f, 0.0f);
    }
}
