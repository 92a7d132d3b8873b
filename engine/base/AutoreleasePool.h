#pragma once

#include <vector>

namespace engine {

class Ref;

// Pools form a stack; `autorelease()` goes to the innermost. The director drains the
// outermost pool after every frame; a test may open a scoped pool of its own.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while draining go to the next drain.
    void drain();
    bool contains(const Ref* object) const;

    static AutoreleasePool& current();
    // The outermost pool, which lives for the whole run.
    static AutoreleasePool& root();

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
