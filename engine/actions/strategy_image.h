// The saved form of a plan: a 36-byte header followed by the images of its
// actions in list order.
#pragma once

#include <cstddef>

#include "kvn.h"

namespace kvn {

inline constexpr std::size_t kStrategyImageHeaderSize = 36;

// Restores a plan from an image of the given length, reading nothing beyond
// it. Returns the bytes taken: 0 (and the plan untouched) when not even the
// header fits; actions whose images do not fit stay as the current definition
// builds them.
std::size_t RestoreStrategyFromImage(Strategy& plan, const unsigned char* image, std::size_t length,
                                     _Core** cores, unsigned short count, ItemScores*** items,
                                     unsigned short* itemCounts);

} // namespace kvn
