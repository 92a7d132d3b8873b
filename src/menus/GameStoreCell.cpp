/*
 * Builds one store row and handles its presses. The constructor looks up the pack's counts, lays
 * the bar, adds the rate or video button where the row calls for one, and then places the goods.
 * Each picture and label goes through keep, which makes it a child and records it, so that update
 * can shift the whole row when it is pressed or released. A click first releases the row and then
 * hands it to the scene. Sprites that are needed later are also retained in members until the
 * destructor.
 */
#include "src/menus/GameStoreCell.h"

#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/router/GameServices.h"
#include "src/foundation/LocalizationManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/menus/GameStoreScene.h"
#include "src/gameui/UIBaseScene.h"
#include "src/widgets/SpriteEx.h"

#include <string>

using engine::Sprite;
using engine::Vec2;

namespace {
// The pack's counts ("x12") in the yellow font, which is drawn larger than the rows were laid
// out for: scaled down so a count fits its row beside the icon.
constexpr const char* kCountFont = "YellowFont.fnt";
constexpr float kCountScale = 0.45f;
constexpr float kRowHeight = 104;
constexpr float kBarMargin = 30;
// Added to each node on a press and subtracted on release.
const Vec2 kPressOffset(2, -2);

GameManager* game()
{
    return GameManager::sharedInstance();
}
// The localization manager builds the full frame name from the prefix and the extension.
std::string localized(const char* prefix)
{
    return LocalizationManager::sharedInstance()->getLocalizedFileName(prefix, ".png");
}
} // namespace

GameStoreCell* GameStoreCell::createEmptyCell(GameStoreScene* scene, int index)
{
    return make(scene, index, GameStoreCellTypeEmpty);
}

GameStoreCell* GameStoreCell::createNormalCell(GameStoreScene* scene, int index)
{
    return make(scene, index, GameStoreCellTypeNormal);
}

GameStoreCell* GameStoreCell::createVideoAdsCell(GameStoreScene* scene, int index)
{
    return make(scene, index, GameStoreCellTypeVideoAds);
}

GameStoreCell* GameStoreCell::make(GameStoreScene* scene, int index, GameStoreCellType type)
{
    GameStoreCell* cell = new GameStoreCell(scene, index, type);
    cell->autorelease();
    return cell;
}

GameStoreCell::GameStoreCell(GameStoreScene* scene, int index, GameStoreCellType type)
    : cellType_(type), scene_(scene), index_(index)
{
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    setContentSize(engine::Size(width, kRowHeight));
    // A spacer has a size but no nodes, and being disabled it ignores touches and clicks.
    if (type == GameStoreCellTypeEmpty) {
        isDisabled_ = true;
        return;
    }
    int coins = 0;
    int fireBalls = 0;
    int bumpers = 0;
    game()->getGameStoreBubblesPackInfo(index, coins, fireBalls, bumpers);
    // The offer replaces only the coin count; fire balls and bumpers stay as the pack info gave
    // them.
    const bool rateRow = type == GameStoreCellTypeNormal && shouldShowRateButton();
    if (rateRow)
        coins = game()->getFreeCoinsCountWhenUserRated();
    else if (type == GameStoreCellTypeVideoAds)
        coins = game()->getFreeCoinsCountWhenUserWatchedAdsVideo();

    // The bar comes first: the button position needs the right cap's size, the button helpers hide
    // the cart, and addGoods measures the left cap.
    addBar(width);
    const engine::Size right = rightCap_->getContentSize();
    // With a width of 640 and a right cap of 100 by 104, the button is centred at (480, 54).
    const Vec2 button(width - 2 * kBarMargin - right.width, right.height / 2 + 2);
    if (rateRow)
        addRateButton(button);
    else if (type == GameStoreCellTypeVideoAds)
        addVideoButton(button);
    addGoods(coins, fireBalls, bumpers, width);
}

GameStoreCell::~GameStoreCell()
{
    // Only the retained sprites are listed. The glow, the goods and the labels are held just as
    // children of the row.
    for (Sprite** sprite : {&leftCap_, &middle_, &rightCap_, &cart_, &rateButton_, &rateLabel_, &videoButton_,
                            &videoButtonDisabled_, &watchVideoLabel_, &rateFreeLabel_, &videoFreeLabel_})
        UIBaseScene::deleteSprite(*sprite);
}

