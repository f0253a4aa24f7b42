// Texts of the operating system's error codes.
#pragma once

#include <cstddef>

namespace kvn::platform {

// The error code of the last failed system call on the calling thread.
int LastSystemErrorCode();

// Writes the system's text for an error code into text (at most size - 1
// characters, always terminated).
void FormatSystemError(int code, char* text, std::size_t size);

} // namespace kvn::platform
