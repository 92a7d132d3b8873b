/*
 * Drives the daily gift countdown with a settable clock and checks what it stores, what it reports
 * to observers and which reminders it schedules. The waiting tests write a past gift time to the
 * settings, make the manager reload it, and then advance the clock and tick. The manager is a
 * shared instance, so its state is set through the settings and the recorder has to be removed
 * after each test.
 */
#include "MenusFixture.h"

#include "java/JavaDoubles.h"
#include "src/menus/DailyFreeGiftManager.h"
#include "src/menus/DailyFreeGiftObserver.h"

#include <string>
#include <vector>

namespace {

// Keeps the order of the two notices, since the tests check which comes first as well as how many
// there are.
class Recorder : public DailyFreeGiftObserver {
public:
    void onRemainedDailyGiftUpdated() override { heard.push_back("count"); }
    void onNextFreeGiftRemainedSecondsUpdated() override { heard.push_back("seconds"); }
    std::vector<std::string> heard;
};

class DailyFreeGiftClockTest : public MenusFixture {
protected:
    // The clock's state as stored: no gift, the last one taken `ago` seconds before now.
    DailyFreeGiftManager* waitingSince(long long ago)
    {
        settings()->saveRemainedDailyGiftCount(0);
        // Times are stored relative to the test clock's zero, so a gift taken 100 s ago is stored
        // as -100.
        settings()->saveLastDailyFreeGiftRelativeSeconds(static_cast<double>(-ago));
        DailyFreeGiftManager* gifts = DailyFreeGiftManager::sharedInstance();
        // The manager keeps its own copy of the state, so it has to reload after the settings
        // change. The recorder joins afterwards and hears nothing of the reload.
        gifts->updateRemainedGiftsAndRecoveryTime();
        gifts->addObserver(&recorder_);
        return gifts;
    }
    void TearDown() override
    {
        // The manager outlives the fixture and was given a pointer to its member, so the recorder
        // must leave before it is destroyed.
        DailyFreeGiftManager::sharedInstance()->removeObserver(&recorder_);
        MenusFixture::TearDown();
    }
    static double storedLastGift()
    {
        double seconds = -1;
        settings()->getLastDailyFreeGiftRelativeSeconds(seconds);
        return seconds;
    }

    Recorder recorder_;
};

TEST_F(DailyFreeGiftClockTest, CountsDownOncePerWholeSecond)
{
    DailyFreeGiftManager* gifts = waitingSince(100);
    gifts->tick(0.0f);
    // 86400 - 100 = 86300. The tick's argument is zero throughout; elapsed time comes from the
    // clock.
    EXPECT_EQ(gifts->getRemainedSeconds(), 86300);
    gifts->tick(0.0f);
    clock_.advance(0.5);
    gifts->tick(0.0f);
    // Three ticks at 100, 100 and 100.5 s of waiting fall in the same whole second, so one notice
    // is heard. At 101 s the value drops to 86299.
    EXPECT_EQ(recorder_.heard, std::vector<std::string>{"seconds"});
    clock_.advance(0.5);
    gifts->tick(0.0f);
    EXPECT_EQ(gifts->getRemainedSeconds(), 86299);
    EXPECT_EQ(gifts->getRemainedGiftCount(), 0);
}

TEST_F(DailyFreeGiftClockTest, GiftArrivesAfterAWholeDayOnce)
{
    DailyFreeGiftManager* gifts = waitingSince(86400 * 3);
    gifts->tick(0.0f);
    // Three days have passed, yet a single gift is granted: the count does not add up over missed
    // days.
    EXPECT_EQ(gifts->getRemainedGiftCount(), 1);
    EXPECT_EQ(settings()->getRemainedDailyGiftCount(), 1);
    // The seconds are reported, then the count; the wait restarts from three days ago plus one.
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"seconds", "seconds", "count"}));
    EXPECT_DOUBLE_EQ(storedLastGift(), -86400.0 * 2);
    // A ready gift freezes the clock.
    recorder_.heard.clear();
    clock_.advance(86400 * 2);
    gifts->tick(0.0f);
    EXPECT_TRUE(recorder_.heard.empty());
}

TEST_F(DailyFreeGiftClockTest, ExactlyOneDayLaterTheGiftIsGrantedAtOnce)
{
    DailyFreeGiftManager* gifts = waitingSince(86400);
    gifts->tick(0.0f);
    // r = 0 equals the initial remaining seconds: only the grant's own reports are heard.
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"seconds", "count"}));
    EXPECT_EQ(gifts->getRemainedSeconds(), 86400);
    EXPECT_DOUBLE_EQ(storedLastGift(), 0.0);
}

TEST_F(DailyFreeGiftClockTest, ClockSetBackRestartsTheWaitFromNow)
{
    // A negative age puts the last gift 10 s in the future, as after the clock was set back. The
    // wait becomes a full day and the stored time becomes now, which is 0.
    DailyFreeGiftManager* gifts = waitingSince(-10);
    gifts->tick(0.0f);
    EXPECT_EQ(gifts->getRemainedSeconds(), 86400);
    EXPECT_EQ(gifts->getRemainedGiftCount(), 0);
    EXPECT_DOUBLE_EQ(storedLastGift(), 0.0);
}

} // namespace

namespace {

TEST_F(DailyFreeGiftClockTest, TakingTheGiftStartsADayLongWaitAndOneReminder)
{
    DailyFreeGiftManager* gifts = DailyFreeGiftManager::sharedInstance();
    gifts->addObserver(&recorder_);
    ASSERT_EQ(gifts->getRemainedGiftCount(), 1);
    // Forgets earlier Java calls, so the four counted below come from the two takings alone.
    JavaDoubles::reset();
    clock_.advance(500);
    gifts->onHaveGetDailyFreeGift();
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"seconds", "count"}));
    clock_.advance(20);
    // Taking again with no gift left still restarts the wait, now from 500 + 20 = 520 s.
    gifts->onHaveGetDailyFreeGift();
    EXPECT_EQ(gifts->getRemainedGiftCount(), 0);
    EXPECT_EQ(gifts->getRemainedSeconds(), 86400);
    EXPECT_EQ(settings()->getRemainedDailyGiftCount(), 0);
    EXPECT_DOUBLE_EQ(storedLastGift(), 520.0);
    // Every schedule cancels the pending reminder first, so one stays pending.
    std::vector<std::string> calls = JavaDoubles::calls();
    // Two takings give a cancel and a schedule each; the last two entries belong to the second
    // taking.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], "NotificationProxy.cancelAllDailyFreeGiftNotificationsJNI()");
    // rfind with position 0 can match only at the start, so this is a prefix test; the next line
    // looks for the delay as the last argument.
    EXPECT_EQ(calls[3].rfind("NotificationProxy.scheduleLocalNotificationJNI(", 0), 0u);
    EXPECT_NE(calls[3].find(", 86400)"), std::string::npos);

    // The clock then counts down from the taking.
    clock_.advance(100);
    gifts->tick(0.0f);
    EXPECT_EQ(gifts->getRemainedSeconds(), 86300);
    // A restart finds the wait where it was.
    gifts->updateRemainedGiftsAndRecoveryTime();
    gifts->tick(0.0f);
    EXPECT_EQ(gifts->getRemainedSeconds(), 86300);
}

} // namespace
