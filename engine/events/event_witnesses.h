// Witness lists of remembered events.
#pragma once

#include "kvn.h"

namespace kvn {

// Frees the entry's witness list and leaves it without witnesses.
void ForgetWitnesses(EventEntry& entry);

} // namespace kvn
