// The saved form of a personality core: a 48-byte image followed by the dump
// of its attitude tree, restored in two steps (values, then references).
#pragma once

#include "kvn.h"

namespace kvn {

inline constexpr unsigned short kCoreImageSize = 48;

// Whether a 48-byte image says that the dump of an attitude tree follows it.
bool CoreImageHasTree(const unsigned char* image);

// The 48-byte image alone, as BSFillSaveBuffer begins its block (the last
// initiator as its id), and back: reading sets every field the image holds,
// leaves `attitudes` and `lastInitiator` alone and keeps the saved initiator's
// id in `savedLastInitiatorId`.
void WriteCoreImage(const _Core& core, unsigned char* image);
void ReadCoreImage(const unsigned char* image, _Core& core);

} // namespace kvn
