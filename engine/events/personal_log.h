// The events of one initiator, kept as a ring of the most recent ones.
#pragma once

#include "kvn.h"

namespace kvn {

// Every new log keeps this many events before it starts overwriting.
inline constexpr unsigned short kPersonalLogCapacity = 10;

// Frees the log's entries with their witness lists; the log keeps its
// capacity, initiator and write position.
void EmptyLog(PersonalLog& log);

// Hands the source's entry array, with its counters, to the destination and
// leaves the source empty, so that exactly one log owns the array.
void MoveLog(PersonalLog& destination, PersonalLog& source);

} // namespace kvn
