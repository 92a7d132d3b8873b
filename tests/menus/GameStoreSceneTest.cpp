/*
 * Runs the store scene and follows a purchase from the touch on a row to the items that fly to the
 * counters. A tap reaches the table's row, the row sets the selected pack, and the grant then
 * sends coins, fire balls and bumpers, at most five of a kind in the scene's life. Pack indices
 * run one behind row indices, so row 2 is pack 1, and -1 means that nothing was selected. The
 * scene's touch flag is shared by the rows, the buttons and the dialogs, so many tests read it to
 * tell whether the scene is still open to input.
 */
#include "MenusFixture.h"
#include "MenusShellDoubles.h"

#include "engine/events/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "engine/touch/Touch.h"
#include "src/foundation/ScreenAdapter.h"
#include "engine/sprites/Sprite.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/menus/ConfirmDialogLayer.h"
#include "src/menus/GameStoreCell.h"
#include "src/menus/GameStoreDataSource.h"
#include "src/menus/GameStoreScene.h"
#include "src/menus/GameStoreSceneControlLayer.h"
#include "src/menus/GameStoreViewDelegate.h"
#include "src/menus/MainMenuScene.h"
#include "src/widgets/DigitsLabel.h"
#include "src/widgets/TableView.h"
#include "src/widgets/VerticalScrollBar.h"

#include <string>
#include <vector>

namespace {

class GameStoreSceneTest : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        store_ = run<GameStoreScene>(GameStoreScene::scene());
        // A frame of zero length lets the new scene settle without using up time, so the waits in
        // the tests count from here.
        director()->stepFrame(0);
    }
    // The data source owns the row and hands out the same one on each call; an index past the last
    // row gives null.
    GameStoreCell* row(unsigned idx) { return store_->getDataSource()->cellAtRow(idx); }
    static std::vector<std::string> labelTexts(const GameStoreCell* cell)
    {
        std::vector<std::string> texts;
        // The texts come in the order of the cell's nodes, so the expected lists below also fix
        // that order: coins, fire balls, bumpers. Nodes that are not bitmap font labels are
        // skipped.
        for (engine::Node* node : cell->getNodes())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(node))
                texts.push_back(label->getString());
        return texts;
    }

    GameStoreScene* store_ = nullptr;
};

TEST_F(GameStoreSceneTest, RowsAreASpacerTheVideoRowElevenPacksAndASpacer)
{
    GameStoreDataSource* rows = store_->getDataSource();
    // One spacer, the video row, eleven packs in rows 2 to 12 and a closing spacer make 14.
    ASSERT_EQ(rows->numberOfCellsInTableView(nullptr), 14u);
    EXPECT_FLOAT_EQ(rows->cellSizeForTable(nullptr).height, 104 * ScreenAdapter::sharedInstance()->getUiScale());
    EXPECT_EQ(row(0)->getCellType(), GameStoreCellTypeEmpty);
    EXPECT_EQ(row(13)->getCellType(), GameStoreCellTypeEmpty);
    EXPECT_EQ(row(1)->getCellType(), GameStoreCellTypeVideoAds);
    for (unsigned i = 2; i <= 12; ++i)
        EXPECT_EQ(row(i)->getCellType(), GameStoreCellTypeNormal) << i;
    EXPECT_EQ(row(5), rows->tableCellAtIndex(nullptr, 5)) << "each row is made once";
    EXPECT_EQ(rows->cellAtRow(14), nullptr);
    // No video is ever ready here: the video row shows its disabled look.
    EXPECT_FALSE(row(1)->getVideoButton()->isVisible());
    // The row holds both looks of the button and shows one of them, so the two checks must be
    // opposite.
    EXPECT_TRUE(row(1)->getVideoButtonDisabled()->isVisible());
    EXPECT_EQ(labelTexts(row(1)), std::vector<std::string>{"x200"});
}

