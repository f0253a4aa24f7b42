// The engine-wide last thought and verbal output that the host reads after a
// call. Each thought replaces the previous one; agents take turns, so one
// buffer of each serves them all.
#pragma once

#include <cstddef>

namespace kvn {

inline constexpr std::size_t kLastThoughtSize = 204;
inline constexpr std::size_t kVerbalOutputSize = 200;

void ClearLastThought();
void ClearVerbalOutput();

// Formats one of the thought texts with its single %s (an attitude word or a
// strategy name; null counts as empty), cut to fit the buffer.
void SetLastThought(const char* format, const char* argument = nullptr);

// Tells the decision observer what the host's action function left in the
// verbal output, if anything.
void ReportVerbalOutput();

} // namespace kvn
