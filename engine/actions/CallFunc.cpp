/*
 * Stores a function and runs it from the single update of an instant action; clones hold their own
 * copy.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function)
{
    function_ = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const
{
    return create(function_);
}

void CallFunc::update(float t)
{
    (void)t;
    // Calling an empty std::function would throw.
    if (function_)
        function_();
}

} // namespace engine
