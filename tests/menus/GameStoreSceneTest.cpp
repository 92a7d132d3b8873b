#include "MenusFixture.h"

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

namespace {

class GameStoreSceneTest : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        store_ = run<GameStoreScene>(GameStoreScene::scene());
        director()->stepFrame(0);
    }
    GameStoreCell* row(unsigned idx) { return store_->getDataSource()->cellAtRow(idx); }
    // Counters for the three flights, at the window's top right.
    void addCounters()
    {
        DigitsLabel** counters[] = {&store_->coinCounter_, &store_->fireBallCounter_, &store_->bumperCounter_};
        for (int i = 0; i < 3; ++i) {
            DigitsLabel* counter = DigitsLabel::create(0, "YellowFont.fnt");
            ASSERT_NE(counter, nullptr);
            counter->retain();
            counter->setPosition(engine::Vec2(300, 460 - 20 * i));
            store_->addChild(counter, 5);
            *counters[i] = counter;
        }
    }
    static std::vector<std::string> labelTexts(const GameStoreCell* cell)
    {
        std::vector<std::string> texts;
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
    ASSERT_EQ(rows->numberOfCellsInTableView(nullptr), 14u);
    EXPECT_FLOAT_EQ(rows->cellSizeForTable(nullptr).height, 104 * ScreenAdapter::sharedInstance()->uiScale);
    EXPECT_EQ(row(0)->getCellType(), GameStoreCellTypeEmpty);
    EXPECT_EQ(row(13)->getCellType(), GameStoreCellTypeEmpty);
    EXPECT_EQ(row(1)->getCellType(), GameStoreCellTypeVideoAds);
    for (unsigned i = 2; i <= 12; ++i)
        EXPECT_EQ(row(i)->getCellType(), GameStoreCellTypeNormal) << i;
    EXPECT_EQ(row(5), rows->tableCellAtIndex(nullptr, 5)) << "each row is made once";
    EXPECT_EQ(rows->cellAtRow(14), nullptr);
    // No video is ever ready here: the video row shows its disabled look.
    EXPECT_FALSE(row(1)->getVideoButton()->isVisible());
    EXPECT_TRUE(row(1)->getVideoButtonDisabled()->isVisible());
    EXPECT_EQ(labelTexts(row(1)), std::vector<std::string>{"x200"});
}

TEST_F(GameStoreSceneTest, MixedPacksStandInThreeColumnsASingleKindIsCentred)
{
    GameStoreCell* mixed = row(5);
    EXPECT_EQ(labelTexts(mixed), (std::vector<std::string>{"x500", "x10", "x5"}));
    const float x1 = mixed->getCoinPoint().x;
    EXPECT_FLOAT_EQ(mixed->getFireBallPoint().x, x1 + 126);
    EXPECT_FLOAT_EQ(mixed->getBumperPoint().x, x1 + 252);
    EXPECT_FLOAT_EQ(mixed->getCoinCountLabel()->getAnchorPoint().x, 0);

    GameStoreCell* single = row(6);
    EXPECT_EQ(labelTexts(single), std::vector<std::string>{"x2000"});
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
    engine::Node* first = pack->getNodes().front();
    const engine::Vec2 rest = first->getPosition();
    rows.tableCellTouchedBegan(nullptr, pack);
    rows.tableCellTouchedBegan(nullptr, pack);
    EXPECT_EQ(first->getPosition(), rest + engine::Vec2(2, -2));
    rows.tableCellTouchedCanceled(nullptr, pack);
    EXPECT_EQ(first->getPosition(), rest);
    EXPECT_EQ(store_->getSelectedPack(), -1) << "a cancelled press buys nothing";

    store_->isTouchEnabled_ = false;
    rows.tableCellTouchedBegan(nullptr, pack);
    EXPECT_FALSE(pack->isShownPressed()) << "rows hear nothing while the scene takes no touch";
    engine::Touch anywhere(0, engine::Vec2(160, 200), kHeight);
    EXPECT_TRUE(rows.isTouchBeProcessedByOtherLayer(&anywhere)) << "the table leaves it to the control layer";
}

TEST_F(GameStoreSceneTest, AGrantSendsFiveItemsOfEachKindItHoldsOnceInTheScenesLife)
{
    addCounters();
    // Pack 5 holds all three kinds.
    row(5)->onCellTouchBegan();
    row(5)->onCellTouchEnded();
    EXPECT_EQ(store_->getSelectedPack(), 4);
    steps(0.1f);
    EXPECT_EQ(store_->getCoinFlights(), 0) << "the first item leaves with the first tick";
    steps(0.2f);
    EXPECT_EQ(store_->getCoinFlights(), 1);
    steps(2.0f);
    EXPECT_EQ(store_->getCoinFlights(), GameStoreScene::kFlightsPerKind);
    EXPECT_EQ(store_->getFireBallFlights(), GameStoreScene::kFlightsPerKind);
    EXPECT_EQ(store_->getBumperFlights(), GameStoreScene::kFlightsPerKind);
    engine::Sprite* coin = store_->getCoinSprites().front();
    EXPECT_EQ(coin->getParent(), store_) << "flown items stay in the scene";
    EXPECT_EQ(coin->getPosition(), store_->coinCounter_->getPosition());

    // The counts are never reset: a second grant of coins sends none.
    store_->onPurchaseSuccess(6, row(6));
    steps(1.5f);
    EXPECT_EQ(store_->getCoinFlights(), GameStoreScene::kFlightsPerKind);
}

