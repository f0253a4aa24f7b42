// The Decisions panel's rows: a decision of the engine in one line of words,
// with its kind, and for a check that failed what it compared (the check's
// name, the value measured and what was allowed) as data of its own.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "trace/decision_record.h"

namespace kvtest {

// The kinds a user filters the decisions by.
enum class DecisionCategory {
  kScan,     // looking at a being, passing goals or items over, judging items
  kGoalTest, // a goal or criterion tested on a being
  kPlan,     // strategies weighed, plans taken up and ended, gangs
  kStep,     // steps carried out or refused
  kResponse, // responses to others' deeds, and what witnesses made of them
  kThought,  // thoughts and sayings
  kOther,    // what concerns no being's decision (binding problems)
};

struct CategoryName {
  DecisionCategory category;
  const char* name;
};
// In the order the panel offers them.
std::span<const CategoryName> DecisionCategories();
const char* CategoryNameOf(DecisionCategory category);

DecisionCategory CategoryOf(const kvn::trace::DecisionRecord& record);

struct DecisionRow {
  DecisionCategory category = DecisionCategory::kOther;
  kvn::trace::Phase phase = kvn::trace::Phase::kOutside;
  std::string text; // the decision in words
  unsigned short otherId = 0;
  std::string other; // the being it concerns
  bool failed = false;
  // What a check compared, where one failed or judged: empty otherwise.
  std::string check;   // the check's name, e.g. "attitude of evaluator"
  std::string value;   // the value measured
  std::string allowed; // what it was held to, e.g. "-100..-50"
};

DecisionRow DecisionRowOf(const kvn::trace::DecisionRecord& record);

} // namespace kvtest
