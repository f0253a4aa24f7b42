// The eleven built-in alignment types and the grid that places a being on
// them by wickedness and anarchy. Types above the last one select a mind set.
#pragma once

#include "kvn.h"

namespace kvn {

inline constexpr unsigned short kPureGood = 0;
inline constexpr unsigned short kTrueNeutral = 5;
inline constexpr unsigned short kUltimateEvil = 10;

// A type above kUltimateEvil names the mind set with this id, if it exists.
inline unsigned short MindSetId(unsigned short type) {
  return static_cast<unsigned short>(type - kUltimateEvil);
}

// The mind set a type selects, or null for a built-in type or a missing set.
_MindDefNode* MindSetOf(unsigned short type);

// The type the grid gives; positions between the grid's cells keep `current`.
unsigned short AlignmentTypeFromGrid(signed char wickedness, signed char anarchy,
                                     unsigned short current);

// The name of a built-in type, or the description of the mind set it selects.
char* AlignmentName(unsigned short type);

} // namespace kvn
