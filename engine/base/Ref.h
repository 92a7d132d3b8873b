#pragma once

namespace engine {

// Intrusive reference count. Objects start with a count of 1 owned by their creator;
// `create()` functions hand that reference to the current autorelease pool.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned int referenceCount_ = 1;
};

// Calls `new T`, runs `init(object)` and autoreleases; returns null when init fails.
template <typename T, typename Init>
T* createAutoreleasedWith(Init&& init)
{
    T* object = new T();
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Calls `new T`, runs `init()` and autoreleases; returns null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args)
{
    return createAutoreleasedWith<T>([&](T* object) { return object->init(static_cast<Args&&>(args)...); });
}

} // namespace engine
