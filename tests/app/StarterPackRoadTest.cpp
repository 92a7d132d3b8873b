#include "app/WindowedShellFixture.h"
#include "support/ChildChecks.h"

#include "src/foundation/UserDataManager.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/monetisation/SalesPromotionDialogStarterPackage.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/GLView.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The starter pack from the level map, through the router, frame by frame as the game runs.
class StarterPackRoadTest : public WindowedShellFixture {
protected:
    static void tap(const engine::Node* node)
    {
        const engine::Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition());
        director()->getTouchDispatcher()->touchBegan(0, point);
        director()->getTouchDispatcher()->touchEnded(0, point);
    }
    // Frames until `shown` holds, at most `limit` of them.
    template <typename Condition>
    static bool framesUntil(Condition shown, int limit)
    {
        for (int i = 0; i < limit && !shown(); ++i)
            director()->stepFrame(kFrame);
        return shown();
    }
    static bool settled() { return !director()->isInTransition() && !director()->hasPendingScene(); }
};

} // namespace

// A player who has just unlocked laser aim taps the starter-pack button on the level map, sees
// the offer with its countdown, buys it, watches the icon reach the counter and is back on the
// map, where the button no longer shows. The purchase is for good, so it runs in a child process.
TEST_F(StarterPackRoadTest, FromTheLevelMapToTheOfferAndBackWithThePack)
{
    EXPECT_EXIT(
        {
            ChildChecks checks;
            auto expect = [&checks](bool holds, const char* what) { checks.expect(holds, what); };
            UserDataManager* settings = UserDataManager::sharedInstance();
            settings->saveEncryptedIntValue(23, "CFGStarCount");
            const int aims = settings->getLaserAimCount();
            director()->runWithScene(GameLevelSelectScene::scene());
            director()->stepFrame(kFrame);
            GameLevelSelectScene* map = shownLayer<GameLevelSelectScene>();
            expect(map != nullptr && map->getStarterPackButton()->isVisible(), "the button is on the map");
            framesUntil([] { return false; }, 30);
            tap(map->getStarterPackButton());

            expect(framesUntil([] { return shownLayer<SalesPromotionScene>() != nullptr && settled(); }, 120),
                   "the offer's scene");
            SalesPromotionScene* offer = shownLayer<SalesPromotionScene>();
            SalesPromotionDialogStarterPackage* dialog = offer != nullptr ? offer->getStarterPackDialog() : nullptr;
            expect(dialog != nullptr && framesUntil([dialog] { return dialog->isShown(); }, 90), "the offer shows");
            framesUntil([] { return false; }, 30);
            char hours[8];
            std::snprintf(hours, sizeof hours, "%02d",
                          SalesPromotionManager::sharedInstance()->getStarterPackRemainedSecondsToShow() / 3600);
            expect(dialog->getTimeLabel(0)->getString() == hours, "the countdown shows the window's hours");
            tap(dialog->getPurchaseButton());
            framesUntil([] { return false; }, 10);
            expect(settings->getLaserAimCount() == aims + 7, "the pack is granted");
            const std::string counted = "x" + std::to_string(aims + 7);
            expect(framesUntil([&] { return offer->getLaserAimCountLabel()->getString() == counted; }, 60),
                   "the icon reaches the counter");

            expect(framesUntil([] { return shownLayer<GameLevelSelectScene>() != nullptr && settled(); }, 200),
                   "back on the map");
            GameLevelSelectScene* back = shownLayer<GameLevelSelectScene>();
            expect(back != nullptr && !back->getStarterPackButton()->isVisible(), "the button is gone");
            std::_Exit(checks.broken); // no exit-time checks of the parent's state
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(UserDataManager::sharedInstance()->hasPurchasedStarterPackage());
}
