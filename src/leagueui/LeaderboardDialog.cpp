/*
 * Builds the whole leaderboard screen once, in the constructor, under a single root node that
 * starts hidden below the window. The layout runs from the outside in: the bars give the heights,
 * the frame between them gives the insets, the list fills what is left, and the list's column
 * positions place the titles. Each step therefore reads members set by earlier ones. Draw order
 * within the root is fixed by z: background 0, list 1, black bands 2, frame and bars 3, close
 * button 9, sub-dialogs 11 and flying icons 12.
 */
#include "src/leagueui/LeaderboardDialog.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/leagueui/DialogDimmer.h"
#include "src/leagueui/FacebookLoginDialog.h"
#include "src/leagueui/FacebookLogoutDialog.h"
#include "src/leagueui/LeaderboardAwardDialog.h"
#include "src/leagueui/LeaderboardTableDataSource.h"
#include "src/leagueui/LeaderboardTableViewDelegate.h"
#include "src/leagueui/LeagueNodes.h"
#include "src/monetisation/SalesPromotionStarterPackButton.h"
#include "src/gameui/FlyPowerUpIconManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/widgets/DigitsLabel.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/TableView.h"
#include "src/widgets/VerticalScrollBar.h"

#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>

using engine::Sprite;
using engine::Vec2;

namespace {
// Above the 10 given to the dimmer and below the 12 of the flying icons, so an open dialog stays
// bright and icons can fly across it.
constexpr int kSubDialogZ = 11;
constexpr float kMaskOpacity = 160.0f;
const engine::Color3B kYellow(255, 255, 0);

float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}

float widthOf(const engine::Node* node)
{
    return node->getContentSize().width;
}
float heightOf(const engine::Node* node)
{
    return node->getContentSize().height;
}
// Used mostly as wanted size over image size: 64 over 128 gives scale 0.5. A zero measure gives 1,
// so such a piece keeps its own size and no division by zero spreads through the layout.
float ratio(float a, float b)
{
    return b > 0.0f ? a / b : 1.0f;
}

engine::LayerColor* blackLayer(float width, float height)
{
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), width, height);
}

// The anchor is put on the edge or corner that must stay fixed, so scaling the piece afterwards
// grows it away from that edge.
Sprite* piece(const char* file, const Vec2& anchor, const Vec2& position)
{
    Sprite* sprite = PlayNodes::spriteWithFile(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}
} // namespace

LeaderboardDialog* LeaderboardDialog::create()
{
    auto* dialog = new LeaderboardDialog();
    // The caller has to add the dialog to a parent to keep it past the pool's next drain.
    dialog->autorelease();
    return dialog;
}

LeaderboardDialog::LeaderboardDialog()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    windowWidth_ = window.width;
    windowHeight_ = window.height;
    // The order matters. The frame and list need both bar heights and the gaps, the scroll bar and
    // titles need the list's geometry, the starter pack button is placed from the Facebook button,
    // and the local player's texts end where the play button begins.
    addBackground();
    addBlackMask();
    addTopBar();
    addBottomBar();
    // Set between the bars and everything that uses the gaps. A top bar 100 high gives 5 above the
    // frame and 0.5 below it.
    topGap_ = 0.05f * topBarHeight_;
    bottomGap_ = 0.1f * topGap_;
    addBlackGrounds();
    addCenterFrame();
    addPlayerListView();
    addStatusLabel();
    addScrollBar();
    addListTitle();
    addMessagesWhenNoRankForLocalPlayer();
    addMessagesWhenEndlessModeStillLocked();
    addPlayButton();
    addFacebookButton();
    addStarterPackButton();
    addLocalPlayerInfo();
    addSubDialogs();
    createUserOwnedPowerUpsNode();
    flyIconManager_ = std::make_unique<FlyPowerUpIconManager>(this);
    // Parked and invisible until shown, so building the screen draws nothing.
    rootNode_->setPosition(hiddenPosition_);
    rootNode_->setVisible(false);
}

LeaderboardDialog::~LeaderboardDialog()
{
    setTouchEnabled(false);
}

