/*
 * Gathers the resets of four classes' static play-field values behind a single call, so tests can
 * start from the same state.
 */
#include "src/playfield/PlayFieldStatics.h"

#include "src/playfield/DropBallsManager.h"
#include "src/playfield/PenaltyBall.h"
#include "src/playfield/ShootBall.h"
#include "src/playfield/ShootBallTracesManager.h"

void PlayFieldStatics::resetForTesting()
{
    ShootBall::resetDeltaTimeForTesting();
    PenaltyBall::resetDeltaTimeForTesting();
    DropBallsManager::resetSideSignsForTesting();
    ShootBallTracesManager::resetDotSizeForTesting();
}
