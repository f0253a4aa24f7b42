// First impressions and attitudes to items: the two formulas that turn a
// being's personality into attitude. Both follow the being's alignment type,
// or its mind set when the type names one that is loaded, and both scale with
// the being's attitude change unit.
#pragma once

#include "kvn.h"

namespace kvn {

// How far the agent's first attitude toward the other departs from its initial
// attitude, limited so that initial attitude plus modification stays within
// -100..100. The modification is an 8-bit value: when it is larger than a
// byte holds (a far-off initial attitude), only the 8-bit sum
// initialAttitude + modification is meaningful, and it is the limited one.
signed char FirstImpressionModification(const _Core& agent, const _Core& other,
                                        unsigned char flags);

// The being's attitude toward the item, -100..100.
signed char ItemAttitude(const _Core& core, const ItemScores& item);

} // namespace kvn