void LeaderboardDialog::addBackground()
{
    rootNode_->addChild(engine::LayerColor::create(engine::Color4B(239, 209, 166, 255), windowWidth_, windowHeight_),
                        0);
    // Slightly more than one window down: at a height of 1000 the content's top edge ends 10 below
    // the window, so no sliver remains at the border.
    hiddenPosition_ = Vec2(0.0f, -1.01f * windowHeight_);
    shownPosition_ = Vec2(0.0f, 0.0f);
}

void LeaderboardDialog::addBlackMask()
{
    blackMask_ = std::make_unique<DialogDimmer>(rootNode_, 10, kMaskOpacity);
}

// --- top bar

void LeaderboardDialog::addTopBar()
{
    // The labels and the close button come first because their sizes decide how high the bar must
    // be around a cutout; the background comes last because it is stretched to that final height.
    addTopbarLabels();
    addLeaderboardCloseButton();
    layOutTopBarAroundCutout();
    addTopbarBackground();
}

void LeaderboardDialog::addTopbarLabels()
{
    const float a = 0.35f * uiScale();
    // The three labels hang below this node's origin, so the cutout layout moves them together by
    // placing the block's top centre.
    titleBlock_ = engine::Node::create();
    rootNode_->addChild(titleBlock_, 4);
    titleLabel_ = PlayNodes::label("Leaderboard", "WhiteFont.fnt");
    titleLabel_->setScale(a);
    totalPlayersLabel_ = PlayNodes::label("1,234 players", "GreenDigitFont.fnt");
    leagueTimeLabel_ = PlayNodes::label("End in: 1234 days", "GreenDigitFont.fnt");
    for (engine::LabelBMFont* label : {totalPlayersLabel_, leagueTimeLabel_}) {
        label->setColor(kYellow);
        label->setScale(0.6f * a);
    }
    // Measured while the labels still hold their sample texts. These are cleared only afterwards,
    // since an empty label could report no height, and the samples must not show before real data
    // arrives.
    const float t = heightOf(titleLabel_) * a;
    titleBlockHeight_ = t + (heightOf(totalPlayersLabel_) + heightOf(leagueTimeLabel_)) * 0.6f * a;
    totalPlayersLabel_->setString("");
    leagueTimeLabel_->setString("");
    // The title's top touches the block's origin. With t = 40 the centres of the three lines are
    // at -20, -52 and -74.
    titleLabel_->setPosition(Vec2(0.0f, -0.5f * t));
    totalPlayersLabel_->setPosition(Vec2(0.0f, -1.3f * t));
    // A little lower than half a title below the league size: closer, the league size's
    // descenders meet the countdown at the game's window size.
    leagueTimeLabel_->setPosition(Vec2(0.0f, -1.85f * t));
    for (engine::LabelBMFont* label : {titleLabel_, totalPlayersLabel_, leagueTimeLabel_})
        titleBlock_->addChild(label);
}

void LeaderboardDialog::addLeaderboardCloseButton()
{
    closeButtonScale_ = 0.6f * uiScale();
    closeButton_ = PlayNodes::sprite("CloseButton.png");
    closeButton_->setScale(closeButtonScale_);
    // The centre is 0.6 of the button's width from the right edge, which leaves 0.1 of it as a
    // margin. The height is provisional: layOutTopBarAroundCutout keeps this x and sets the final
    // y.
    closeButton_->setPosition(Vec2(windowWidth_ - 0.6f * widthOf(closeButton_) * closeButtonScale_, windowHeight_));
    Sprite* slot = PlayNodes::sprite("CloseButtonBlueSlot.png");
    slot->setPosition(Vec2(0.5f * widthOf(closeButton_), 0.5f * heightOf(closeButton_)));
    // Behind the button, and a child of it, so it moves and scales along.
    closeButton_->addChild(slot, -1);
    rootNode_->addChild(closeButton_, 9);
}

