/*
 * Sets up stored settings and the shared clock, asks the promotion manager whether to offer a
 * package and what it holds, and compares the answers with expected rows. Stars, paid state,
 * store-close count and pack records go in through the settings object or the manager itself. The
 * starter-pack and launch fixtures build on the first one, move the clock relative to a recorded
 * start and put it back in TearDown. The last two tests call static table functions and need no
 * fixture.
 */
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
    // The switch is stored before the manager is asked for, because a manager made by that call
    // reads it there and then; a value stored later counts after onRemoteConfigDownloaded().
    void SetUp() override
    {
        GameShellFixture::SetUp();
        settings()->setSalesPromotionEnabled();
        settings()->saveEncryptedIntValue(0, "CFGAdsRemoved");
        promotions_ = SalesPromotionManager::sharedInstance();
    }

    static UserDataManager* settings() { return UserDataManager::sharedInstance(); }
    // Stars decide which power-ups are unlocked: in these tests 0 gives none, 23 gives laser aim,
    // and 50 gives VortelWind as well.
    static void setStars(int stars) { settings()->saveEncryptedIntValue(stars, "CFGStarCount"); }

    SalesPromotionManager* promotions_ = nullptr;
};

} // namespace

// The offer needs a power-up, and the level must be the last unlocked one and open a world. A
// world has 11 levels, so 22, 33 and 44 qualify and 23 does not; 11, the start of the second
// world, shows nothing either. Showing moves the next-show index to level + 1, so after level 22
// it is 23 and asking again for 22 is refused. A refusal leaves the index alone.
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
    // The count is still 9, which would show the offer, so this refusal comes from the stars.
    setStars(0);
    EXPECT_FALSE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed()) << "no power-up unlocked";
}

TEST_F(SalesPromotionManagerTest, PackageOneAndTwoNeedARecordedPack)
{
    promotions_->resetLastPurchasedPackageInfo();
    promotions_->resetLastTryToPurchasePackageInfo();
    // Eight questions each, because a recorded pack leads to a random draw and a single no could
    // be luck.
    for (int roll = 0; roll < 8; ++roll) {
        EXPECT_FALSE(promotions_->shouldShowPromotionPackageOneDialog());
        EXPECT_FALSE(promotions_->shouldShowPromotionPackageTwoDialog());
    }
    // Fixes the draw: 1 makes the first question answer yes, and 0 makes the second answer no for
    // the same recorded pack.
    engine::Random::setSystemRandomSource(engine::Random::scripted({1, 0}));
    promotions_->setLastPurchasedPackageInfo(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1);
    EXPECT_TRUE(promotions_->shouldShowPromotionPackageOneDialog());
    EXPECT_FALSE(promotions_->shouldShowPromotionPackageOneDialog());
    // Reached even when a check above fails, since EXPECT does not leave the test, so the script
    // does not stay installed for later tests.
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
    // Two days are 172800 seconds; one more puts the clock past the limit, so the test does not
    // settle what happens exactly on it.
    clock().advance(2 * 86400.0 + 1);
    EXPECT_FALSE(promotions_->isInCoolDownPeriod());
}

namespace {

// The starter-pack clock, with the shared clock put at a chosen offset from the activation
// second (recorded on the first question after laser aim is unlocked) and put back afterwards.
class StarterPackClockTest : public SalesPromotionManagerTest {
protected:
    // startSeconds_ is saved before any ASSERT, because TearDown runs even when SetUp fails and
    // would otherwise set the clock to 0. The stars come before the question, as the activation is
    // not recorded while laser aim is locked.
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
    // Moves the clock by the gap between the wanted and the current relative second. With
    // activation 1000, now 1500 and offset 100 the clock goes back by 400, which makes the
    // relative second 1100. A negative offset puts it before the activation.
    void atOffset(long long offset)
    {
        const long long activation = settings()->getStarterPackActivateRelativeSeconds();
        const long long now = settings()->getCurrentSecondsSinceReferenceTime();
        clock().setTime(clock().timeOfDay().seconds + activation + offset - now);
    }

    long long startSeconds_ = 0;
};

} // namespace

// A cycle is 302400 seconds: 259200 open, then 43200 closed. The expected value is 259200 minus
// offset % 302400, and the pack shows while that is above 0. Offset 302399 gives 259200 - 302399 =
// -43199, the last closed second, and 302400 starts over at 259200. The remainder keeps the sign
// of the offset, as in C++, so -1 gives 259201 and counts as open, and -302400 gives 259200.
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

// Ten seconds before the activation the raw value is 259200 + 10, more than a window holds, and
// the value for display is capped at 259200. At offset 10 it is 259190, under the cap, and passes
// unchanged.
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

