// Attitude trees: a being's attitudes toward other beings, one node per other
// being, in an unbalanced binary search tree keyed by the other being's id.
// Goal definitions reuse the same trees keyed by criterion numbers.
#pragma once

#include "kvn.h"
#include "personality/attitude_words.h"

namespace kvn {

// Attitudes that are changed (not merely added) stay within these bounds.
inline constexpr signed char kLowestAttitude = -99;
inline constexpr signed char kHighestAttitude = 99;

// One node in a tree dump: id (2 bytes), value0, value1.
inline constexpr unsigned short kAttitudeEntrySize = 4;

// Removes the node of this id, if any. Used to forget a first impression that
// led to nothing.
void RemoveAttitude(unsigned short id, _Attitude** root);

} // namespace kvn