// Nodes added to the row by other means would stay put when it is pressed, since update walks only
// nodes_.
engine::Node* GameStoreCell::keep(engine::Node* node)
{
    if (node == nullptr)
        return nullptr;
    addChild(node);
    nodes_.push_back(node);
    return node;
}

// The result is never null, as an unknown frame gives an empty sprite. When a member's address is
// passed, the sprite gets an extra reference, which the destructor releases.
Sprite* GameStoreCell::keepFrame(const char* frame, const Vec2& at, float scale, Sprite** retained)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr)
        sprite = Sprite::create();
    sprite->setPosition(at);
    sprite->setScale(scale);
    keep(sprite);
    if (retained != nullptr) {
        sprite->retain();
        *retained = sprite;
    }
    return sprite;
}

void GameStoreCell::addBar(float width)
{
    auto picture = [](const char* baseName) {
        Sprite* sprite = SpriteEx::create(baseName, true, ".png");
        return sprite != nullptr ? sprite : Sprite::create();
    };
    leftCap_ = picture("level_cell_left-hd");
    rightCap_ = picture("level_cell_right-hd");
    middle_ = picture("level_cell_c-hd");
    Sprite* glow = picture("level_cell_glow-hd");
    for (Sprite* sprite : {leftCap_, rightCap_, middle_})
        sprite->retain();
    const engine::Size left = leftCap_->getContentSize();
    const engine::Size right = rightCap_->getContentSize();
    leftCap_->setAnchorPoint(Vec2(0, 0));
    leftCap_->setPosition(Vec2(kBarMargin, 0));
    rightCap_->setAnchorPoint(Vec2(1, 0));
    rightCap_->setPosition(Vec2(width - kBarMargin, 0));
    middle_->setAnchorPoint(Vec2(0.5f, 0));
    middle_->setPosition(Vec2(width / 2, 0));
    const float middleWidth = middle_->getContentSize().width;
    // The middle piece stretches over the gap between the caps: 640 wide with 50-point caps leaves
    // 480, so a 10-point picture is scaled by 48. An empty fallback sprite has no width, and the
    // check avoids dividing by it.
    if (middleWidth > 0)
        middle_->setScaleX((width - 2 * kBarMargin - left.width - right.width) / middleWidth);
    // Anchored at its top edge, the glow hangs from the top of the middle piece and spans the bar
    // between both margins.
    glow->setAnchorPoint(Vec2(0.5f, 1));
    glow->setPosition(Vec2(width / 2, middle_->getContentSize().height));
    if (glow->getContentSize().width > 0)
        glow->setScaleX((width - 2 * kBarMargin) / glow->getContentSize().width);
    for (Sprite* sprite : {leftCap_, rightCap_, middle_, glow})
        keep(sprite);
    keepFrame("store_shop_cart.png", Vec2(width - kBarMargin - right.width - 3, right.height / 2 + 2), 1.0f, &cart_);
}

void GameStoreCell::addRateButton(const Vec2& at)
{
    // The button takes the cart's place. The cart is hidden, not removed, so
    // hideRatingForFreeCoinsButtonAndLabels can bring it back.
    cart_->setVisible(false);
    keepFrame("store_shop_rate_button.png", at, 0.8f, &rateButton_);
    keepFrame(localized("store_rate_label_").c_str(), at, 0.8f, &rateLabel_);
    keepFrame(localized("store_free_label_").c_str(), at - Vec2(110, 0), 0.8f, &rateFreeLabel_);
}

void GameStoreCell::addVideoButton(const Vec2& at)
{
    cart_->setVisible(false);
    keepFrame("store_shop_rate_button.png", at, 0.8f, &videoButton_);
    // Both button pictures lie on the same spot, and updateAdsVideoButtonState chooses which one
    // shows.
    keepFrame("store_shop_rate_button_disable.png", at, 0.8f, &videoButtonDisabled_)->setVisible(false);
    keepFrame(localized("store_watchvideo_label_").c_str(), at, 0.72f, &watchVideoLabel_);
    keepFrame(localized("store_free_label_").c_str(), at - Vec2(110, 0), 0.8f, &videoFreeLabel_);
    // Needs both buttons and the free label to exist, so it comes last.
    updateAdsVideoButtonState();
}

