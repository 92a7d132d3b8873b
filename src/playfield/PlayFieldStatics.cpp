#include "src/playfield/PlayFieldStatics.h"

#include "src/playfield/DropBallsManager.h"
#include "src/playfield/PenaltyBall.h"
#include "src/playfield/ShootBall.h"
#include "src/playfield/ShootBallTracesManager.h"

void PlayFieldStatics::resetForTesting()
{
    ShootBall::deltaTime_ = 0.0f;
    PenaltyBall::deltaTime_ = 0.0f;
    DropBallsManager::resetSideSignsForTesting();
    ShootBallTracesManager::resetDotSizeForTesting();
}
