/*
 * Checks how a back key press travels through the entries held by the shared
 * AndroidBackKeyManager, and how an AndroidBackKeyGuard ties one entry to its own lifetime.
 * Entries come in through the manager or through a guard, a press goes to the newest one, and the
 * callables append to log_, so the order of runs can be compared as text. The manager outlives
 * each test, so the fixture empties it afterwards. The last test exercises CallbackHolder alone,
 * with no manager.
 */
#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/CallbackHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class AndroidBackKeyTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Entries left in the shared manager would keep callables whose captured fixture is gone,
        // and would upset the counts of the next test.
        while (manager()->getCallbackCount() > 0) {
            manager()->popCallback();
        }
    }

    static AndroidBackKeyManager* manager() { return AndroidBackKeyManager::sharedInstance(); }

    std::string log_;
};

} // namespace

TEST_F(AndroidBackKeyTest, IdsCountUpAndAreNeverReused)
{
    const int first = manager()->pushCallback([] {});
    const int second = manager()->pushCallback([] {});
    // Removing the newest entry leaves one below it, yet the next id is first + 2, so ids come
    // from a counter and not from the number of entries.
    manager()->removeCallback(second);
    const int third = manager()->pushCallback([] {});
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);
    // An id that is not held changes nothing: the first and third entries remain.
    manager()->removeCallback(12345);
    EXPECT_EQ(manager()->getCallbackCount(), 2u);
}

TEST_F(AndroidBackKeyTest, NewestGuardFiresOnceThenSwallowsUntilRemoved)
{
    AndroidBackKeyGuard a;
    AndroidBackKeyGuard b;
    a.activate([this] { log_ += "A"; });
    b.activate([this] { log_ += "B"; });
    manager()->onBackKeyPressed();
    // The second press meets B's spent entry, which is still the newest, so it neither repeats B
    // nor falls through to A.
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "B");
    b.deactivate();
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "BA");
}

TEST_F(AndroidBackKeyTest, CallbackThatDeactivatesItsOwnGuardLeavesTheNextEntryArmed)
{
    AndroidBackKeyGuard below;
    below.activate([this] { log_ += "below"; });
    auto dialog = std::make_unique<AndroidBackKeyGuard>();
    // The dialog closes: its guard and the callable that is running go away together.
    dialog->activate([this, &dialog, said = std::string("close,")] {
        dialog.reset();
        // Reads the running callable's own capture after its owner is gone.
        log_ += said;
    });
    manager()->onBackKeyPressed();
    EXPECT_EQ(dialog, nullptr);
    // The entry below must not be marked spent in place of the removed one, or this press would
    // log nothing.
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "close,below");
}

TEST_F(AndroidBackKeyTest, EntryPushedDuringAPressWaitsForTheNextPress)
{
    int inner = -1;
    manager()->pushCallback([this, &inner] {
        log_ += "outer,";
        inner = manager()->pushCallback([this] { log_ += "inner,"; });
    });
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "outer,");
    // The first of these two presses runs the inner callable; the second is swallowed by its spent
    // entry.
    manager()->onBackKeyPressed();
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "outer,inner,");
    // The outer entry was not the newest when its callable returned, so it is still armed.
    manager()->removeCallback(inner);
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "outer,inner,outer,");
}

TEST_F(AndroidBackKeyTest, EmptyCallbackBlocksUntilPoppedAndPopTakesTheNewestWhoeverPushedIt)
{
    AndroidBackKeyGuard guard;
    guard.activate([this] { log_ += "G"; });
    manager()->pushEmptyCallback();
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "");
    manager()->popCallback();
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "G");

    // This takes the guard's own entry. The later deactivate, pop and press then work on nothing
    // and have to return quietly.
    manager()->popCallback();
    EXPECT_EQ(manager()->getCallbackCount(), 0u);
    guard.deactivate();
    manager()->popCallback();
    manager()->onBackKeyPressed();
}

TEST_F(AndroidBackKeyTest, GuardsNeverLeaveEntriesBehind)
{
    {
        AndroidBackKeyGuard unused;
    }
    {
        AndroidBackKeyGuard twice;
        twice.activate([] {});
        twice.deactivate();
        twice.deactivate();
        twice.activate();
    }
    EXPECT_EQ(manager()->getCallbackCount(), 0u);
}

TEST_F(AndroidBackKeyTest, AGuardHoldsAtMostOneEntry)
{
    AndroidBackKeyGuard guard;
    EXPECT_FALSE(guard.isActive());
    guard.activate([this] { log_ += "first,"; });
    // While the guard holds an entry, further activate calls are ignored and do not replace it, so
    // the press below logs "first,".
    guard.activate([this] { log_ += "second,"; });
    guard.activate();
    EXPECT_TRUE(guard.isActive());
    EXPECT_EQ(manager()->getCallbackCount(), 1u);
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "first,");
    // A spent entry is still the guard's until it goes.
    EXPECT_TRUE(guard.isActive());
    guard.deactivate();
    EXPECT_FALSE(guard.isActive());
    EXPECT_EQ(manager()->getCallbackCount(), 0u);

    // Once its entry is gone, by its own hand or another's, the guard can take a new one.
    guard.activate([this] { log_ += "again,"; });
    manager()->popCallback();
    EXPECT_FALSE(guard.isActive());
    // With no argument the guard arms the callable from the activate call above once more, so the
    // press adds "again,".
    guard.activate();
    EXPECT_EQ(manager()->getCallbackCount(), 1u);
    manager()->onBackKeyPressed();
    EXPECT_EQ(log_, "first,again,");
}

TEST(CallbackHolder, CallableMayReplaceItselfWhileRunning)
{
    CallbackHolder<int> holder;
    holder(1);
    std::string log;
    auto token = std::make_shared<int>(7);
    holder = [&holder, &log, token](int value) {
        holder = [&log](int) { log += "replacement,"; };
        // Still alive: the captured token belongs to the callable that is running.
        log += std::to_string(value + *token) + ",";
    };
    // The callable now holds the last reference, so freeing it during its own replacement would
    // leave *token dangling. The first run logs 1 + 7 = 8.
    token.reset();
    holder(1);
    holder(1);
    EXPECT_EQ(log, "8,replacement,");
    holder.set(nullptr);
    EXPECT_TRUE(holder.isEmpty());
    holder(1);
}
