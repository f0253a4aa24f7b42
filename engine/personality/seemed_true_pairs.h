// Scores that others see come in pairs, as they seem and as they truly are.
#pragma once

#include "kvn.h"

namespace kvn {

// Fills the missing half of each pair (intelligence, wealth, meanness) from
// the other, so a host that sets only one half still gets a whole pair.
void CompleteSeemedTruePairs(_Core& core);

} // namespace kvn
