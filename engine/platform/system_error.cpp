#include "platform/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kvn::platform {

int LastSystemErrorCode() { return errno; }

void FormatSystemError(int code, char* text, std::size_t size) {
  if (!text || size == 0) return;
  char message[256];
  // The GNU strerror_r may return a static string instead of filling message.
  const char* found = strerror_r(code, message, sizeof message);
  std::snprintf(text, size, "%s", found ? found : "");
}

} // namespace kvn::platform
