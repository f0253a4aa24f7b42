// What the checks of the tables share: how a record is named in a report,
// and a strategy's steps as the engine builds them from its slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dbformat/records.h"

namespace kvn::tables {

// "kvact.db record 3 (ACT:ACTIONID 12)": the record at position `index` (from
// 0), counted from 1 as people count the records of a file.
template <class Record>
std::string Where(std::size_t index, const char* idField, unsigned id) {
  return std::string(Record::kFileName) + " record " + std::to_string(index + 1) + " (" +
         Record::kPrefix + ":" + idField + " " + std::to_string(id) + ")";
}

// How the engine takes a slot of STR:ACTIONS.
enum class SlotRole {
  kMain,
  kFirstReported,
  kSecondReported,
  kReplacesSecond, // a third reported action, which takes the second one's place
  kIgnored,        // a reported action before the first main step
};

struct MainStep {
  std::size_t slot = 0;
  bool reported1 = false;
  bool reported2 = false;
};

struct StrategySteps {
  std::size_t used = 0;        // slots before the first empty one
  std::vector<SlotRole> roles; // one for each slot the engine reads
  std::vector<MainStep> main;
};

StrategySteps StepsOf(const db::StrategyRecord& r);

// The 1-based main step an action reference finds (for a reported action's
// reference, the step that carries it), or 0 when it finds none.
std::size_t ReferencedStep(std::uint8_t reference, const std::vector<MainStep>& steps);

} // namespace kvn::tables
