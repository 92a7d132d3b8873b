/*
 * Detaches the target in a single update, whatever progress value it is handed.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create()
{
    return createAutoreleased<RemoveSelf>();
}

void RemoveSelf::update(float t)
{
    (void)t;
    target_->removeFromParentAndCleanup(true);
}

} // namespace engine
