/*
 * Checks how the gift count is loaded from the settings and corrected there. Stored values are
 * reloaded through the manager, and both its count and the stored one are compared.
 */
#include "app/GameShellFixture.h"

#include "src/foundation/UserDataManager.h"
#include "src/menus/DailyFreeGiftManager.h"

using DailyFreeGiftManagerTest = GameShellFixture;

TEST_F(DailyFreeGiftManagerTest, ANewPlayerStartsWithAGiftReady)
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    DailyFreeGiftManager* gifts = DailyFreeGiftManager::sharedInstance();
    EXPECT_EQ(gifts->getRemainedGiftCount(), 1);
    EXPECT_EQ(settings->getRemainedDailyGiftCount(), 1) << "the default -1 is stored back as 1";

    struct Case {
        int stored, loaded;
    };
    // 0 and 1 are kept; 2 and -5 lie outside that range, so both load as 1 and are written back as
    // 1.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{-5, 1}}) {
        settings->saveRemainedDailyGiftCount(c.stored);
        gifts->updateRemainedGiftsAndRecoveryTime();
        EXPECT_EQ(gifts->getRemainedGiftCount(), c.loaded) << c.stored;
        EXPECT_EQ(settings->getRemainedDailyGiftCount(), c.loaded) << c.stored;
    }
}
