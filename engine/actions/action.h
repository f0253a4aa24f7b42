// Internal helpers of actions; the Action class itself is declared in kvn.h.
#pragma once

#include "kvn.h"

namespace kvn {

// Limits a value to -limit..limit.
signed char ClampScore(int value, int limit);

// Types 1 to 4 as given, anything else as "Undefined".
ActionType StoredActionType(int type);

} // namespace kvn
