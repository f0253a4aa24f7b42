// Attitude trees: a being's attitudes toward other beings, one node per other
// being, in an unbalanced binary search tree keyed by the other being's id.
// Goal definitions reuse the same trees keyed by criterion numbers.
#pragma once

#include <cstddef>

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

std::size_t CountAttitudes(_Attitude* root);

// The tree's entries, CountAttitudes(root) of them, in the order that gives
// the very same shape when they are added one after the other: each node
// before its lower, then its higher subtree. Returns the bytes written.
std::size_t WriteAttitudesInShapeOrder(_Attitude* root, unsigned char* entries);

// The tree that adding the `entries` whole entries of `buffer` in turn gives
// (id 0 and ids met before are skipped); RestoreAttitudeTreeFromBuffer
// without its 16-bit bound. Null when there are none.
_Attitude* RestoreAttitudeEntries(const unsigned char* buffer, unsigned entries);

} // namespace kvn
