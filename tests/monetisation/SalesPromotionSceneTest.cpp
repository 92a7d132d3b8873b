/*
 * Runs the promotion scene frame by frame and taps its buttons to check the launch offer from
 * appearing to leaving, both by closing and by buying. start() makes a scene the running one and
 * hands back its first child, tapOn() sends a touch at a node's place on screen, and stepExactly()
 * moves the scene's delays on. Two further tests check static file-name functions, and one the
 * source value that each way into the scene reports.
 */
#include "app/WindowedShellFixture.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/GLView.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

class SalesPromotionSceneTest : public WindowedShellFixture {
protected:
    SalesPromotionScene* start(engine::Scene* scene)
    {
        director()->runWithScene(scene);
        director()->stepFrame(0.0f);
        return static_cast<SalesPromotionScene*>(scene->getChildren().front());
    }
    static UserDataManager* settings() { return UserDataManager::sharedInstance(); }
    // A node's position is relative to its parent, so the parent converts it to world space. Both
    // touches use one point and the id 0, which makes them one tap.
    static void tapOn(const engine::Node* node)
    {
        const engine::Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition());
        director()->getTouchDispatcher()->touchBegan(0, point);
        director()->getTouchDispatcher()->touchEnded(0, point);
    }
    // Callers that check delays pass fractions such as 0.25 and 0.0625, which are exact in binary,
    // so their sums reach a delay without rounding error.
    static void stepExactly(float seconds) { director()->stepFrame(seconds); }
};

} // namespace

TEST_F(SalesPromotionSceneTest, BackgroundFollowsTheWorldOfTheLevel)
{
    struct Case {
        int level;
        const char* file;
    };
    // The file number is level / 11 + 1 and wraps after 11 worlds: 35 / 11 = 3 gives 04, 110 gives
    // 11, and 121 / 11 = 11 starts again at 01.
    const Case cases[] = {{0, "background01.png"},
                          {35, "background04.png"},
                          {99, "background10.png"},
                          {110, "background11.png"},
                          {121, "background01.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SalesPromotionScene::backgroundFileForLevel(c.level), c.file) << c.level;
    }
}

TEST_F(SalesPromotionSceneTest, TheLaunchOfferShowsAfterASecondAndClosingGoesToTheMainMenu)
{
    settings()->saveEncryptedIntValue(0, "CFGStarCount");
    SalesPromotionScene* scene = start(SalesPromotionScene::sceneAtLaunchUp());
    EXPECT_EQ(scene->getVortelWindCountLabel(), nullptr) << "VortelWind locked: no counter";
    ASSERT_NE(scene->getLaserAimCountLabel(), nullptr);
    SalesPromotionDialogPackageThree* dialog = scene->getPackageThreeDialog();
    ASSERT_NE(dialog, nullptr);
    // 0.75 + 0.25 makes the full second after which the offer shows; the first step proves it does
    // not come sooner.
    stepExactly(0.75f);
    EXPECT_FALSE(dialog->isShown());
    stepExactly(0.25f);
    ASSERT_TRUE(dialog->isShown());
    stepExactly(0.5f);
    tapOn(dialog->getCloseButton());
    EXPECT_FALSE(dialog->isShown());
    // Closing hides the dialog at once but leaves after 0.3 s: 0.25 is short of it, 0.3125 is past
    // it.
    stepExactly(0.25f);
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeMainMenu) << "unchanged before the 0.3 s";
    EXPECT_FALSE(director()->isInTransition());
    stepExactly(0.0625f);
    EXPECT_TRUE(director()->isInTransition()) << "the hand-over to the main menu has started";
    EXPECT_TRUE(dialog->getPanel()->isVisible()) << "in the scene the panel stays below the window";
}