// Cycles count from 0 at the activation. With 50 stars the odd ones offer VortelWind and the even
// ones laser aim: 3 * 302400 + 5 lies in cycle 3, so VortelWind. With 23 stars cycle 1 stays with
// laser aim.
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

TEST_F(SalesPromotionManagerTest, TheSwitchIsReadWhenMadeAndAgainOnARemoteConfiguration)
{
    setStars(23);
    while (settings()->getCloseStoreWithoutPurchaseCount() % 3 != 0 ||
           settings()->getCloseStoreWithoutPurchaseCount() < 3)
        settings()->increaseCloseStoreWithoutPurchaseCount();
    settings()->saveEncryptedIntValue(0, "CFGAdsRemoved");
    EXPECT_TRUE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed());
    // The manager works from its own copy of the switch, so storing off, and later on, changes no
    // answer until onRemoteConfigDownloaded() reads it again.
    settings()->setSalesPromotionDisabled();
    EXPECT_TRUE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed())
        << "the stored switch holds from the next read on";
    promotions_->onRemoteConfigDownloaded();
    EXPECT_FALSE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed());
    settings()->setSalesPromotionEnabled();
    EXPECT_FALSE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed());
    promotions_->onRemoteConfigDownloaded();
    EXPECT_TRUE(promotions_->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed());
}

namespace {

// The launch rules, with the first start recorded at the fixture's clock and the clock then
// moved on by whole days (and a minute).
class LaunchOfferTest : public SalesPromotionManagerTest {
protected:
    void SetUp() override
    {
        SalesPromotionManagerTest::SetUp();
        firstStart_ = clock().timeOfDay().seconds;
        settings()->recordRelativeSecondsIfFirstTimeStartUp();
    }
    void TearDown() override
    {
        clock().setTime(firstStart_);
        SalesPromotionManagerTest::TearDown();
    }
    void daysAfterFirstStart(int days) { clock().setTime(firstStart_ + days * 86400LL + 60); }
    // A cool-down that started `days` whole days (and a minute) before now; -1: none.
    void coolDownStarted(int days)
    {
        if (days < 0) {
            settings()->removePromotionCoolDownPeriodStartTime();
            return;
        }
        // The settings record the current clock second as the start, so the clock goes back, the
        // start is stored, and the clock returns to now.
        const long long now = clock().timeOfDay().seconds;
        clock().setTime(now - days * 86400LL - 60);
        settings()->renewPromotionCoolDownPeriodStartTime();
        clock().setTime(now);
    }
    static void setPaid(bool paid) { settings()->saveEncryptedIntValue(paid ? 1 : 0, "CFGAdsRemoved"); }

    long long firstStart_ = 0;
};

} // namespace

