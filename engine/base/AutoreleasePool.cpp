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

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool()
{
    drain();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain()
{
    std::vector<Ref*> objects;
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
    auto& stack = poolStack();
    if (stack.empty()) {
        // The process-wide pool lives for the whole run and is drained by the director.
        static AutoreleasePool* root = new AutoreleasePool();
        (void)root;
    }
    return *stack.back();
}

} // namespace engine
