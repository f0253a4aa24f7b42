// Opinions: how one being perceives another and an item, how it values an
// action, how its attitude toward the actor moves, and whether a claim stands
// out against what it observes. The exported functions are declared in kvn.h.
#pragma once

#include "kvn.h"

namespace kvn {

// |a - b| of two scores, 0..255.
unsigned char ScoreDistance(signed char a, signed char b);

// What an item is worth to a being in a deal, in 8 bits: the item's wealth
// plus a tenth of how strongly the being feels about it. A liking up to 30
// counts as it is, a greater one only by its excess over 30, a dislike by its size.
signed char ItemWorth(const _Core& being, const ItemScores& item);

} // namespace kvn
