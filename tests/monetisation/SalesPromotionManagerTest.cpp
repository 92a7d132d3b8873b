#include "app/GameShellFixture.h"

#include "src/foundation/UserDataManager.h"
#include "engine/platform/Random.h"
#include "src/monetisation/SalesPromotionManager.h"

namespace {

// The promotion switch is read once, when the manager is made: every test here has it on.
class SalesPromotionManagerTest : public GameShellFixture {
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        settings()->setSalesPromotionEnabled();
        promotions_ = SalesPromotionManager::sharedInstance();
    }

    static UserDataManager* settings() { return UserDataManager::sharedInstance(); }
    static void setStars(int stars) { settings()->saveEncryptedIntValue(stars, "CFGStarCount"); }

    SalesPromotionManager* promotions_ = nullptr;
};

} // namespace

TEST_F(SalesPromotionManagerTest, BeforeTheFirstLevelOfAWorldOncePerWorld)
{
    struct Case {
        int stars, lastUnlocked, nextShow, level;
        bool shown;
        int nextShowAfter;
    };
    const Case cases[] = {
        {23, 22, 0, 22, true, 23},   {23, 22, 23, 22, false, 23}, {23, 33, 23, 33, true, 34},
        {23, 11, 0, 11, false, 0},   {23, 23, 0, 23, false, 0},   {23, 45, 0, 44, false, 0},
        {0, 22, 0, 22, false, 0},    {50, 44, 40, 44, true, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setStars(c.stars);
        settings()->saveLastUnlockedLevelIndex(c.lastUnlocked);
        settings()->saveNextShowSalesPromotionLevelIndex(c.nextShow);
        game()->currentLevelIndex_ = c.level;
        EXPECT_EQ(promotions_->shouldShowPromotionPackageBeforeEnterLevel(), c.shown);
        EXPECT_EQ(settings()->getNextShowSalesPromotionLevelIndex(), c.nextShowAfter);
    }
}

TEST_F(SalesPromotionManagerTest, StoreClosedWithoutPurchaseEveryThirdTimeFromThree)
{
    setStars(23);
    ASSERT_EQ(settings()->getCloseStoreWithoutPurchaseCount(), 0);
    for (int count = 1; count <= 9; ++count) {
        settings()->increaseCloseStoreWithoutPurchaseCount();
        ASSERT_EQ(settings()->getCloseStoreWithoutPurchaseCount(), count);
        EXPECT_EQ(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed(), count > 2 && count % 3 == 0)
            << count;
    }
    setStars(0);
    EXPECT_FALSE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed()) << "no power-up unlocked";
}

TEST_F(SalesPromotionManagerTest, PackageOneAndTwoNeedARecordedPack)
{
    promotions_->resetLastPurchasedPackageInfo();
    promotions_->resetLastTryToPurchasePackageInfo();
    for (int roll = 0; roll < 8; ++roll) {
        EXPECT_FALSE(promotions_->shouldShowPromotionPackageOneDialog());
        EXPECT_FALSE(promotions_->shouldShowPromotionPackageTwoDialog());
    }
    engine::Random::setSystemRandomSource(engine::Random::scripted({1, 0}));
    promotions_->setLastPurchasedPackageInfo(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1);
    EXPECT_TRUE(promotions_->shouldShowPromotionPackageOneDialog());
    EXPECT_FALSE(promotions_->shouldShowPromotionPackageOneDialog());
    engine::Random::setSystemRandomSource(nullptr);
    PowerUpType type;
    StoreItemType item;
    promotions_->getLastPurchasedPackageInfo(type, item);
    EXPECT_EQ(type, PowerUpTypeLaserAim);
    EXPECT_EQ(item, StoreItemTypeLaserAimPack1);
    promotions_->resetLastPurchasedPackageInfo();
    promotions_->getLastPurchasedPackageInfo(type, item);
    EXPECT_EQ(type, PowerUpTypeNone);
    EXPECT_EQ(item, StoreItemTypeNone);
}

TEST_F(SalesPromotionManagerTest, CoolDownAfterALaunchOffer)
{
    settings()->removePromotionCoolDownPeriodStartTime();
    EXPECT_FALSE(promotions_->isInCoolDownPeriod());
    settings()->renewPromotionCoolDownPeriodStartTime();
    EXPECT_TRUE(promotions_->isInCoolDownPeriod()) << "a player who never paid waits two days";
    clock().advance(2 * 86400.0 + 1);
    EXPECT_FALSE(promotions_->isInCoolDownPeriod());
}
