// Numbers as people type them: into the windows' fields, the terminal's
// commands and the settings.
#pragma once

#include <string>

namespace kvtest {

// The integer value of the text (surrounding blanks allowed), if it is one
// that fits 32 bits.
bool ParseInteger(const std::string& text, long& value);
// A finite decimal number, the whole text (surrounding blanks allowed).
bool ParseDecimal(const std::string& text, double& value);

enum class NumberKind { kWhole, kDecimal };

// Why a field the user filled in cannot be read: names the field and quotes
// what it holds.
std::string NotANumberProblem(const std::string& field, const std::string& text, NumberKind kind);

} // namespace kvtest