TEST_F(SalesPromotionSceneTest, BuyingTheLaunchOfferGrantsItAndLeavesAfterTheGrant)
{
    settings()->saveEncryptedIntValue(50, "CFGStarCount");
    SalesPromotionScene* scene = start(SalesPromotionScene::sceneAtLaunchUp());
    SalesPromotionDialogPackageThree* dialog = scene->getPackageThreeDialog();
    // Frame by frame until the offer is in: its icons are recorded once the panel has slid in.
    for (int i = 0; i < 90; ++i)
        stepExactly(kFrame);
    // Read before the tap, because the purchase stores the goods at once; the label text is kept
    // as well, since it must lag behind.
    const int winds = settings()->getVortelWindCount();
    const int aims = settings()->getLaserAimCount();
    const size_t backKeys = AndroidBackKeyManager::sharedInstance()->getCallbackCount();
    const std::string shownAims = scene->getLaserAimCountLabel()->getString();
    tapOn(dialog->getPurchaseButton());
    EXPECT_TRUE(dialog->isTouchBlocked());
    EXPECT_EQ(AndroidBackKeyManager::sharedInstance()->getCallbackCount(), backKeys + 1);
    // The goods are stored with the purchase; only their show waits.
    const CommonPromotionPackageInfo& offer = dialog->getPackageInfo();
    // Base and bonus may be of the same power-up or of different ones, so each stored count is
    // compared with the sum of the parts of its own type.
    const int bonusWinds = offer.bonusPowerUpType == PowerUpTypeVortelWind ? offer.bonusCount : 0;
    const int bonusAims = offer.bonusPowerUpType == PowerUpTypeLaserAim ? offer.bonusCount : 0;
    const int baseWinds = offer.basePowerUpType == PowerUpTypeVortelWind ? offer.baseCount : 0;
    const int baseAims = offer.basePowerUpType == PowerUpTypeLaserAim ? offer.baseCount : 0;
    EXPECT_EQ(settings()->getVortelWindCount() - winds, baseWinds + bonusWinds);
    EXPECT_EQ(settings()->getLaserAimCount() - aims, baseAims + bonusAims);
    stepExactly(0.0625f);
    EXPECT_EQ(scene->getLaserAimCountLabel()->getString(), shownAims);
    stepExactly(0.0625f);
    const std::string counted = "x" + std::to_string(settings()->getLaserAimCount());
    // With no laser aim in the offer the label would already equal the stored count, so the lag is
    // checked when some was granted.
    if (baseAims + bonusAims > 0) {
        EXPECT_NE(scene->getLaserAimCountLabel()->getString(), counted) << "the counter waits for the icon";
    }
    // Queued by the grant step while the queue was walked, so that frame already counted.
    stepExactly(1.375f);
    EXPECT_EQ(scene->getLaserAimCountLabel()->getString(), counted) << "the icon has arrived";
    // 1.375 s plus the 0.0625 s of the grant frame make 1.4375 s, still before the scene leaves;
    // the next frame brings it to 1.5 s.
    EXPECT_FALSE(director()->isInTransition());
    stepExactly(0.0625f);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(AndroidBackKeyManager::sharedInstance()->getCallbackCount(), backKeys);
}

TEST_F(SalesPromotionSceneTest, TheStarterOffersSourceFollowsTheWayIn)
{
    struct Case {
        engine::Scene* (*factory)();
        int source;
    };
    const Case cases[] = {{SalesPromotionScene::sceneAtLaunchUp, -1},
                          {SalesPromotionScene::sceneBeforeEnterLevel, -1},
                          {SalesPromotionScene::sceneFromLeaderboardDialogStarterPack, 0},
                          {SalesPromotionScene::sceneFromLevelSelectSceneStarterPack, 1}};
    for (const Case& c : cases) {
        auto* scene = static_cast<SalesPromotionScene*>(c.factory()->getChildren().front());
        EXPECT_EQ(scene->getStarterPackStatisticShowUpSourceValue(), c.source);
        // Switching the scene to the way in before a level must give -1 whatever its factory had
        // set, so scenes that reported 0 or 1 lose that value too.
        scene->setShowUpBeforeEnterClassicLevel();
        EXPECT_EQ(scene->getShowUpFrom(), SalesPromotionScene::kShowUpFromBeforeEnterLevel);
        EXPECT_EQ(scene->getStarterPackStatisticShowUpSourceValue(), -1);
    }
}

TEST(SalesPromotionDialogPackageThreeIcons, OnlyThePowerUpsHaveAnIcon)
{
    EXPECT_EQ(SalesPromotionDialogPackageThree::getPowerUpIconFileName(PowerUpTypeVortelWind), "VortelWindIcon.png");
    EXPECT_EQ(SalesPromotionDialogPackageThree::getPowerUpIconFileName(PowerUpTypeLaserAim), "TargetIcon.png");
    EXPECT_EQ(SalesPromotionDialogPackageThree::getPowerUpIconFileName(PowerUpTypeNone), "");
}
