// printf-style formatting into a std::string, for the system's messages.
#pragma once

#include <string>

namespace kvtest {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// At most `length` characters of the text (the whole text when shorter).
std::string Cut(const char* text, std::size_t length);

} // namespace kvtest
