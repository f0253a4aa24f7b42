// Saved images of actions: 52 bytes per action, followed by the images of its
// first and second reported actions when it has them.
#pragma once

#include <cstddef>

#include "kvn.h"

namespace kvn {

inline constexpr std::size_t kActionImageSize = 52;

// The bytes an action image takes as Action::FillSaveBuffer writes it, its
// reported images included: 52 for each. 0 when the bytes are not laid out
// that way (flags other than 0 and 1, nonzero bytes where saving writes
// none, a reported image that is missing or announces reported ones).
std::size_t WrittenActionImageLength(const unsigned char* image, std::size_t length);

// Restores an action, and the reported actions its image announces, from at
// most `length` bytes; references are resolved over the given cores and item
// arrays. Returns the bytes consumed: 52 per image restored. With fewer than
// 52 bytes nothing changes and 0 is returned; a reported image that does not
// fit in the rest is left out. Callers walking a sequence of images advance
// by the result.
std::size_t RestoreActionFromImage(Action& action, const unsigned char* image, std::size_t length,
                                   _Core** cores, unsigned short count, ItemScores*** items,
                                   unsigned short* itemCounts);

} // namespace kvn