TEST_F(GameStoreSceneTest, ACoinFliesAtSixHundredPointsASecond)
{
    addCounters();
    store_->coinCounter_->setPosition(engine::Vec2(310, 100));
    store_->onPurchaseSuccess(2, row(2));
    steps(0.2f);
    ASSERT_EQ(store_->getCoinFlights(), 1);
    engine::Sprite* coin = store_->getCoinSprites().front();
    const engine::Vec2 start = coin->getPosition();
    const float distance = start.distance(store_->coinCounter_->getPosition());
    steps(distance / 600 / 2);
    EXPECT_NEAR(coin->getPosition().distance(start), distance / 2, 12.0f);
    steps(distance / 600 / 2 + 0.05f);
    EXPECT_EQ(coin->getPosition(), store_->coinCounter_->getPosition());
}

TEST_F(GameStoreSceneTest, WithoutCountersNothingFlies)
{
    store_->onPurchaseSuccess(12, row(12));
    steps(1.5f);
    EXPECT_EQ(store_->getCoinFlights(), 0);
    EXPECT_EQ(store_->getCoinSprites().front()->getParent(), nullptr);
}

TEST_F(GameStoreSceneTest, AVideoPaysOnlyWhileTheSceneIsShown)
{
    addCounters();
    store_->setVisible(false);
    engine::NotificationCenter::sharedInstance()->postNotification("kNotificationAdsVideoPlayed");
    steps(0.5f);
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
    table->setContentOffset(table->minContainerOffset() * 0.5f);
    EXPECT_NE(bar->getVertices(), top);
}

TEST_F(GameStoreSceneTest, BackWithoutAHostReturnsToTheMainMenuCloseOnlyRestoresItsScale)
{
    GameStoreSceneControlLayer* control = store_->getControlLayer();
    engine::Sprite* close = store_->getCloseButton();
    close->setVisible(true);
    touches()->touchBegan(0, close->getPosition());
    EXPECT_FLOAT_EQ(close->getScale(), store_->getCloseButtonScale() * 0.9f);
    touches()->touchEnded(0, close->getPosition());
    EXPECT_FLOAT_EQ(close->getScale(), store_->getCloseButtonScale());
    EXPECT_TRUE(store_->isTouchEnabled_);

    // A touch in the table below the strip is the table's.
    engine::Touch below(0, engine::Vec2(160, 200), kHeight);
    EXPECT_FALSE(control->isTouchWillBeProcessed(&below));
    tap(store_->backButton_->getPositionX(), store_->backButton_->getPositionY());
    EXPECT_FALSE(store_->isTouchEnabled_);
    EXPECT_TRUE(control->isTouchWillBeProcessed(&below)) << "once leaving, every touch is the control layer's";
    steps(1.5f);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
}

TEST_F(GameStoreSceneTest, TheRouterLeadsToTheOldStoreAndBack)
{
    game()->gotoGameStoreScene();
    steps(1.5f);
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
    EXPECT_FALSE(store_->backButton_->isVisible());
    EXPECT_TRUE(store_->getCloseButton()->isVisible());
    steps(0.25f);
    EXPECT_EQ(store_->getPosition(), engine::Vec2());
    store_->hideWithAnimation();
    steps(0.25f);
    EXPECT_FALSE(store_->isVisible());
    EXPECT_EQ(store_->getPosition(), engine::Vec2(0, -kHeight));

    store_->alertDialog_ = AlertDialogLayer::create(nullptr, nullptr, false);
    store_->alertDialog_->retain();
    store_->addChild(store_->alertDialog_);
    store_->confirmDialog_ = ConfirmDialogLayer::create(nullptr, nullptr);
    store_->confirmDialog_->retain();
    store_->addChild(store_->confirmDialog_);
    store_->isTouchEnabled_ = false;
    store_->hideAlertDialog();
    EXPECT_EQ(store_->alertDialog_, nullptr);
    EXPECT_TRUE(store_->isTouchEnabled_);
    store_->isTouchEnabled_ = false;
    store_->hideConfirmDialog();
    steps(0.2f);
    EXPECT_NE(store_->confirmDialog_, nullptr) << "it goes 0.3 s after it hides";
    steps(0.15f);
    EXPECT_EQ(store_->confirmDialog_, nullptr);
    EXPECT_TRUE(store_->isTouchEnabled_);
}

TEST_F(GameStoreSceneTest, ARatingPaysThePlainCoinsRowASecondLater)
{
    addCounters();
    engine::NotificationCenter::sharedInstance()->postNotification("kNotificationUserRatedForFreeCoins");
    steps(0.9f);
    EXPECT_EQ(store_->getCoinFlights(), 0);
    steps(0.4f);
    EXPECT_GT(store_->getCoinFlights(), 0);
    EXPECT_EQ(row(2)->getCoinCountLabel()->getString(), "x600");
    EXPECT_TRUE(row(2)->getCart()->isVisible());
}

} // namespace
