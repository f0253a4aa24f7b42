// Turning saved references back into addresses.
#pragma once

#include "kvn.h"

namespace kvn {

// The core of the being a saved reference names, or null. A saved id of 0
// says there was no being, even when a being of the population holds id 0
// (one whose saved block was cut short comes back cleared).
_Core* FindSavedBeing(unsigned short id, _Core** cores, unsigned short count);

// The cores of the `count` agents of `population` (null for a missing one),
// valid until the next call. A host restores its population agent by agent,
// each time with the same population: the table is kept for as long as the
// population stays the same, and FindSavedBeing finds an id in it by its
// index instead of a walk. Null when memory ran out.
_Core** PopulationCores(Agent** population, unsigned short count);

} // namespace kvn