TEST_F(LaunchOfferTest, PackageThreeForANonPayerFromTheThirdDayPackageFourForAPayerFromTheSeventh)
{
    struct Case {
        const char* name;
        bool enabled;
        int stars;
        bool paid;
        int daysPassed;
        int coolDownDaysAgo;
        int packageFourShows;
        bool three;
        bool four;
    };
    // In coolDownDaysAgo, -1 means none was started. Day numbers start at 1, so daysPassed 2 is
    // day 3. A non-payer waits 2 days between offers; a payer with one package-four show waits 8,
    // so 7 days is refused and 8 accepted, while with no show yet the wait is 0.
    const Case cases[] = {
        {"non-payer on day 3", true, 23, false, 2, -1, 0, true, false},
        {"non-payer on day 2", true, 23, false, 1, -1, 0, false, false},
        {"non-payer without a power-up", true, 0, false, 9, -1, 0, false, false},
        {"non-payer with VortelWind only counted as a power-up", true, 50, false, 2, -1, 0, true, false},
        {"non-payer one day into the cool-down", true, 23, false, 5, 1, 0, false, false},
        {"non-payer after two days of cool-down", true, 23, false, 5, 2, 0, true, false},
        {"payer on day 7, first offer", true, 23, true, 6, 0, 0, false, true},
        {"payer on day 6", true, 23, true, 5, -1, 0, false, false},
        {"payer without a power-up", true, 0, true, 9, -1, 0, false, false},
        {"payer 7 days after the first offer", true, 23, true, 20, 7, 1, false, false},
        {"payer 8 days after the first offer", true, 23, true, 20, 8, 1, false, true},
        {"switched off", false, 23, false, 9, -1, 0, false, false},
        {"switched off, payer", false, 23, true, 9, -1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enabled ? settings()->setSalesPromotionEnabled() : settings()->setSalesPromotionDisabled();
        // The manager reads the stored switch when it is made or told the configuration came.
        promotions_->onRemoteConfigDownloaded();
        setStars(c.stars);
        setPaid(c.paid);
        // The loop can raise the count but not lower it, so rows with 0 shows stand before those
        // with 1. The two switched-off rows run with 1 left over, which does not matter as they
        // have no cool-down.
        while (settings()->getSalesPromotionPackage4ShowUpCount() < c.packageFourShows)
            settings()->increaseSalesPromotionPackage4ShowUpCount();
        daysAfterFirstStart(c.daysPassed);
        ASSERT_EQ(settings()->getDaysSinceFirstStartUp(), c.daysPassed + 1);
        coolDownStarted(c.coolDownDaysAgo);
        EXPECT_EQ(promotions_->shouldShowPromotionPackageThreeDialogAtLaunchUp(), c.three);
        EXPECT_EQ(promotions_->shouldShowPromotionPackageFourDialogAtLaunchUp(), c.four);
    }
}

TEST_F(LaunchOfferTest, APayersCoolDownFollowsTheTableOfPackageFourShows)
{
    const int days[] = {0, 8, 13, 14, 15, 13, 24, 27, 19, 36, 25, 37, 43, 48, 50, 31, 40};
    setPaid(true);
    for (int shows = 0; shows <= 19; ++shows) {
        SCOPED_TRACE(shows);
        while (settings()->getSalesPromotionPackage4ShowUpCount() < shows)
            settings()->increaseSalesPromotionPackage4ShowUpCount();
        const int limit = shows < 17 ? days[shows] : 40;
        // With limit 0 there is no day inside the wait, and limit - 1 would be -1, which removes
        // the cool-down instead. For one show the limit is 8: 7 days and a minute still wait, 8
        // days and a minute do not.
        if (limit > 0) {
            coolDownStarted(limit - 1);
            EXPECT_TRUE(promotions_->isInCoolDownPeriod()) << limit - 1 << " days in";
        }
        coolDownStarted(limit);
        EXPECT_FALSE(promotions_->isInCoolDownPeriod()) << limit << " days in";
    }
    // Without a started cool-down nobody waits.
    coolDownStarted(-1);
    EXPECT_FALSE(promotions_->isInCoolDownPeriod());
}

TEST_F(SalesPromotionManagerTest, APayersLaunchOfferRepeatsTheLastPackBought)
{
    struct Case {
        StoreItemType lastBought; // recorded by the in-play store
        int stars;
        PowerUpType base;
        StoreItemType item;
        PowerUpType bonus;
        int baseCount, bonusCount, discount, price;
    };
    const Case cases[] = {
        {StoreItemTypeVortelWindPack1, 50, PowerUpTypeVortelWind, StoreItemTypeVortelWindPack1, PowerUpTypeVortelWind,
         5, 2, 28, 2},
        {StoreItemTypeVortelWindPack4, 50, PowerUpTypeVortelWind, StoreItemTypeVortelWindPack4, PowerUpTypeVortelWind,
         100, 10, 46, 34},
        {StoreItemTypeLaserAimPack3, 23, PowerUpTypeLaserAim, StoreItemTypeLaserAimPack3, PowerUpTypeLaserAim, 25, 5,
         44, 9},
        // Nothing bought from the in-play store (or a tiny pack): laser-aim pack 1 with a bonus of
        // VortelWind once that is unlocked.
        {StoreItemTypeNone, 23, PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1, PowerUpTypeLaserAim, 5, 2, 28, 2},
        {StoreItemTypeTinyPowerUpPack, 50, PowerUpTypeLaserAim, StoreItemTypeLaserAimPack1, PowerUpTypeVortelWind, 5, 2,
         28, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastBought);
        setStars(c.stars);
        settings()->recordMainStorePurchaseSuccessEvent(c.base, c.lastBought);
        ASSERT_EQ(settings()->getLastPurchasedIAPType(), c.lastBought);
        for (auto build : {&SalesPromotionManager::getPackageInfoForPurchasedUserWhenLaunchUp,
                           &SalesPromotionManager::getPackageInfoBeforeEnterNewWorldFirstLevel}) {
            CommonPromotionPackageInfo info;
            (promotions_->*build)(info);
            EXPECT_EQ(info.basePowerUpType, c.base);
            EXPECT_EQ(info.offeredItem, c.item);
            EXPECT_EQ(info.bonusPowerUpType, c.bonus);
            EXPECT_EQ(info.baseCount, c.baseCount);
            EXPECT_EQ(info.bonusCount, c.bonusCount);
            EXPECT_EQ(info.discountPercent, c.discount);
            EXPECT_EQ(info.priceInteger, c.price);
        }
    }
}

// The close count runs from 0 to 12. Up to and including 9 the little pack is offered, and from 10
// the tiny one. Stars alternate alongside, so the base power-up is seen to follow the stars while
// pack and discount follow the count.
TEST_F(SalesPromotionManagerTest, ANonPayersOfferIsTheLittlePackUntilTheNinthCloseThenTheTinyOne)
{
    for (int closes = 0; closes <= 12; ++closes) {
        SCOPED_TRACE(closes);
        ASSERT_EQ(settings()->getCloseStoreWithoutPurchaseCount(), closes);
        // Every other question with VortelWind unlocked, which becomes the pack's power-up.
        const bool vortelWind = closes % 2 == 1;
        setStars(vortelWind ? 50 : 23);
        CommonPromotionPackageInfo info;
        promotions_->getPackageInfoForNeverPurchasedUser(info);
        const bool little = closes <= 9;
        EXPECT_EQ(info.basePowerUpType, vortelWind ? PowerUpTypeVortelWind : PowerUpTypeLaserAim);
        EXPECT_EQ(info.offeredItem, little ? StoreItemTypeLittlePowerUpPack : StoreItemTypeTinyPowerUpPack);
        EXPECT_EQ(info.bonusPowerUpType, PowerUpTypeLaserAim);
        EXPECT_EQ(info.baseCount, 5);
        EXPECT_EQ(info.bonusCount, 5);
        EXPECT_EQ(info.discountPercent, little ? 66 : 84);
        EXPECT_EQ(info.priceInteger, little ? 1 : 0);
        settings()->increaseCloseStoreWithoutPurchaseCount();
    }
}

TEST(SalesPromotionTablesTest, NearestPricePointAndPayerCoolDowns)
{
    struct PriceCase {
        float price;
        int index;
    };
    // A price falls to the price point below it unless it almost reaches the next: 1.8 gives 0 but
    // 1.9 gives 1, and 30.0 gives 4 like 9.99, although 34.99 is closer. Below the first point the
    // index stays 0, and above the last it stays 5.
    const PriceCase prices[] = {{0.0f, 0}, {0.5f, 0},  {0.99f, 0}, {1.0f, 0},  {1.8f, 0},  {1.9f, 1},   {1.99f, 1},
                                {2.5f, 1}, {2.99f, 2}, {4.99f, 3}, {9.99f, 4}, {30.0f, 4}, {34.99f, 5}, {99.99f, 5}};
    for (const PriceCase& c : prices)
        EXPECT_EQ(SalesPromotionManager::getPackageIndexOfNearestPrice(c.price), c.index) << c.price;

    struct CoolDownCase {
        int n;
        int days;
    };
    const CoolDownCase coolDowns[] = {{-1, 65536}, {0, 0}, {1, 8}, {5, 13}, {15, 31}, {16, 40}, {17, 40}, {100, 40}};
    for (const CoolDownCase& c : coolDowns)
        EXPECT_EQ(SalesPromotionManager::getCoolDownDurationOfPackage4(c.n), c.days) << c.n;
}

TEST(SalesPromotionTablesTest, StorePacksAndTheirPowerUps)
{
    // Walks the enum by number, so the test depends on its order: 1 to 4 are VortelWind packs, 5
    // to 8 laser-aim packs, and StoreItemTypeNone is the last value tried.
    for (int item = 0; item <= StoreItemTypeNone; ++item) {
        const auto type = static_cast<StoreItemType>(item);
        const bool main = item >= 1 && item <= 8;
        EXPECT_EQ(SalesPromotionManager::isMainStoreIAPType(type), main) << item;
        const PowerUpType expected = item >= 1 && item <= 4   ? PowerUpTypeVortelWind
                                     : item >= 5 && item <= 8 ? PowerUpTypeLaserAim
                                                              : PowerUpTypeNone;
        EXPECT_EQ(SalesPromotionManager::getPowerUpTypeOfIAP(type), expected) << item;
    }
    // The wanted bonus count is compared with the first number of each option: 5 is found at index
    // 1. Index 0 therefore means either a match with the first option or no match; with a length
    // of 2 the 10 at index 2 is out of reach and gives 0.
    const SalesPromotionManager::BonusPowerUpInfo options[] = {{2, 28}, {5, 44}, {10, 46}};
    EXPECT_EQ(SalesPromotionManager::getBonusOptionIndex(options, 3, 5), 1);
    EXPECT_EQ(SalesPromotionManager::getBonusOptionIndex(options, 3, 10), 2);
    EXPECT_EQ(SalesPromotionManager::getBonusOptionIndex(options, 3, 7), 0) << "no such option: the first";
    EXPECT_EQ(SalesPromotionManager::getBonusOptionIndex(options, 2, 10), 0) << "only the first count options count";
}
