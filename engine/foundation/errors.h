// The engine's module-wide last error code.
#pragma once

namespace kvn {

enum ErrorCode : int {
  kSuccess = 0,
  kInvalidParameters = -1,
  kNullPointerProperty = -2,
  kPersonIsDead = -3,
  kOutOfMemory = -4,
};

void SetLastKVErrorCode(int code);

} // namespace kvn
