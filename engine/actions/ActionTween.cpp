/*
 * Interpolates a float and hands it, with its key, to the target through the delegate interface.
 */
#include "engine/actions/ActionTween.h"

#include "engine/actions/ActionTweenDelegate.h"
#include "engine/nodes/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to)
{
    return createAutoreleased<ActionTween>(duration, key, from, to);
}

bool ActionTween::init(float duration, const std::string& key, float from, float to)
{
    key_ = key;
    from_ = from;
    to_ = to;
    return initWithDuration(duration);
}

ActionTween* ActionTween::clone() const
{
    // The copy gets only the settings; it finds its delegate when started.
    return create(static_cast<float>(duration_), key_, from_, to_);
}

void ActionTween::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Looked up at each start; a null result makes update() do nothing, while the base still
    // counts time.
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
}

void ActionTween::update(float t)
{
    if (delegate_)
        delegate_->updateTweenAction(lerp(from_, to_, t), key_);
}

} // namespace engine
