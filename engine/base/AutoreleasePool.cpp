/*
 * Delays releases: a pool collects raw pointers and calls release() on them when it is drained or
 * destroyed. Pools register themselves on one shared stack, whose back is the current pool.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack()
{
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
} // namespace

AutoreleasePool::AutoreleasePool()
{
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool()
{
    drain();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void AutoreleasePool::addObject(Ref* object)
{
    // Takes no reference of its own; an object added twice is released twice.
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> objects;
    // Swapped out first, because a release() that adds to this pool would otherwise change the
    // vector under the loop.
    objects.swap(objects_);
    for (Ref* object : objects)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool& AutoreleasePool::current()
{
    // Makes sure the stack has at least one pool before back() is read.
    root();
    return *poolStack().back();
}

AutoreleasePool& AutoreleasePool::root()
{
    // Kept at the bottom of the stack even when a scoped pool was opened first.
    static AutoreleasePool* pool = [] {
        // The constructor pushes the new pool on top, so it is moved down: [scoped] becomes
        // [scoped, root], then [root, scoped].
        auto* created = new AutoreleasePool();
        auto& stack = poolStack();
        stack.pop_back();
        stack.insert(stack.begin(), created);
        return created;
    }();
    return *pool;
}

} // namespace engine
