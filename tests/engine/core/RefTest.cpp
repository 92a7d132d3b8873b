/*
 * Checks reference counting and autorelease pools, using a counter that constructors raise and
 * destructors lower to see which objects are alive. Pools nest by scope, and leaving a scope makes
 * the enclosing pool current again.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Tracked : engine::Ref {
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() override { --*alive_; }
    int* alive_;
};

TEST(RefTest, AutoreleasedObjectLivesUntilItsPoolDrains)
{
    int alive = 0;
    engine::AutoreleasePool pool;
    auto* kept = new Tracked(&alive);
    kept->autorelease();
    // The count is now 2; draining takes one away, so this object survives while the other one
    // dies.
    kept->retain();
    (new Tracked(&alive))->autorelease();
    EXPECT_EQ(alive, 2);
    pool.drain();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(alive, 0);
}

TEST(RefTest, TheRootPoolStaysOutermostUnderAScopedPool)
{
    engine::AutoreleasePool scoped;
    EXPECT_EQ(&engine::AutoreleasePool::current(), &scoped);
    EXPECT_NE(&engine::AutoreleasePool::root(), &scoped);
    {
        engine::AutoreleasePool inner;
        EXPECT_EQ(&engine::AutoreleasePool::current(), &inner);
    }
    EXPECT_EQ(&engine::AutoreleasePool::current(), &scoped);
}

} // namespace
