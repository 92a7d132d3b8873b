/*
 * Registers callbacks with the shared notification center, posts names, and compares the tags the
 * callbacks logged with the expected order. Targets are the addresses of plain ints, so only
 * pointer identity tells observers apart. The center outlives each test while the callbacks
 * capture the fixture, so TearDown removes what the three targets registered before the fixture
 * goes away.
 */
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::NotificationCenter;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const int* t : {&a, &b, &c})
            center().removeAllObservers(t);
    }
    static NotificationCenter& center() { return *NotificationCenter::sharedInstance(); }
    void observe(const int* target, const std::string& tag, std::function<void()> also = nullptr)
    {
        center().addObserver(
            target,
            [this, tag, also](engine::Ref*) {
                // The tag is logged before the extra action, so a callback that removes itself
                // still leaves a trace.
                log.push_back(tag);
                if (also)
                    also();
            },
            "kTest");
    }
    int a = 0, b = 0, c = 0;
    std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderAndIgnoresDuplicates)
{
    observe(&b, "b");
    observe(&a, "a");
    // Target and name match an existing registration, so this callback is dropped and "b" keeps
    // its first place.
    observe(&b, "b again");
    center().postNotification("kTest");
    center().postNotification("kOther");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAfterwards)
{
    observe(&a, "a", [&] {
        // b is removed before its turn, so the first post logs a and c, and the second only c.
        center().removeAllObservers(&b);
        center().removeObserver(&a, "kTest");
    });
    observe(&b, "b");
    observe(&c, "c");
    center().postNotification("kTest");
    center().postNotification("kTest");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(NotificationCenterTest, AnObserverAddedDuringAPostHearsTheNextOne)
{
    // The second post runs this again, but b is already registered by then and is logged once.
    observe(&a, "a", [&] { observe(&b, "b"); });
    center().postNotification("kTest");
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    center().postNotification("kTest");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, RemoveAllObserversTakesEveryNameOfTheTarget)
{
    center().addObserver(
        &a, [&](engine::Ref*) { log.push_back("one"); }, "kOne");
    center().addObserver(
        &a, [&](engine::Ref*) { log.push_back("two"); }, "kTwo");
    // The result counts registrations, here one for each name.
    EXPECT_EQ(center().removeAllObservers(&a), 2);
    center().postNotification("kOne");
    center().postNotification("kTwo");
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, AnObserverWithAnObjectHearsOnlyPostsOfThatObject)
{
    struct Sender : engine::Ref {
    } mine, other;
    center().addObserver(
        &a, [&](engine::Ref* sender) { log.push_back(sender == &mine ? "mine" : "?"); }, "kTest", &mine);
    center().postNotification("kTest", &other);
    center().postNotification("kTest");
    center().postNotification("kTest", &mine);
    EXPECT_EQ(log, (std::vector<std::string>{"mine"}));
}

} // namespace