void LeaderboardDialog::layOutTopBarAroundCutout()
{
    const float s = uiScale();
    const float H = windowHeight_;
    const float Hb = titleBlockHeight_;
    const ScreenCutout* cutout = ScreenAdapter::sharedInstance()->getTopCutoutAreaInfo();
    const float c = cutout->isEmpty() ? 0.0f : static_cast<float>(cutout->getHeight());
    // T is the bar's height, q the distance from the window's top down to the title block, and
    // closeY the close button's centre. The bar is at least a tenth of the window; without a
    // cutout, H = 1000 and Hb = 60 give T = 100, q = 20 and closeY = 950.
    float T = 0.1f * H;
    float q = 0.0f;
    float closeY = 0.0f;
    if (!cutout->isEmpty() && cutout->isInTopCenter()) {
        // A centred cutout pushes the title below it, so the bar must hold both. With H = 1000, Hb
        // = 60, c = 50 and s = 1, T becomes 110 and q is 50, flush with the cutout; the step below
        // then makes q 55 and T 125.
        T = std::max(T, Hb + c);
        q = (T - c - Hb) / 2.0f + c;
        // The title block keeps clear of the cutout's lower edge.
        if (q - c < 5.0f * s) {
            q += 5.0f * s;
            T += 15.0f * s;
        }
        closeY = H - T / 2.0f;
    } else if (!cutout->isEmpty() && cutout->isInTopLeft()) {
        // A cutout on the left only raises the bar to its own height; title and close button are
        // centred vertically as usual.
        T = std::max(T, c);
        q = (T - Hb) / 2.0f;
        closeY = H - T / 2.0f;
    } else if (!cutout->isEmpty() && cutout->isInTopRight()) {
        T = std::max(T, c);
        // The test uses the button where addLeaderboardCloseButton left it, centred on the
        // window's top edge, and not at its final height.
        const engine::Rect box = closeButton_->boundingBox();
        const int left = static_cast<int>(box.origin.x);
        const bool overlaps = cutout->isRectOverlapWithCutout(left, static_cast<int>(left + box.size.width),
                                                              static_cast<int>(box.origin.y + box.size.height),
                                                              static_cast<int>(box.origin.y));
        if (overlaps) {
            // The bar grows to hold the button below the cutout. With H = 1000, c = 80 and a
            // button 60 high, T is 140 and closeY is 893, which leaves 3 between the button and
            // the bar's lower edge.
            T = std::max(T, box.size.height + c);
            closeY = H - T + 0.55f * box.size.height;
        } else {
            closeY = H - T / 2.0f;
        }
        q = (T - Hb) / 2.0f;
    } else {
        closeY = H - T / 2.0f;
        q = (T - Hb) / 2.0f;
    }
    // Later steps take the bar's height from here, so T must have its final value by now.
    topBarHeight_ = T;
    closeButton_->setPosition(Vec2(closeButton_->getPosition().x, closeY));
    titleBlock_->setPosition(Vec2(windowWidth_ / 2.0f, H - q));
}

void LeaderboardDialog::addTopbarBackground()
{
    const float W = windowWidth_;
    const float H = windowHeight_;
    const float T = topBarHeight_;
    // Shares z 3 with the bar pieces but is added first, so it lies behind them and shows through
    // wherever they do not cover it.
    engine::LayerColor* black = blackLayer(W, T);
    black->setPosition(Vec2(0.0f, H - T));
    rootNode_->addChild(black, 3);
    Sprite* center = piece("LeaderboardTitleBarCenter.png", Vec2(0.5f, 1.0f), Vec2(W / 2.0f, H));
    titleBarScale_ = ratio(T, heightOf(center));
    // The middle piece stretches sideways while the ends keep their proportions. For W = 640 and T
    // = 100 it is 600 wide and stops 20 short of each side, and the ends, added later, draw over
    // its edges.
    center->setScale(ratio(W - 0.4f * T, widthOf(center)), titleBarScale_);
    Sprite* left = piece("LeaderboardTitleBarLeft.png", Vec2(0.0f, 1.0f), Vec2(0.0f, H));
    Sprite* right = piece("LeaderboardTitleBarRight.png", Vec2(1.0f, 1.0f), Vec2(W, H));
    for (Sprite* end : {left, right})
        end->setScale(titleBarScale_);
    for (Sprite* sprite : {center, left, right})
        rootNode_->addChild(sprite, 3);
}

// --- bottom bar, bands, frame and list

