/*
 * Builds the first bytes of a new goal or action by setting fields on a record struct and encoding
 * it into a blank record of its table.
 */
#include "editor/tables/definition_defaults.h"

#include <string_view>
#include <type_traits>

#include "kvn.h"

namespace kvn::tables {

namespace {

using db::ActionRecord;
using db::GoalRecord;

constexpr long kHighestSetLimit = 100;
constexpr std::int16_t kLowestAttitude = -100;
constexpr std::int16_t kHighestAttitude = 100;

// Only names of six characters with "USER" at positions 1 to 4 count, and only those fields take
// kNoUserLimit.
bool IsUserLimit(std::string_view name) { return name.size() == 6 && name.substr(1, 4) == "USER"; }

} // namespace

// Either end above 100 leaves the pair unset: (-20, 50) is set, while (-20, 129) is not.
bool LimitIsSet(long low, long high) { return low <= kHighestSetLimit && high <= kHighestSetLimit; }

RecordBytes NewGoal(std::uint16_t identifier) {
  GoalRecord goal;
  // ITSELF holds 8 bits, so only the low byte of the identifier survives: 300 becomes 44.
  goal.ITSELF = static_cast<std::uint8_t>(identifier);
  // Every 16-bit field is a limit but the referenced action and the
  // user-defined attitude's being.
  GoalRecord::ForEachField(goal, [](db::FieldLayout layout, auto& field) {
    // Checked at compile time, so fields of other types keep their zero defaults.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::int16_t>) {
      const std::string_view name = layout.name;
      // These two 16-bit fields are not limits and stay 0.
      if (name == "ATTREFACT" || name == "USERDEFATTID") return;
      field = IsUserLimit(name) ? kNoUserLimit : kNoLimit;
    }
  });
  RecordBytes record = BlankRecord(TableKind::kGoals);
  GoalRecord::Encode(goal, record.data());
  return record;
}

RecordBytes NewAction(std::uint16_t identifier) {
  ActionRecord action;
  action.ACTIONID = identifier;
  action.ACTIONTYPE = atVital;
  action.MINATTITUDE = kLowestAttitude;
  action.MAXATTITUDE = kHighestAttitude;
  RecordBytes record = BlankRecord(TableKind::kActions);
  ActionRecord::Encode(action, record.data());
  return record;
}

} // namespace kvn::tables
