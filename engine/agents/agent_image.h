// Layout of the agent save block: four flag bytes, the original core, the
// current core with its attitude tree, an end marker, then the plan.
#pragma once

#include <cstddef>

#include "personality/core_image.h"

namespace kvn {

inline constexpr std::size_t kAgentFlagsSize = 4;
inline constexpr std::size_t kAgentOriginalCoreOffset = kAgentFlagsSize;
inline constexpr std::size_t kAgentCurrentCoreOffset = kAgentOriginalCoreOffset + kCoreImageSize;

// Ends the current core's attitude tree, whose length the block does not record.
inline constexpr char kAgentBlockEndMarker[] = "AEND";
inline constexpr std::size_t kAgentBlockEndMarkerSize = sizeof kAgentBlockEndMarker - 1;

// Position of the end marker in a block of this length, or the length when
// the block holds none. Attitude entries may spell the marker at any byte,
// so it is looked for only where saving can put it: right after the current
// core's image when that says no tree follows, else after whole 4-byte
// entries, and followed by nothing or by what saving writes for a plan. A
// block that has the marker only with something else after it (one cut
// short) ends at the first such marker.
std::size_t FindAgentBlockEnd(const unsigned char* block, std::size_t length);

} // namespace kvn