void LeaderboardDialog::addBottomBar()
{
    const float W = windowWidth_;
    // A fixed tenth of the window; unlike the top bar, it takes no account of a cutout.
    const float B = 0.1f * windowHeight_;
    bottomBarHeight_ = B;
    Sprite* center = piece("LeaderboardTitleBarCenter.png", Vec2(0.5f, 0.0f), Vec2(W / 2.0f, 0.0f));
    const float b = ratio(B, heightOf(center));
    // The ends get more room than in the top bar: for W = 640 and B = 100 the middle is 480 wide,
    // 80 short of each side.
    center->setScale(ratio(W - 1.6f * B, widthOf(center)), b);
    Sprite* left = piece("LeaderboardTitleBarLeft.png", Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
    Sprite* right = piece("LeaderboardTitleBarRight.png", Vec2(1.0f, 0.0f), Vec2(W, 0.0f));
    for (Sprite* end : {left, right})
        end->setScale(b);
    for (Sprite* sprite : {center, left, right})
        rootNode_->addChild(sprite, 3);
}

void LeaderboardDialog::addBlackGrounds()
{
    const float W = windowWidth_;
    // Each band reaches two gaps past its bar, one gap beyond the frame's outer edge, so no
    // background shows between bar and frame. At z 2 the bands also cover list rows there.
    engine::LayerColor* top = blackLayer(W, topBarHeight_ + 2.0f * topGap_);
    top->setPosition(Vec2(0.0f, windowHeight_ - topBarHeight_ - 2.0f * topGap_));
    rootNode_->addChild(top, 2);
    engine::LayerColor* bottom = blackLayer(W, bottomBarHeight_ + 2.0f * bottomGap_);
    rootNode_->addChild(bottom, 2);
}

void LeaderboardDialog::addCenterFrame()
{
    const float W = windowWidth_;
    const float yTop = windowHeight_ - topBarHeight_ - topGap_;
    const float yBot = bottomBarHeight_ + bottomGap_;
    Sprite* topLeft = piece("LeaderboardCenterFrameTopLeft.png", Vec2(0.0f, 1.0f), Vec2(0.0f, yTop));
    // The top left corner is scaled to 15% of the window's width, and its scale serves as the
    // thickness scale of the whole frame, so the border lines of neighbouring pieces match.
    const float f = ratio(0.15f * W, widthOf(topLeft));
    Sprite* topRight = piece("LeaderboardCenterFrameTopRight.png", Vec2(1.0f, 1.0f), Vec2(W, yTop));
    Sprite* bottomLeft = piece("LeaderboardCenterFrameBottomLeft.png", Vec2(0.0f, 0.0f), Vec2(0.0f, yBot));
    Sprite* bottomRight = piece("LeaderboardCenterFrameBottomRight.png", Vec2(1.0f, 0.0f), Vec2(W, yBot));
    for (Sprite* corner : {topLeft, topRight, bottomLeft, bottomRight})
        corner->setScale(f);

    Sprite* topCenter = piece("LeaderboardCenterFrameTopCenter.png", Vec2(0.5f, 1.0f), Vec2(W / 2.0f, yTop));
    // The middle pieces stretch only along the border, filling what the corners leave: for W = 640
    // and corners 96 wide on screen, 448.
    const float centerScaleX = ratio(W - (widthOf(topLeft) + widthOf(topRight)) * f, widthOf(topCenter));
    topCenter->setScale(centerScaleX, f);
    frameTopCenterHeight_ = heightOf(topCenter) * f;
    // The insets tell the list how far to stay inside the frame's outer edge. They are only part
    // of each piece's thickness, so the frame, drawn above the list, overlaps its rim.
    frameTopInset_ = 0.66f * frameTopCenterHeight_;

    // The height left between the corners. The side pieces are anchored at their middle, so they
    // are placed at the centre of that stretch.
    const float sideHeight = windowHeight_ - topBarHeight_ - bottomBarHeight_ - topGap_ - bottomGap_ -
                             (heightOf(topLeft) + heightOf(bottomLeft)) * f;
    const float sideY = yBot + heightOf(bottomLeft) * f + sideHeight / 2.0f;
    Sprite* leftCenter = piece("LeaderboardCenterFrameLeftCenter.png", Vec2(0.0f, 0.5f), Vec2(0.0f, sideY));
    leftCenter->setScale(f, ratio(sideHeight, heightOf(leftCenter)));
    frameSideInset_ = 0.22f * widthOf(leftCenter) * f;
    Sprite* rightCenter = piece("LeaderboardCenterFrameRightCenter.png", Vec2(1.0f, 0.5f), Vec2(W, sideY));
    rightCenter->setScale(f, leftCenter->getScaleY());

    Sprite* bottomCenter = piece("LeaderboardCenterFrameBottomCenter.png", Vec2(0.5f, 0.0f), Vec2(W / 2.0f, yBot));
    // Takes over the top piece's horizontal scale, which closes the gap as long as the bottom
    // images are as wide as the top ones.
    bottomCenter->setScale(centerScaleX, f);
    frameBottomInset_ = 0.46f * heightOf(bottomCenter) * f;

    for (Sprite* sprite :
         {topLeft, topRight, topCenter, bottomLeft, bottomRight, leftCenter, rightCenter, bottomCenter})
        rootNode_->addChild(sprite, 3);
}

void LeaderboardDialog::addPlayerListView()
{
    const float s = uiScale();
    const float Lw = windowWidth_ - 2.0f * frameSideInset_;
    // The 10 units taken off here and the 5 added to the position below leave an equal space above
    // and below the list.
    const float Lh = windowHeight_ - topBarHeight_ - topGap_ - frameTopInset_ - frameBottomInset_ - bottomGap_ -
                     bottomBarHeight_ - 10.0f * s;
    listViewSize_ = engine::Size(Lw, Lh);
    listViewPosition_ = Vec2(frameSideInset_, bottomBarHeight_ + bottomGap_ + frameBottomInset_ + 5.0f * s);

    // Equals 1 for a 4:3 window and grows slowly with taller ones: 16:9 gives about 1.12. The
    // columns divide by it, so the divider moves from 0.2 to about 0.18 of the list's width and
    // the award column from 0.7 to about 0.73, widening the player column.
    const float k = std::pow((windowHeight_ / windowWidth_) / (4.0f / 3.0f), 0.4f);
    cellInfo_.width = Lw;
    cellInfo_.height = 104.0f * 0.56f * s;
    cellInfo_.aspectFactor = k;
    cellInfo_.dividerX = 0.2f * Lw / k;
    cellInfo_.awardX = (1.0f - 0.3f / k) * Lw;
    cellInfo_.rankX = 0.6f * cellInfo_.dividerX;
    cellInfo_.avatarSize = 0.7f * cellInfo_.height;
    // The avatar's centre is placed first, 0.6 / k row heights right of the divider; half its size
    // is then taken off to get the left edge, which the player title also uses.
    cellInfo_.avatarLeft = 0.6f * cellInfo_.height / k + cellInfo_.dividerX - 0.5f * cellInfo_.avatarSize;

    // Built only once cellInfo_ is complete. The table view gets plain pointers while the dialog
    // owns both objects, so neither may be replaced while the table is in use.
    tableDataSource_ = std::make_unique<LeaderboardTableDataSource>(cellInfo_);
    tableDelegate_ = std::make_unique<LeaderboardTableViewDelegate>(this);
    tableView_ = TableView::create(tableDataSource_.get(), listViewSize_, nullptr);
    tableView_->setDelegate(tableDelegate_.get());
    tableView_->setPosition(listViewPosition_);
    rootNode_->addChild(tableView_, 1);
}

void LeaderboardDialog::addStatusLabel()
{
    statusLabel_ = PlayNodes::label("", "YellowFont.fnt");
    statusLabel_->setScale(0.4f * uiScale());
    // Over the list, at 70% of its height. It starts empty and hidden.
    statusLabel_->setPosition(Vec2(windowWidth_ / 2.0f, listViewPosition_.y + 0.7f * listViewSize_.height));
    statusLabel_->setVisible(false);
    rootNode_->addChild(statusLabel_, 2);
}

void LeaderboardDialog::addScrollBar()
{
    const float s = uiScale();
    const float x = listViewPosition_.x + listViewSize_.width - 10.0f * s;
    scrollBar_ = VerticalScrollBar::create();
    scrollBar_->setPosition(Vec2(x, listViewPosition_.y + listViewSize_.height - 10.0f * s));
    scrollBar_->setTrackBottom(Vec2(x, listViewPosition_.y + 10.0f * s));
    scrollBar_->setBarWidth(6.0f * s);
    // The full row count is used, whatever number of players is loaded. A list 600 high over 6000
    // of rows gets a bar 60 long, the same share as the visible rows.
    const float content = LeaderboardTableDataSource::kRowCount * cellInfo_.height;
    scrollBar_->setBarLength(listViewSize_.height * ratio(listViewSize_.height, content));
    scrollBar_->update(0.0f);
    rootNode_->addChild(scrollBar_, 2);
}

void LeaderboardDialog::addListTitle()
{
    const float k = cellInfo_.aspectFactor;
    // Divided by k twice, so the titles shrink faster than the columns do: at k = 1.12 the factor
    // 0.7 drops to about 0.56.
    const float scale = 0.7f * uiScale() / k / k;
    const float titleY = windowHeight_ - topBarHeight_ - topGap_ - 0.45f * frameTopCenterHeight_;
    const float x = listViewPosition_.x;
    // The column positions count from the list's left edge, so the list's x is added to each. The
    // left-aligned titles start exactly at their column, while the others are centred on it.
    const struct {
        const char* frame;
        float x;
        bool leftAligned;
    } titles[] = {{"LeaderboardListTitleVerticalBar.png", x + cellInfo_.dividerX, false},
                  {"LeaderboardListTitleVerticalBar.png", x + cellInfo_.awardX, false},
                  {"LeaderboardListTitleRank.png", x + cellInfo_.rankX, false},
                  {"LeaderboardListTitlePlayer.png", x + cellInfo_.avatarLeft, true},
                  {"LeaderboardListTitleAward.png", x + cellInfo_.awardX, true}};
    for (const auto& title : titles) {
        Sprite* sprite = PlayNodes::sprite(title.frame);
        sprite->setScale(scale);
        if (title.leftAligned)
            sprite->setAnchorPoint(Vec2(0.0f, 0.5f));
        sprite->setPosition(Vec2(title.x, titleY));
        rootNode_->addChild(sprite, 3);
    }
}

// --- messages, buttons and the local player's row

void LeaderboardDialog::addMessagePair(const std::string& first, const std::string& second,
                                       std::set<engine::Node*>& group)
{
    const float m = 0.28f * uiScale();
    engine::LabelBMFont* top = PlayNodes::label(first, "WhiteFont.fnt");
    engine::LabelBMFont* bottom = PlayNodes::label(second, "WhiteFont.fnt");
    const Vec2 firstPosition(0.3f * windowWidth_, 0.65f * bottomBarHeight_);
    top->setPosition(firstPosition);
    bottom->setPosition(firstPosition - Vec2(0.0f, 0.9f * heightOf(top) * m));
    for (engine::LabelBMFont* label : {top, bottom}) {
        label->setScale(m);
        label->setVisible(false);
        rootNode_->addChild(label, 3);
        // The set lets both lines be shown and hidden together; they start hidden.
        group.insert(label);
    }
}

void LeaderboardDialog::addMessagesWhenNoRankForLocalPlayer()
{
    // This pair and the locked-mode pair are laid out at the same spot, so only one of the two
    // groups may be visible at a time.
    addMessagePair("Win at least one round to", "challenge other players.", noRankMessageNodes_);
}

void LeaderboardDialog::addMessagesWhenEndlessModeStillLocked()
{
    // The number comes from the unlock constant, so the text follows a change of that level.
    addMessagePair("Pass classic mode level " + std::to_string(kEndlessUnlockLevel), "to play this mode.",
                   lockedMessageNodes_);
}

void LeaderboardDialog::addPlayButton()
{
    playButtonScale_ = 0.42f * uiScale();
    const Vec2 position(0.8f * windowWidth_, 0.5f * bottomBarHeight_);
    // The coloured and the gray button share place, scale and label position, so switching between
    // them changes nothing but the colour.
    playButton_ = PlayNodes::sprite("GreenButton.png");
    Sprite* label = PlayNodes::sprite("DialogPlayButtonLabel.png");
    grayPlayButton_ = GrayscaleSprite::createWithSpriteFrameName("GreenButton.png");
    GrayscaleSprite* grayLabel = GrayscaleSprite::createWithSpriteFrameName("DialogPlayButtonLabel.png");
    Sprite* buttons[] = {playButton_, grayPlayButton_};
    Sprite* labels[] = {label, grayLabel};
    for (int i = 0; i < 2; ++i) {
        Sprite* button = buttons[i];
        button->setScale(playButtonScale_);
        button->setPosition(position);
        labels[i]->setScale(0.7f);
        labels[i]->setPosition(Vec2(0.5f * widthOf(button), 0.45f * heightOf(button)));
        button->addChild(labels[i]);
        rootNode_->addChild(button, 3);
    }
}

void LeaderboardDialog::addFacebookButton()
{
    const float T = topBarHeight_;
    facebookButtonScale_ = 0.32f * uiScale();
    facebookButton_ = PlayNodes::sprite("facebook.png");
    facebookButton_->setScale(facebookButtonScale_);
    // Centred in the square that the bar's height forms at the top left corner, so it follows a
    // bar made taller by a cutout.
    facebookButton_->setPosition(Vec2(0.5f * T, windowHeight_ - 0.5f * T));
    facebookButton_->setVisible(false);
    rootNode_->addChild(facebookButton_, 4);
    // Unscaled, because the badge is a child of the button and is placed in the button's own
    // space. The scales multiply as well: 0.55 on a button at 0.32 shows the badge at 0.176 of its
    // image, times the UI scale.
    const float wf = widthOf(facebookButton_);
    bonusBadge_ = PlayNodes::sprite("PurpleGiftBox.png");
    // Beside the button's right edge, clear of it, and small enough to leave the starter pack
    // its room before the title.
    bonusBadge_->setScale(0.55f);
    bonusBadge_->setPosition(Vec2(1.4f * wf, 0.75f * wf));
    bonusBadge_->setVisible(false);
    facebookButton_->addChild(bonusBadge_);
}

void LeaderboardDialog::addStarterPackButton()
{
    starterPackButtonScale_ = facebookButtonScale_;
    const Vec2 facebook = facebookButton_->getPosition();
    const float danger = ScreenAdapter::sharedInstance()->getTopDangerAreaHeight();
    // Placed from the Facebook button: with a bar 100 high and a danger area of 40, it is 115
    // further right and 20 lower.
    starterPackButton_ = std::make_unique<SalesPromotionStarterPackButton>(
        rootNode_, Vec2(facebook.x + 1.15f * topBarHeight_, facebook.y - 0.5f * danger), starterPackButtonScale_, 4);
}

void LeaderboardDialog::addLocalPlayerInfo()
{
    const float s = uiScale();
    const float B = bottomBarHeight_;
    avatarFrame_ = PlayNodes::sprite("LeaderboardAvatarFrame.png");
    avatarFrame_->setScale(0.7f * s);
    avatarFrame_->setPosition(Vec2(0.1f * windowWidth_, 0.5f * B));
    rootNode_->addChild(avatarFrame_, 4);
    localPlayerNodes_.insert(avatarFrame_);
    // Called only now because the frame has to exist first.
    updateLocalPlayerAvatar();

    const float fw = widthOf(avatarFrame_) * avatarFrame_->getScale();
    // The texts start 0.2 of a frame width right of the frame: 0.7 from its centre, less the half
    // that the frame itself covers.
    const float x0 = 0.1f * windowWidth_ + 0.7f * fw;
    const float textScale = 0.22f * s;
    // The name may run up to 0.2 of a button width before the play button. If 220 remains on
    // screen and the text scale is 0.22, the label's own width is 1000.
    const float playLeft = playButton_->getPosition().x - 0.7f * widthOf(playButton_) * playButtonScale_;
    // The fixed width is on screen, so the label's own width is that over its scale.
    nameLabel_ = LeagueNodes::nameLabel("WhiteFont.fnt", (playLeft - x0) / textScale);
    nameLabel_->setPosition(Vec2(x0, 0.5f * B + 0.3f * fw));
    rankLabel_ = PlayNodes::label("Rank: ", "WhiteFont.fnt");
    rankLabel_->setPosition(Vec2(x0, 0.5f * B));
    engine::LabelBMFont* scoreTitle = PlayNodes::label("Score: ", "WhiteFont.fnt");
    scoreTitle->setPosition(Vec2(x0, 0.5f * B - 0.3f * fw));
    for (engine::LabelBMFont* label : {nameLabel_, rankLabel_, scoreTitle}) {
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        label->setScale(textScale);
        rootNode_->addChild(label, 3);
        localPlayerNodes_.insert(label);
    }
    scoreDigits_ = DigitsLabel::createWithComma(0, "WhiteFont.fnt");
    // The digits can be missing, in which case the row is built without a score. They stand right
    // after the score title as its sibling, so the title's width is scaled by hand.
    if (scoreDigits_ != nullptr) {
        scoreDigits_->setAnchorPoint(Vec2(0.0f, 0.5f));
        scoreDigits_->setScale(textScale);
        scoreDigits_->setPosition(Vec2(x0 + widthOf(scoreTitle) * textScale, 0.5f * B - 0.3f * fw));
        rootNode_->addChild(scoreDigits_, 3);
        localPlayerNodes_.insert(scoreDigits_);
    }
    // The whole row is switched through this set, so a node added to the row has to be inserted as
    // well.
    setNodesVisible(localPlayerNodes_, false);
}

void LeaderboardDialog::addSubDialogs()
{
    // The members are plain pointers; once the pool drains, it is the root node that keeps the
    // dialogs alive.
    awardDialog_ = new LeaderboardAwardDialog();
    awardDialog_->init();
    awardDialog_->autorelease();
    rootNode_->addChild(awardDialog_, kSubDialogZ);
    facebookLoginDialog_ = new FacebookLoginDialog();
    facebookLoginDialog_->init();
    facebookLoginDialog_->autorelease();
    rootNode_->addChild(facebookLoginDialog_, kSubDialogZ);
    facebookLogoutDialog_ = FacebookLogoutDialog::create(this);
    // create can return null, so other uses of this pointer need the same check.
    if (facebookLogoutDialog_ != nullptr)
        rootNode_->addChild(facebookLogoutDialog_, kSubDialogZ);
}

void LeaderboardDialog::createUserOwnedPowerUpsNode()
{
    const float s = uiScale();
    const float W = windowWidth_;
    const float i = 0.6f * s;
    ownedPowerUpsNode_ = engine::Node::create();
    rootNode_->addChild(ownedPowerUpsNode_, kSubDialogZ);
    vortelWindIcon_ = PlayNodes::sprite("VortelWindIcon.png");
    // The on-screen width of the first icon is the unit for the whole group. With iw = 50 the
    // icons' centres are 100 and 40 from the right edge and 25 above the bottom.
    const float iw = widthOf(vortelWindIcon_) * i;
    vortelWindIcon_->setPosition(Vec2(W - 2.0f * iw, 0.5f * iw));
    laserAimIcon_ = PlayNodes::sprite("TargetIcon.png");
    laserAimIcon_->setPosition(Vec2(W - 0.8f * iw, 0.5f * iw));
    for (Sprite* icon : {vortelWindIcon_, laserAimIcon_}) {
        icon->setScale(i);
        ownedPowerUpsNode_->addChild(icon);
    }
    vortelWindCountLabel_ = PlayNodes::label("x0", "GreenDigitFont.fnt");
    // Each count is centred 0.3 of an icon width right of its icon's centre and 0.2 below it, over
    // the icon's lower right part.
    vortelWindCountLabel_->setPosition(Vec2(W - 1.7f * iw, 0.3f * iw));
    laserAimCountLabel_ = PlayNodes::label("x0", "GreenDigitFont.fnt");
    laserAimCountLabel_->setPosition(Vec2(W - 0.5f * iw, 0.3f * iw));
    for (engine::LabelBMFont* label : {vortelWindCountLabel_, laserAimCountLabel_}) {
        label->setScale(0.3f * s);
        ownedPowerUpsNode_->addChild(label);
    }
    // Icons and counts move as one node. It drops by 1.2 icon widths, 60 for iw = 50, which takes
    // a square icon fully below the window with 10 to spare.
    powerUpsHiddenPosition_ = Vec2(0.0f, -1.2f * iw);
    powerUpsShownPosition_ = Vec2(0.0f, 0.0f);
    ownedPowerUpsNode_->setPosition(powerUpsHiddenPosition_);
    ownedPowerUpsNode_->setVisible(false);
}

void LeaderboardDialog::addFlyIconToNode(engine::Node* sprite)
{
    // Added to the root node, so the sprite's position is read in that node's space, and z 12 lets
    // it pass over the open sub-dialogs.
    rootNode_->addChild(sprite, 12);
}
