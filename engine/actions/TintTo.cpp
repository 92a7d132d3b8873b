/*
 * Captures the target's colour when started, then blends red, green and blue separately and sets
 * all three at once. Both forms of create end in init, which stores the end colour.
 */
#include "engine/actions/TintTo.h"

#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createAutoreleased<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color)
{
    end_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const
{
    return create(static_cast<float>(duration_), end_);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t)
{
    // An overshooting ease must not wrap a channel around.
    auto channel = [t](uint8_t from, uint8_t to) {
        // Going from 200 to 250 at t 1.2 gives 260, held at 255; the cast drops any fraction, so
        // 127.5 becomes 127.
        return static_cast<uint8_t>(std::clamp(lerp(from, to, t), 0.0f, 255.0f));
    };
    target_->setColor(Color3B(channel(start_.r, end_.r), channel(start_.g, end_.g), channel(start_.b, end_.b)));
}

} // namespace engine
