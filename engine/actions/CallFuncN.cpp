/*
 * Stores a function and passes it the current target in the action's single update; clones copy
 * the function.
 */
#include "engine/actions/CallFuncN.h"

#include <utility>

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function)
{
    function_ = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const
{
    return create(function_);
}

void CallFuncN::update(float t)
{
    (void)t;
    // An empty function is skipped, as calling it would throw.
    if (function_)
        function_(target_);
}

} // namespace engine
