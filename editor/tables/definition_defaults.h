// What a new goal or action holds before the designer fills it in, and the
// goal limits' marks for "no limit".
#pragma once

#include <cstdint>

#include "dbformat/records.h"
#include "editor/tables/record_fields.h"

namespace kvn::tables {

// A limit pair holding this value in either field sets no limit.
inline constexpr std::int16_t kNoLimit = db::GoalRecord::kNoBound;
// The same for the three user-defined limit pairs (the pattern 0x8002).
inline constexpr std::int16_t kNoUserLimit = -32766;

// Whether a limit pair of scores or attitudes is set: both ends at most 100.
bool LimitIsSet(long low, long high);

// Every limit unset (129, the user-defined ones -32766), everything else 0:
// a goal that nothing restricts.
RecordBytes NewGoal(std::uint16_t identifier);

// A vital action chosen at any attitude (-100 to 100), carried out by the
// engine's own module; everything else 0.
RecordBytes NewAction(std::uint16_t identifier);

} // namespace kvn::tables
