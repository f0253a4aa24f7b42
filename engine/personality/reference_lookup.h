// Turning saved references back into addresses.
#pragma once

#include "kvn.h"

namespace kvn {

// The core of the being a saved reference names, or null. A saved id of 0
// says there was no being, even when a being of the population holds id 0
// (one whose saved block was cut short comes back cleared).
_Core* FindSavedBeing(unsigned short id, _Core** cores, unsigned short count);

} // namespace kvn