void GameStoreCell::addGoods(int coins, int fireBalls, int bumpers, float width)
{
    const engine::Size left = leftCap_->getContentSize();
    const float titleY = left.height / 2 + 20;
    const float countY = titleY - 30;
    // Left edge of the first column; the others follow at steps of 126. With a 50-point left cap
    // the columns stand at 94, 220 and 346, or 40 further right on a large screen.
    const float x1 = left.width + 44 + (ScreenAdapter::sharedInstance()->isLargeScreen() ? 40 : 0);
    const float mx = width / 2;
    const float midY = left.height / 2;
    // Each comparison counts as 0 or 1. A pack of 500 coins and nothing else gives 1 and gets the
    // large centred layout; two or more kinds use the columns.
    const int kinds = (coins > 0) + (fireBalls > 0) + (bumpers > 0);
    const bool single = kinds == 1;
    const LocalizationManager* texts = LocalizationManager::sharedInstance();
    // The anchor is set after the position, so the given point is where that part of the picture
    // lands: (1, 0.5) puts the middle of its right edge there.
    auto place = [this](const char* frame, const Vec2& anchor, const Vec2& at) {
        Sprite* sprite = keepFrame(frame, at, 1.0f);
        sprite->setAnchorPoint(anchor);
        return sprite;
    };
    if (coins > 0) {
        coinPoint_ = single ? Vec2(mx - 80, midY) : Vec2(x1, countY);
        // A pack of coins alone shows pile 2 up to index 2 and pile 3 from index 3; a mixed pack
        // shows pile 1.
        place(single ? (index_ > 2 ? "store_coin_pile3.png" : "store_coin_pile2.png") : "store_coin_pile1.png",
              single ? Vec2(1, 0.5f) : Vec2(0.9f, 0.3f), coinPoint_);
        // Only the coin label is remembered, because its text can change after the row is built.
        coinCountLabel_ =
            addTitleAndCount(texts->getStoreCoinsTitleFileName(), coins, single ? mx : x1, titleY, countY, single);
    }
    if (fireBalls > 0) {
        // The column is fixed: it stays at the second place even when the pack has no coins.
        const float x2 = x1 + 126;
        fireBallPoint_ = single ? Vec2(mx - 100, midY) : Vec2(x2, countY);
        if (single) {
            place("store_fireball_large.png", Vec2(1, 0.5f), fireBallPoint_);
            // From index 3 a second fire ball is drawn, 20 points left of and 10 below the first.
            if (index_ >= 3)
                place("store_fireball_large.png", Vec2(1, 0.5f), fireBallPoint_ + Vec2(-20, -10));
        } else {
            place("store_fireball_tail.png", Vec2(0.9f, 0.4f), fireBallPoint_);
        }
        addTitleAndCount(texts->getStoreFireBallsTitleFileName(), fireBalls, single ? mx : x2, titleY, countY, single);
    }
    if (bumpers > 0) {
        const float x3 = x1 + 252;
        // The bumper and its pulses stand 24 points right of where the bumper left the bar.
        const float bx = mx + 24;
        bumperPoint_ = single ? Vec2(bx - 200, midY) : Vec2(x3, countY);
        if (single) {
            place("store_bumper_large.png", Vec2(1, 0.5f), bumperPoint_);
            // Up to index 3 there are two pulses, above that three set further left. With a width
            // of 640, bx is 344: the small pack's pulses stand at 164 and 204, the larger one's at
            // 154, 184 and 214.
            const bool small = index_ <= 3;
            place("store_bumper_pulse1.png", Vec2(0.5f, 0.5f), Vec2(bx - (small ? 180 : 190), midY));
            place("store_bumper_pulse2.png", Vec2(0.5f, 0.5f), Vec2(bx - (small ? 140 : 160), midY));
            if (!small)
                place("store_bumper_pulse3.png", Vec2(0.5f, 0.5f), Vec2(bx - 130, midY));
        } else {
            place("store_bumper.png", Vec2(0.85f, 0.5f), bumperPoint_);
        }
        addTitleAndCount(texts->getStoreBumpersTitleFileName(), bumpers, single ? mx : x3, titleY, countY, single);
    }
}