TEST_F(GameStoreSceneTest, MixedPacksStandInThreeColumnsASingleKindIsCentred)
{
    GameStoreCell* mixed = row(5);
    EXPECT_EQ(labelTexts(mixed), (std::vector<std::string>{"x500", "x10", "x5"}));
    // The columns are measured from the coin, 126 points apart: the fire ball is at +126 and the
    // bumper at +252.
    const float x1 = mixed->getCoinPoint().x;
    EXPECT_FLOAT_EQ(mixed->getFireBallPoint().x, x1 + 126);
    EXPECT_FLOAT_EQ(mixed->getBumperPoint().x, x1 + 252);
    // Anchor 0 makes a count in a column grow to the right from a fixed edge; a lone count has
    // anchor 0.5 and stays centred however long it is.
    EXPECT_FLOAT_EQ(mixed->getCoinCountLabel()->getAnchorPoint().x, 0);

    GameStoreCell* single = row(6);
    EXPECT_EQ(labelTexts(single), std::vector<std::string>{"x2000"});
    // The icon stands 80 points left of the middle, which leaves the middle itself to the count.
    EXPECT_FLOAT_EQ(single->getCoinPoint().x, kWidth / 2 - 80);
    EXPECT_FLOAT_EQ(single->getCoinCountLabel()->getPositionX(), kWidth / 2);
    EXPECT_FLOAT_EQ(single->getCoinCountLabel()->getAnchorPoint().x, 0.5f);
    EXPECT_TRUE(single->getCart()->isVisible());
}

TEST_F(GameStoreSceneTest, APressedRowShiftsOnceAndSpacersNeverReact)
{
    GameStoreViewDelegate rows(store_);
    GameStoreCell* spacer = row(0);
    rows.tableCellTouchedBegan(nullptr, spacer);
    EXPECT_FALSE(spacer->isShownPressed());
    rows.tableCellTouchedEnd(nullptr, spacer);
    EXPECT_EQ(store_->getSelectedPack(), -1);

    GameStoreCell* pack = row(3);
    // The first node stands for the whole row: its rest position is kept to measure the shift
    // against.
    engine::Node* first = pack->getNodes().front();
    const engine::Vec2 rest = first->getPosition();
    rows.tableCellTouchedBegan(nullptr, pack);
    rows.tableCellTouchedBegan(nullptr, pack);
    // Two presses in a row give one shift of (2, -2), not (4, -4), so a single cancel is enough to
    // bring the node back.
    EXPECT_EQ(first->getPosition(), rest + engine::Vec2(2, -2));
    rows.tableCellTouchedCanceled(nullptr, pack);
    EXPECT_EQ(first->getPosition(), rest);
    EXPECT_EQ(store_->getSelectedPack(), -1) << "a cancelled press buys nothing";

    // With the flag off, the delegate drops the press before it reaches the row, and the table
    // gives up touches even where no button lies.
    store_->setTouchEnabledFlag(false);
    rows.tableCellTouchedBegan(nullptr, pack);
    EXPECT_FALSE(pack->isShownPressed()) << "rows hear nothing while the scene takes no touch";
    engine::Touch anywhere(0, engine::Vec2(160, 200), kHeight);
    EXPECT_TRUE(rows.isTouchBeProcessedByOtherLayer(&anywhere)) << "the table leaves it to the control layer";
}

TEST_F(GameStoreSceneTest, OnlyTheTappedRowBuysAndTheEndOfAScrollBuysNothing)
{
    // It must exist before the first touch, so that an event logged by the drag would be caught
    // too.
    RecordingMenusServices logged;
    // Row 2 holds coins only; the rows around it hold other kinds.
    engine::Node* container = store_->getTableView()->getContainer();
    const float rowHeight = store_->getDataSource()->cellSizeForTable(nullptr).height;
    // Worked out anew on each call, because the container moves while the list scrolls and the
    // row's position is relative to the container.
    auto middleOfRow2 = [&] {
        return container->convertToWorldSpace(row(2)->getPosition()) + engine::Vec2(kWidth / 2, rowHeight / 2);
    };
    const engine::Vec2 middle = middleOfRow2();
    // A point under the top strip would go to the control layer, and the test would then prove
    // nothing about the rows.
    ASSERT_FALSE(store_->getControlLayer()->getTopStrip().containsPoint(middle));

    // A drag of more than 10 points (down, past the top of the list, which springs back):
    // every visible row hears the touch end, none buys.
    touches()->touchBegan(0, middle);
    touches()->touchMoved(0, middle - engine::Vec2(0, 40));
    touches()->touchEnded(0, middle - engine::Vec2(0, 40));
    // Time for the list to spring back and for a wrongly started purchase to show its first coins.
    steps(1.5f);
    EXPECT_EQ(store_->getSelectedPack(), -1);
    EXPECT_TRUE(logged.events_.empty());
    EXPECT_EQ(store_->getCoinFlights(), 0);
    EXPECT_FALSE(row(2)->isShownPressed());

    // If the list had come to rest elsewhere, the same point could hit another row and the tap
    // below would test the wrong pack.
    ASSERT_EQ(middleOfRow2(), middle) << "the list is back at its top";
    tap(middle.x, middle.y);
    EXPECT_EQ(store_->getSelectedPack(), 1);
    // The logged index is the pack, 1 for row 2, and not the row.
    const std::vector<RecordingMenusServices::Event> click = {
        {"IAP_RM_CLICK", {{"index", "1"}, {"level", "0"}}, false, false}};
    EXPECT_EQ(logged.events_, click);
    steps(1.5f);
    EXPECT_EQ(store_->getCoinFlights(), GameStoreScene::kFlightsPerKind);
    // The neighbouring rows hold other kinds, so a fire ball or bumper in flight would betray a
    // purchase by one of them.
    EXPECT_EQ(store_->getFireBallFlights(), 0) << "no other row bought";
    EXPECT_EQ(store_->getBumperFlights(), 0);
    for (unsigned i = 0; i < 14; ++i)
        EXPECT_FALSE(row(i)->isShownPressed()) << i;
}

