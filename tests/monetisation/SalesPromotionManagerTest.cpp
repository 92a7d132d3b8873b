#include "app/GameShellFixture.h"

#include "src/foundation/UserDataManager.h"
#include "engine/platform/Random.h"

#include <cstdlib>
#include "src/monetisation/CommonPromotionPackageInfo.h"
#include "src/monetisation/SalesPromotionManager.h"

namespace {

// Every test here has the promotion switch on and starts with a player who never paid.
class SalesPromotionManagerTest : public GameShellFixture {
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        settings()->setSalesPromotionEnabled();
        settings()->saveEncryptedIntValue(0, "CFGAdsRemoved");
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
        {23, 22, 0, 22, true, 23}, {23, 22, 23, 22, false, 23}, {23, 33, 23, 33, true, 34}, {23, 11, 0, 11, false, 0},
        {23, 23, 0, 23, false, 0}, {23, 45, 0, 44, false, 0},   {0, 22, 0, 22, false, 0},   {50, 44, 40, 44, true, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setStars(c.stars);
        settings()->saveLastUnlockedLevelIndex(c.lastUnlocked);
        settings()->saveNextShowSalesPromotionLevelIndex(c.nextShow);
        game()->setCurrentLevelIndex(c.level);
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
        EXPECT_EQ(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed(),
                  count > 2 && count % 3 == 0)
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

namespace {

// The starter-pack clock, with the shared clock put at a chosen offset from the activation
// second (recorded on the first question after laser aim is unlocked) and put back afterwards.
class StarterPackClockTest : public SalesPromotionManagerTest {
protected:
    void SetUp() override
    {
        SalesPromotionManagerTest::SetUp();
        startSeconds_ = clock().timeOfDay().seconds;
        setStars(23);
        ASSERT_FALSE(settings()->hasPurchasedStarterPackage()) << "only a child process buys it";
        promotions_->getStarterPackRemainedSecondsForCurrentOffer();
        ASSERT_GE(settings()->getStarterPackActivateRelativeSeconds(), 0) << "the first question starts the cycles";
    }
    void TearDown() override
    {
        clock().setTime(startSeconds_);
        SalesPromotionManagerTest::TearDown();
    }
    void atOffset(long long offset)
    {
        const long long activation = settings()->getStarterPackActivateRelativeSeconds();
        const long long now = settings()->getCurrentSecondsSinceReferenceTime();
        clock().setTime(clock().timeOfDay().seconds + activation + offset - now);
    }

    long long startSeconds_ = 0;
};

} // namespace

TEST_F(StarterPackClockTest, SeventyTwoHoursOpenThenTwelveClosedInEachCycle)
{
    struct Case {
        long long offset;
        int remained;
        bool shown;
    };
    const Case cases[] = {
        {0, 259200, true},
        {259199, 1, true},
        {259200, 0, false},
        {259201, -1, false},
        {302399, -43199, false},
        {302400, 259200, true},
        {302400 + 3600, 255600, true},
        {-1, 259201, true},
        {-302400, 259200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        atOffset(c.offset);
        EXPECT_EQ(promotions_->getStarterPackRemainedSecondsForCurrentOffer(), c.remained);
        EXPECT_EQ(promotions_->shouldShowStarterPackage(), c.shown);
    }
}

TEST_F(StarterPackClockTest, TheShownCountdownStaysWithinTheWindowWhenTheClockWasSetBack)
{
    atOffset(-10);
    EXPECT_EQ(promotions_->getStarterPackRemainedSecondsForCurrentOffer(), 259210);
    EXPECT_EQ(promotions_->getStarterPackRemainedSecondsToShow(), 259200);
    atOffset(10);
    EXPECT_EQ(promotions_->getStarterPackRemainedSecondsToShow(), 259190);
}

TEST_F(StarterPackClockTest, NotOfferedOnceBoughtOrWhileLaserAimIsLocked)
{
    atOffset(100);
    EXPECT_TRUE(promotions_->shouldShowStarterPackage());
    setStars(0);
    EXPECT_FALSE(promotions_->shouldShowStarterPackage());
    setStars(23);
    // The purchase is for good, so it is made in a child process.
    EXPECT_EXIT(
        {
            settings()->setHasPurchasedStarterPackage();
            std::_Exit(promotions_->shouldShowStarterPackage() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(promotions_->shouldShowStarterPackage());
}

TEST_F(StarterPackClockTest, VortelWindTakesEveryOtherCycleOnceUnlocked)
{
    struct Case {
        int stars;
        long long offset;
        PowerUpType type;
        StoreItemType item;
    };
    const Case cases[] = {
        {23, 0, PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1},
        {23, 302400, PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1},
        {50, 0, PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1},
        {50, 302400, PowerUpTypeVortelWind, StoreItemTypeVortelWindPack1},
        {50, 2 * 302400 + 5, PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1},
        {50, 3 * 302400 + 5, PowerUpTypeVortelWind, StoreItemTypeVortelWindPack1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        setStars(c.stars);
        atOffset(c.offset);
        CommonPromotionPackageInfo info;
        info.bonusPowerUpType = PowerUpTypeVortelWind;
        info.priceInteger = 7;
        promotions_->getPackageInfoForStarterPack(info);
        EXPECT_EQ(info.basePowerUpType, c.type);
        EXPECT_EQ(info.offeredItem, c.item);
        EXPECT_EQ(info.baseCount, 5);
        EXPECT_EQ(info.bonusCount, 2);
        EXPECT_EQ(info.discountPercent, 28);
        EXPECT_EQ(info.bonusPowerUpType, PowerUpTypeVortelWind) << "left as the caller set it";
        EXPECT_EQ(info.priceInteger, 7);
    }
}

TEST_F(SalesPromotionManagerTest, TheSwitchIsReadAtEachQuestion)
{
    setStars(23);
    while (settings()->getCloseStoreWithoutPurchaseCount() % 3 != 0 ||
           settings()->getCloseStoreWithoutPurchaseCount() < 3)
        settings()->increaseCloseStoreWithoutPurchaseCount();
    settings()->saveEncryptedIntValue(0, "CFGAdsRemoved");
    EXPECT_TRUE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed());
    settings()->setSalesPromotionDisabled();
    EXPECT_FALSE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed());
    settings()->setSalesPromotionEnabled();
    EXPECT_TRUE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed());
}
