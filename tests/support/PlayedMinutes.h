#pragma once

#include "engine/platform/ManualClock.h"
#include "src/foundation/StatisticsManager.h"

// Plays whole minutes on `clock`, which must be the current clock, the way a session counts
// them: from a fresh start of play to a recording of the played time. Stores the new total.
inline void playMinutes(StatisticsManager& statistics, engine::ManualClock& clock, int minutes)
{
    statistics.updateUserStartPlayTime();
    clock.advance(minutes * 60.0);
    statistics.recordUserPlayedTime();
}
