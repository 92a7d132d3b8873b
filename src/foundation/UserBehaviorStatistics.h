#pragma once

// A record of player behaviour that was never given any data; kept for the settings store's
// interface.
class UserBehaviorStatistics {};
