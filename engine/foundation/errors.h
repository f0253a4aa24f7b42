// The engine's module-wide last error code.
#pragma once

#include <cstddef>

namespace kvn {

void SetLastKVErrorCode(int code);

// Saved forms are measured in 16 bits. Whether one of this length fits; when
// it does not, the last error becomes KVN_TOO_LONG_TO_SAVE, and the caller
// writes nothing rather than a form whose length would wrap.
bool FitsSavedLength(std::size_t length);

} // namespace kvn