TEST_F(GameStoreSceneTest, AGrantSendsFiveItemsOfEachKindItHoldsOnceInTheScenesLife)
{
    // Pack 5 holds all three kinds.
    row(5)->onCellTouchBegan();
    // The cell is driven directly, press first and click second, without the table or the delegate
    // between.
    row(5)->onCellIsClicked();
    EXPECT_EQ(store_->getSelectedPack(), 4);
    steps(0.1f);
    EXPECT_EQ(store_->getCoinFlights(), 0) << "the first item leaves with the first tick";
    // After 0.3 s in all one coin has left and the second has not, so the items go one by one.
    steps(0.2f);
    EXPECT_EQ(store_->getCoinFlights(), 1);
    steps(2.0f);
    EXPECT_EQ(store_->getCoinFlights(), GameStoreScene::kFlightsPerKind);
    EXPECT_EQ(store_->getFireBallFlights(), GameStoreScene::kFlightsPerKind);
    EXPECT_EQ(store_->getBumperFlights(), GameStoreScene::kFlightsPerKind);
    engine::Sprite* coin = store_->getCoinSprites().front();
    EXPECT_EQ(coin->getParent(), store_) << "flown items stay in the scene";
    // The comparison is exact: a finished flight ends on the counter itself, not near it.
    EXPECT_EQ(coin->getPosition(), store_->getCoinCounter()->getPosition());

    // The counts are never reset: a second grant of coins sends none.
    store_->onPurchaseSuccess(6, row(6));
    // In this time a first grant would have sent all five coins, as the tap test shows, so an
    // unchanged count means none were sent.
    steps(1.5f);
    EXPECT_EQ(store_->getCoinFlights(), GameStoreScene::kFlightsPerKind);
}

TEST_F(GameStoreSceneTest, ACoinFliesAtSixHundredPointsASecond)
{
    // A fixed target near the side gives the flight a known end.
    store_->getCoinCounter()->setPosition(engine::Vec2(310, 100));
    store_->onPurchaseSuccess(2, row(2));
    // The first coin leaves within 0.2 s; its place at that moment is taken as the start.
    steps(0.2f);
    ASSERT_EQ(store_->getCoinFlights(), 1);
    engine::Sprite* coin = store_->getCoinSprites().front();
    const engine::Vec2 start = coin->getPosition();
    const float distance = start.distance(store_->getCoinCounter()->getPosition());
    steps(distance / 600 / 2);
    // For a distance of 300 the whole flight takes 0.5 s, and after 0.25 s the coin should be 150
    // points away. The slack of 12 points is 0.02 s of flight, which covers the rounding to whole
    // frames.
    EXPECT_NEAR(coin->getPosition().distance(start), distance / 2, 12.0f);
    // The extra 0.05 s makes up for that rounding, so the coin has surely arrived.
    steps(distance / 600 / 2 + 0.05f);
    EXPECT_EQ(coin->getPosition(), store_->getCoinCounter()->getPosition());
}

