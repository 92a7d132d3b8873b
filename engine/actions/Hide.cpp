/*
 * Hides the target in the single update of an instant action.
 */
#include "engine/actions/Hide.h"

#include "engine/nodes/Node.h"

namespace engine {

Hide* Hide::create()
{
    return createAutoreleased<Hide>();
}

void Hide::update(float t)
{
    (void)t;
    target_->setVisible(false);
}

} // namespace engine
