// The saved form of a plan: a 36-byte header followed by the images of its
// actions in list order.
#pragma once

#include <cstddef>

#include "kvn.h"

namespace kvn {

inline constexpr std::size_t kStrategyImageHeaderSize = 36;

// Whether the bytes are exactly a plan as Strategy::FillSaveBuffer writes
// it: a header whose widened and unused bytes hold what saving puts there,
// then whole action images up to the last byte. No bytes at all is the
// image of no plan.
bool IsWrittenPlanImage(const unsigned char* image, std::size_t length);

// Restores a plan from an image of the given length, reading nothing beyond
// it. Returns the bytes taken: 0 (and the plan untouched) when not even the
// header fits; actions whose images do not fit stay as the current definition
// builds them.
std::size_t RestoreStrategyFromImage(Strategy& plan, const unsigned char* image, std::size_t length,
                                     _Core** cores, unsigned short count, ItemScores*** items,
                                     unsigned short* itemCounts);

} // namespace kvn
