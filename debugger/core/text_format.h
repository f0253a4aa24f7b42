// printf-style formatting into a std::string, for the system's messages.
#pragma once

#include <string>

namespace kvtest {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text in double quotes, as messages about what the user typed show it.
std::string Quoted(const std::string& text);

// At most `length` characters of the text (the whole text when shorter).
std::string Cut(const char* text, std::size_t length);

} // namespace kvtest
