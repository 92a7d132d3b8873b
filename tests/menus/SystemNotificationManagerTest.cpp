/*
 * Checks how the notification manager turns a delay into calls to Java: it cancels what is
 * pending, then schedules one text picked by a random number. A scripted random source fixes the
 * picks, and the Java doubles record the calls in order.
 */
#include "engine/platform/Random.h"
#include "java/JavaDoubles.h"
#include "src/menus/SystemNotificationManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class SystemNotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { JavaDoubles::reset(); }
    // The random source is shared by the whole program, so the script is taken out again before
    // another test can draw from it.
    void TearDown() override { engine::Random::setSystemRandomSource({}); }

    // The seconds are given as text, so the expected line also fixes how the number is written.
    static std::string scheduled(const std::string& text, const char* seconds)
    {
        return "NotificationProxy.scheduleLocalNotificationJNI(" + text + ", " + seconds + ")";
    }
    static constexpr const char* kCancel = "NotificationProxy.cancelAllDailyFreeGiftNotificationsJNI()";
};

} // namespace

TEST_F(SystemNotificationManagerTest, EachScheduleCancelsThePendingOneAndDropsTheFraction)
{
    SystemNotificationManager* manager = SystemNotificationManager::sharedInstance();
    const std::vector<std::string>& texts = manager->getNotificationTexts();
    // Picks wrap round the eight texts: 14 mod 8 is 6, hence texts[6] for the second call.
    engine::Random::setSystemRandomSource(engine::Random::scripted({3, 8 + 6}));
    // The fraction is cut off, not rounded: 86400.9 gives 86400, where rounding would give 86401.
    manager->tryToScheduleNewDailyGiftReadyNotification(86400.9);
    manager->tryToScheduleNewDailyGiftReadyNotification(59.2);
    EXPECT_EQ(JavaDoubles::calls(),
              (std::vector<std::string>{kCancel, scheduled(texts[3], "86400"), kCancel, scheduled(texts[6], "59")}));
}

TEST_F(SystemNotificationManagerTest, EveryTextCanBePickedAndReachesJavaWhole)
{
    SystemNotificationManager* manager = SystemNotificationManager::sharedInstance();
    const std::vector<std::string>& texts = manager->getNotificationTexts();
    ASSERT_EQ(texts.size(), 8u);
    // The escapes are UTF-8 bytes, including a four-byte character; comparing whole strings shows
    // that none is lost.
    EXPECT_EQ(texts[0], "Hey! Take this free Spin and get your game on!\xE2\x9D\xA4\xF0\x9F\x98\x89");
    EXPECT_EQ(texts[6], "A free Spin is awaiting! Open the game and enjoy it now!\xE2\x9D\xA4");
    engine::Random::setSystemRandomSource(engine::Random::scripted({0, 1, 2, 3, 4, 5, 6, 7, 0xFFFFFFFFu}));
    std::set<std::string> seen;
    for (int i = 0; i < 9; ++i) {
        JavaDoubles::reset();
        manager->tryToScheduleNewDailyGiftReadyNotification(86400);
        const std::vector<std::string> calls = JavaDoubles::calls();
        // One cancel and one schedule; the index 1 used below relies on that order.
        ASSERT_EQ(calls.size(), 2u);
        // 0xFFFFFFFF mod 8 is 7: the pick is the unsigned remainder.
        const std::string& expected = texts[i < 8 ? i : 7];
        EXPECT_EQ(calls[1], scheduled(expected, "86400"));
        seen.insert(calls[1]);
    }
    // Nine picks give eight different lines, because the last one repeats texts[7].
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(SystemNotificationManagerTest, PermissionQuestionsAskNothingOfJava)
{
    SystemNotificationManager* manager = SystemNotificationManager::sharedInstance();
    EXPECT_TRUE(manager->isNotificationAllowed());
    EXPECT_FALSE(manager->needAskUserPermissionToSendNotification());
    manager->requestToSendNotification();
    manager->showAskUserPermissionDialog();
    EXPECT_TRUE(JavaDoubles::calls().empty());
    // Cancelling comes last, because it does reach Java and would fill the record checked just
    // before.
    manager->cancelAllPendingLocalNotifications();
    EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{kCancel});
}