TEST_F(GameStoreSceneTest, EveryKindFliesToACounterOfTheScenesOwnThatCountsTheGrant)
{
    DigitsLabel* counters[] = {store_->getCoinCounter(), store_->getFireBallCounter(), store_->getBumperCounter()};
    const engine::Rect strip = store_->getControlLayer()->getTopStrip();
    for (DigitsLabel* counter : counters) {
        ASSERT_NE(counter, nullptr);
        // The counters are children of the scene, so their positions and those of the flying items
        // share one coordinate space and can be compared directly.
        EXPECT_EQ(counter->getParent(), store_);
        EXPECT_TRUE(strip.containsPoint(counter->getPosition())) << "in the top strip";
        EXPECT_EQ(counter->getTargetNumber(), 0);
    }
    // Pack 12: 28888 coins, 588 fire balls, 288 bumpers.
    store_->onPurchaseSuccess(12, row(12));
    steps(4.0f); // the row lies far below the window
    EXPECT_EQ(store_->getCoinFlights(), GameStoreScene::kFlightsPerKind);
    EXPECT_EQ(store_->getFireBallFlights(), GameStoreScene::kFlightsPerKind);
    EXPECT_EQ(store_->getBumperFlights(), GameStoreScene::kFlightsPerKind);
    // The last coin of the list is checked, since it is the one that would still be on its way if
    // the wait were too short.
    EXPECT_EQ(store_->getCoinSprites().back()->getPosition(), store_->getCoinCounter()->getPosition());
    EXPECT_EQ(store_->getCoinCounter()->getTargetNumber(), 28888);
    EXPECT_EQ(store_->getFireBallCounter()->getTargetNumber(), 588);
    EXPECT_EQ(store_->getBumperCounter()->getTargetNumber(), 288);
    store_->onPurchaseSuccess(2, row(2));
    // No time passes between the grant and this check: the target number grows at once, to 29488,
    // and does not wait for flights. That matters here because the five coin flights are already
    // used up.
    EXPECT_EQ(store_->getCoinCounter()->getTargetNumber(), 28888 + 600) << "a later grant adds to it";
}

TEST_F(GameStoreSceneTest, AVideoPaysOnlyWhileTheSceneIsShown)
{
    store_->setVisible(false);
    engine::NotificationCenter::sharedInstance()->postNotification("kNotificationAdsVideoPlayed");
    steps(0.5f);
    // Half a second is longer than the first coin needs to leave, so 0 means the hidden scene
    // ignored the notification. It must be posted again once the scene is visible.
    EXPECT_EQ(store_->getCoinFlights(), 0);
    store_->setVisible(true);
    engine::NotificationCenter::sharedInstance()->postNotification("kNotificationAdsVideoPlayed");
    steps(0.5f);
    EXPECT_GT(store_->getCoinFlights(), 0);
}

TEST_F(GameStoreSceneTest, TheScrollBarFollowsTheTable)
{
    VerticalScrollBar* bar = store_->getScrollBar();
    ASSERT_NE(bar, nullptr);
    const std::vector<float> top = bar->getVertices();
    TableView* table = store_->getTableView();
    // Half of the minimum offset is the middle of the list; the bar's vertices stand in for its
    // position.
    table->setContentOffset(table->minContainerOffset() * 0.5f);
    EXPECT_NE(bar->getVertices(), top);
}

TEST_F(GameStoreSceneTest, BackWithoutAHostReturnsToTheMainMenuCloseOnlyRestoresItsScale)
{
    GameStoreSceneControlLayer* control = store_->getControlLayer();
    engine::Sprite* close = store_->getCloseButton();
    // Shown by hand, because the close button appears only when the store slides in over something
    // else.
    close->setVisible(true);
    touches()->touchBegan(0, close->getPosition());
    // The press takes effect at once, with no frame between: the button drops to nine tenths of
    // its resting scale.
    EXPECT_FLOAT_EQ(close->getScale(), store_->getCloseButtonScale() * 0.9f);
    touches()->touchEnded(0, close->getPosition());
    EXPECT_FLOAT_EQ(close->getScale(), store_->getCloseButtonScale());
    // Close leaves the touch flag on, while the back button below turns it off and starts the way
    // out.
    EXPECT_TRUE(store_->isTouchEnabledFlag());

    // A touch in the table below the strip is the table's.
    engine::Touch below(0, engine::Vec2(160, 200), kHeight);
    EXPECT_FALSE(control->isTouchWillBeProcessed(&below));
    tap(store_->getBackButton()->getPositionX(), store_->getBackButton()->getPositionY());
    EXPECT_FALSE(store_->isTouchEnabledFlag());
    EXPECT_TRUE(control->isTouchWillBeProcessed(&below)) << "once leaving, every touch is the control layer's";
    steps(1.5f);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
}

