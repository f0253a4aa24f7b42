// The engine's module-wide last error code.
#pragma once

namespace kvn {

void SetLastKVErrorCode(int code);

} // namespace kvn
