// The saved form of a personality core: a 48-byte image followed by the dump
// of its attitude tree, restored in two steps (values, then references).
#pragma once

namespace kvn {

inline constexpr unsigned short kCoreImageSize = 48;

// Whether a 48-byte image says that the dump of an attitude tree follows it.
bool CoreImageHasTree(const unsigned char* image);

} // namespace kvn