// Returns null when the font label cannot be made, in which case the row shows the title without a
// count.
engine::LabelBMFont* GameStoreCell::addTitleAndCount(const char* title, int count, float x, float titleY, float countY,
                                                     bool single)
{
    keepFrame(title, Vec2(x, titleY), 1.0f);
    engine::LabelBMFont* label = engine::LabelBMFont::create("x" + std::to_string(count), kCountFont);
    if (label == nullptr)
        return nullptr;
    label->setScale(kCountScale);
    // A single kind has its count centred on x; in a column the count starts at x and grows to the
    // right.
    label->setAnchorPoint(single ? Vec2(0.5f, 0.7f) : Vec2(0, 0.7f));
    label->setPosition(Vec2(x, countY));
    keep(label);
    return label;
}

void GameStoreCell::onCellTouchBegan()
{
    if (isDisabled_)
        return;
    isPressed_ = true;
    update();
}

void GameStoreCell::onCellTouchCanceled()
{
    if (isDisabled_)
        return;
    isPressed_ = false;
    update();
}

// A release looks the same as a cancel; buying happens only in onCellIsClicked.
void GameStoreCell::onCellTouchEnded()
{
    onCellTouchCanceled();
}

void GameStoreCell::onCellIsClicked()
{
    if (isDisabled_)
        return;
    // The row goes back to rest before the scene acts on it. A further end-of-touch call then
    // finds nothing to change.
    onCellTouchEnded();
    if (scene_ != nullptr)
        scene_->onCellIsTouched(this);
}

void GameStoreCell::update()
{
    // The shift is relative, so applying the same state twice would make the nodes drift. A node
    // at (100, 50) goes to (102, 48) and returns to (100, 50), once each.
    if (isPressed_ == isShownPressed_)
        return;
    const Vec2 offset = isPressed_ ? kPressOffset : Vec2(-kPressOffset.x, -kPressOffset.y);
    // Hidden nodes move too, so one that is shown later still lines up with the row.
    for (engine::Node* node : nodes_)
        node->setPosition(node->getPosition() + offset);
    if (isPressed_)
        SoundManager::sharedInstance()->playMenuClickSound();
    isShownPressed_ = isPressed_;
}

bool GameStoreCell::shouldShowRateButton() const
{
    return game()->shouldShowRateButtonOnStoreCell(index_);
}

void GameStoreCell::updateAdsVideoButtonState()
{
    // Rows without the video button leave here, so the call can be made on a row of any type.
    if (videoButton_ == nullptr || videoButtonDisabled_ == nullptr || videoFreeLabel_ == nullptr)
        return;
    // Exactly one of the two buttons shows. The free label goes with the enabled one, while the
    // watch-video label stays visible in both states.
    const bool ready = GameManager::services().isAdsVideoReadyToPlay();
    videoButton_->setVisible(ready);
    videoFreeLabel_->setVisible(ready);
    videoButtonDisabled_->setVisible(!ready);
}

void GameStoreCell::hideRatingForFreeCoinsButtonAndLabels()
{
    // The sprites are null on rows built without the rate button, hence the check.
    for (Sprite* sprite : {rateButton_, rateLabel_, rateFreeLabel_})
        if (sprite != nullptr)
            sprite->setVisible(false);
    if (cart_ != nullptr)
        cart_->setVisible(true);
    if (coinCountLabel_ != nullptr) {
        int coins = 0;
        int fireBalls = 0;
        int bumpers = 0;
        // The label still shows the rating reward set at construction. The new count comes from
        // pack 2 whatever the row's index; the other two values are filled in but not used.
        game()->getGameStoreBubblesPackInfo(2, coins, fireBalls, bumpers);
        coinCountLabel_->setString("x" + std::to_string(coins));
    }
}
