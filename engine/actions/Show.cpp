/*
 * Sets the target visible on update, ignoring the progress value passed in.
 */
#include "engine/actions/Show.h"

#include "engine/nodes/Node.h"

namespace engine {

Show* Show::create()
{
    return createAutoreleased<Show>();
}

void Show::update(float t)
{
    (void)t;
    target_->setVisible(true);
}

} // namespace engine