TEST_F(GameStoreSceneTest, APressedButtonReturnsToItsScaleWhereverTheTouchEnds)
{
    engine::Sprite* back = store_->getBackButton();
    engine::Sprite* close = store_->getCloseButton();
    close->setVisible(true);
    // The middle of the window lies on neither button.
    const engine::Vec2 away(kWidth / 2, kHeight / 2);
    struct Case {
        const char* name;
        engine::Sprite* button;
        float rest;
        bool cancelled;
    };
    const Case cases[] = {
        {"back released elsewhere", back, store_->getBackButtonScale(), false},
        {"back cancelled", back, store_->getBackButtonScale(), true},
        {"close released elsewhere", close, store_->getCloseButtonScale(), false},
        {"close cancelled", close, store_->getCloseButtonScale(), true},
    };
    // The cases share one scene, so each must leave its button at rest and the touch flag on for
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touches()->touchBegan(0, c.button->getPosition());
        steps(0.3f);
        EXPECT_NE(c.button->getScaleX(), c.rest) << "pressed";
        if (c.cancelled) {
            touches()->touchCancelled(0);
        } else {
            touches()->touchMoved(0, away);
            touches()->touchEnded(0, away);
        }
        // The return to the resting scale may be animated, so both axes are read only after it has
        // had time to end.
        steps(1.2f);
        EXPECT_FLOAT_EQ(c.button->getScaleX(), c.rest);
        EXPECT_FLOAT_EQ(c.button->getScaleY(), c.rest);
        EXPECT_TRUE(store_->isTouchEnabledFlag()) << "nothing was pressed to the end";
    }
}

TEST_F(GameStoreSceneTest, TheRouterLeadsToTheOldStoreAndBack)
{
    game()->gotoGameStoreScene();
    steps(1.5f);
    // The router makes a store scene of its own, so it is looked up again here; store_ still
    // points to the one from SetUp.
    GameStoreScene* store = runningLayer<GameStoreScene>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(game()->getGameMode(), GameManager::GameModeNone);
    store->onBackbuttonPressed();
    steps(1.5f);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
}

TEST_F(GameStoreSceneTest, ShowingHidingAndTheLayersItHolds)
{
    store_->showupWithAnimation();
    EXPECT_FALSE(store_->getBackButton()->isVisible());
    EXPECT_TRUE(store_->getCloseButton()->isVisible());
    steps(0.25f);
    // The slide in ends at the origin. The slide out ends one window height below it, and the
    // scene is then hidden as well.
    EXPECT_EQ(store_->getPosition(), engine::Vec2());
    store_->hideWithAnimation();
    steps(0.25f);
    EXPECT_FALSE(store_->isVisible());
    EXPECT_EQ(store_->getPosition(), engine::Vec2(0, -kHeight));

    AlertDialogLayer* alert = AlertDialogLayer::create(nullptr, nullptr, false);
    store_->setAlertDialog(alert);
    EXPECT_EQ(alert->getParent(), store_);
    store_->setConfirmDialog(ConfirmDialogLayer::create(nullptr, nullptr));
    // Turned off by hand so that hiding the dialog can be seen to turn it on again; the same is
    // done for the confirm dialog.
    store_->setTouchEnabledFlag(false);
    store_->hideAlertDialog();
    EXPECT_EQ(store_->getAlertDialog(), nullptr);
    EXPECT_TRUE(store_->isTouchEnabledFlag());
    store_->setTouchEnabledFlag(false);
    store_->hideConfirmDialog();
    steps(0.2f);
    EXPECT_NE(store_->getConfirmDialog(), nullptr) << "it goes 0.3 s after it hides";
    // The two waits add up to 0.35 s, just past the 0.3 s after which the confirm dialog is
    // dropped. The alert above is gone at once.
    steps(0.15f);
    EXPECT_EQ(store_->getConfirmDialog(), nullptr);
    EXPECT_TRUE(store_->isTouchEnabledFlag());
}

TEST_F(GameStoreSceneTest, ARatingPaysThePlainCoinsRowASecondLater)
{
    engine::NotificationCenter::sharedInstance()->postNotification("kNotificationUserRatedForFreeCoins");
    steps(0.9f);
    EXPECT_EQ(store_->getCoinFlights(), 0);
    // The grant comes after one second and its first coin up to 0.2 s later, so 1.3 s in all is
    // enough to see one.
    steps(0.4f);
    EXPECT_GT(store_->getCoinFlights(), 0);
    EXPECT_EQ(row(2)->getCoinCountLabel()->getString(), "x600");
    EXPECT_TRUE(row(2)->getCart()->isVisible());
}

} // namespace
