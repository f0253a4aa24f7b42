#include "editor/tables/strategy_steps.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

#include "dbformat/little_endian.h"
#include "dbformat/records.h"
#include "editor/tables/record_rules.h"

namespace kvn::tables {

namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::StrategyActionEntry;
using db::StrategyRecord;

constexpr std::uint8_t kUnsetByte = 255;
constexpr std::size_t kNameLength = 25; // of a shown step name
constexpr std::uint16_t kContentMarker = StrategyActionEntry::kReportedMarker;

std::size_t SlotOffset(std::size_t slot) {
  static const std::size_t kSlots = FieldOf<StrategyRecord>("ACTIONS").layout.offset;
  return kSlots + slot * StrategyActionEntry::kLength;
}

// The number of a label's leading digits, leading blanks skipped.
unsigned long LeadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  unsigned long number = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    number = (number * 10 + static_cast<unsigned long>(text[at] - '0')) % 256;
  }
  return number;
}

bool Contains(std::string_view text, char upper) {
  return std::any_of(text.begin(), text.end(), [upper](char c) {
    return std::toupper(static_cast<unsigned char>(c)) == upper;
  });
}

std::string Decorated(const std::string& name) { return " \"" + name + "\""; }

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

} // namespace

std::uint8_t EncodeStepReference(std::string_view text) {
  const unsigned long number = LeadingNumber(text);
  if (Contains(text, 'A')) return static_cast<std::uint8_t>(0x80 | ((number << 1) & 0x7E));
  if (Contains(text, 'B')) return static_cast<std::uint8_t>(0x81 | ((number << 1) & 0x7E));
  return static_cast<std::uint8_t>(number);
}

RecordBytes NewStrategy(std::uint16_t identifier) {
  RecordBytes bytes(StrategyRecord::kLength, kUnsetByte);
  StrategyRecord strategy = StrategyRecord::Decode(bytes.data());
  strategy.STRATEGYID = identifier;
  strategy.STRNAME.clear();
  strategy.DESCR.clear();
  strategy.GOALITSELF = 0;
  strategy.GOALIMPORTANCE = 0;
  strategy.MAXINTEL = kHighestMaxIntelligence;
  for (StrategyActionEntry& slot : strategy.ACTIONS) slot.ACTIONIDS = 0;
  strategy._TYPE = StrategyRecord::kRegular;
  strategy.MISCFLAGS[0] = 0;
  strategy.ISDELETED = 0;
  StrategyRecord::Encode(strategy, bytes.data());
  return bytes;
}

bool StepEntry::IsContent() const { return (id & kContentMarker) != 0; }

std::optional<StepName> LookUpStep(std::uint16_t target, bool squad, const StepLookup& lookup) {
  if (target == 0) return std::nullopt;
  if (squad) {
    const auto found = FindRecordById(lookup.strategies, target);
    if (!found) return std::nullopt;
    return StepName{StrategyRecord::Decode(lookup.strategies.Record(*found)).STRNAME, false};
  }
  const auto found = FindRecordById(lookup.actions, target);
  if (!found) return std::nullopt;
  const ActionRecord action = ActionRecord::Decode(lookup.actions.Record(*found));
  return StepName{action.VERB, action.ACTIONTYPE == kVerbalActionType};
}

StepName NameStep(std::uint16_t id, bool squad, const StepLookup& lookup) {
  const std::uint16_t target = id & StrategyActionEntry::kIdMask;
  StepName step;
  if (auto found = LookUpStep(target, squad, lookup)) {
    step = std::move(*found);
  } else if (target == 0 && !squad) {
    step.name = kDummyStepName;
  } else {
    step.name = squad ? kStrategyNotFound : kActionNotFound;
  }
  if ((id & kContentMarker) != 0) step.name = Decorated(step.name);
  step.name = Cut(step.name, kNameLength);
  return step;
}

bool IsMainLabel(std::string_view label) {
  return std::all_of(label.begin(), label.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

StepList StepList::Load(const unsigned char* record, const StepLookup& lookup) {
  const StrategyRecord strategy = StrategyRecord::Decode(record);
  const bool squad = strategy._TYPE == StrategyRecord::kSquad;
  StepList list;
  unsigned main = 0;
  // The content steps of each main step are its A and B, as the engine counts them.
  bool second = false;
  for (const StrategyActionEntry& slot : strategy.ACTIONS) {
    if (slot.ACTIONIDS == 0) break;
    StepEntry entry = list.Entry(slot.ACTIONIDS, squad, lookup);
    if (slot.IsReported()) {
      entry.order = std::to_string(main) + (second ? "B" : "A");
      second = !second;
    } else {
      entry.order = std::to_string(++main);
      second = false;
    }
    entry.criterion = slot.TARGETASSIGNMENT;
    entry.reference = std::to_string(slot.TAKETACFROM);
    entry.failureGoto = std::to_string(slot.CONDITIONALGOTO);
    list.entries_.push_back(std::move(entry));
  }
  return list;
}

void StepList::Store(unsigned char* record) const {
  for (std::size_t slot = 0; slot < StrategyRecord::kSlots; ++slot) {
    unsigned char* at = record + SlotOffset(slot);
    if (slot < entries_.size()) {
      const StepEntry& entry = entries_[slot];
      le::WriteU16(at, entry.id);
      at[2] = entry.criterion;
      at[3] = EncodeStepReference(entry.reference);
      at[4] = EncodeStepReference(entry.failureGoto);
    } else {
      le::WriteU16(at, 0);
      at[2] = at[3] = at[4] = kUnsetByte;
    }
  }
}

StepEntry StepList::Entry(std::uint16_t id, bool squad, const StepLookup& lookup) const {
  const StepName named = NameStep(id, squad, lookup);
  StepEntry entry;
  entry.id = id;
  entry.name = named.name;
  entry.verbal = named.verbal;
  return entry;
}

std::string StepList::NextLabel(bool content) const {
  const std::string base = entries_.empty() ? std::string() : entries_.back().order;
  const unsigned long number = LeadingNumber(base);
  // A main step after content steps is the next main step, as a load numbers it.
  if (!content) return std::to_string(number + 1);
  return std::to_string(number) + (IsMainLabel(base) ? "A" : "B");
}

bool StepList::Append(std::uint16_t chosen, bool content, bool squad, const StepLookup& lookup) {
  if (entries_.size() >= kMostSteps) return false;
  content = content && !squad && !entries_.empty();
  if (chosen == 0 && !content) return false;
  StepEntry entry =
      Entry(content ? static_cast<std::uint16_t>(chosen | kContentMarker) : chosen, squad, lookup);
  entry.order = NextLabel(content);
  entries_.push_back(std::move(entry));
  return true;
}

bool StepList::Change(std::size_t index, std::uint16_t chosen, bool squad,
                      const StepLookup& lookup) {
  StepEntry& entry = entries_.at(index);
  const bool content = entry.IsContent();
  if (chosen == 0 && !content) return false;
  const StepEntry replaced =
      Entry(content ? static_cast<std::uint16_t>(chosen | kContentMarker) : chosen, squad, lookup);
  entry.id = replaced.id;
  entry.name = replaced.name;
  entry.verbal = replaced.verbal;
  return true;
}

void StepList::Remove(std::size_t index) {
  const bool main = IsMainLabel(entries_.at(index).order);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  if (!main) return;
  for (std::size_t i = index; i < entries_.size(); ++i) {
    if (IsMainLabel(entries_[i].order)) {
      entries_[i].order = std::to_string(LeadingNumber(entries_[i].order) - 1);
    }
  }
}

void StepList::SetTargetAssignment(std::size_t index, std::uint8_t criterion, std::string reference,
                                   std::string failureGoto) {
  StepEntry& entry = entries_.at(index);
  entry.criterion = criterion;
  entry.reference = std::move(reference);
  entry.failureGoto = std::move(failureGoto);
}

bool StepList::AcceptsContent(std::size_t highlighted) const {
  if (highlighted >= entries_.size()) return false;
  const StepEntry& step = entries_[highlighted];
  const std::string& last = entries_.back().order;
  std::string lastMain = last;
  if (!IsMainLabel(lastMain)) lastMain.pop_back();
  return step.verbal && !step.IsContent() && step.order == lastMain && last.back() != 'B';
}

std::optional<std::string> DescribeTarget(const StepEntry& step, const TableSnapshot& goals,
                                          const kvfmp::UserParameterNames& userNames) {
  constexpr std::size_t kPhraseLength = 50;
  constexpr std::size_t kTextLength = 255;
  constexpr long kNoBound = GoalRecord::kNoBound;
  constexpr long kUserBound = 31999;
  if (step.criterion == 0) {
    if (EncodeStepReference(step.reference) != 0) {
      return "Target for this action is target of action No. " + step.reference;
    }
    return std::string("Target for this action is default strategy target");
  }
  const auto found = FindRecordById(goals, step.criterion);
  if (!found) return std::nullopt;
  const GoalRecord goal = GoalRecord::Decode(goals.Record(*found));

  std::string text = "Target criteria: ";
  auto add = [&](const std::string& phrase) {
    text += " " + TrimmedRight(Cut(phrase, kPhraseLength));
  };
  switch (goal.COMPTYPE) {
    case 1: add("(relative to evaluator)"); break;
    case 2: add("(relative to strategy objective)"); break;
    case 3: add("(relative to last action initiator)"); break;
    default: add("(absolute)"); break;
  }
  const std::pair<const char*, std::pair<std::int16_t, std::int16_t>> scores[] = {
      {"Wickedness", {goal.LWICKEDNESS, goal.HWICKEDNESS}},
      {"Anarchy", {goal.LANARCHY, goal.HANARCHY}},
      {"Combat overall", {goal.LMEANNESS, goal.HMEANNESS}},
      {"Wealth", {goal.LWEALTH, goal.HWEALTH}},
      {"Beauty", {goal.LBEAUTY, goal.HBEAUTY}},
      {"Personality", {goal.LPERSONALITY, goal.HPERSONALITY}},
      {"Foreignness", {goal.LFOREIGNNESS, goal.HFOREIGNNESS}},
      {"Intelligence", {goal.LINTELLIGENCE, goal.HINTELLIGENCE}},
      {"Courage", {goal.LCOURAGE, goal.HCOURAGE}},
  };
  auto range = [](const std::string& name, long low, long high) {
    return name + " from " + std::to_string(low) + " to " + std::to_string(high);
  };
  for (const auto& [name, bounds] : scores) {
    if (bounds.first != kNoBound && bounds.second != kNoBound) {
      add(range(name, bounds.first, bounds.second));
    }
  }
  const std::pair<std::int16_t, std::int16_t> user[] = {
      {goal.LUSER1, goal.HUSER1}, {goal.LUSER2, goal.HUSER2}, {goal.LUSER3, goal.HUSER3}};
  auto inRange = [](long value) { return value >= -kUserBound && value <= kUserBound; };
  for (std::size_t i = 0; i < 3; ++i) {
    if (inRange(user[i].first) && inRange(user[i].second)) {
      add(range(TrimmedRight(userNames[i]), user[i].first, user[i].second));
    }
  }
  if (text.size() >= kTextLength) text = text.substr(0, kTextLength - 3) + "...";
  return text;
}

TargetMode InitialTargetMode(std::uint8_t criterion, std::string_view reference) {
  if (criterion != 0) return TargetMode::kCriterion;
  const bool blank =
      std::all_of(reference.begin(), reference.end(), [](char c) { return c == ' '; });
  return blank ? TargetMode::kCriterion : TargetMode::kFromStep;
}

std::optional<std::string> HeldToStepCount(std::string_view label, std::size_t steps) {
  if (LeadingNumber(label) <= steps) return std::nullopt;
  return std::to_string(steps);
}

} // namespace kvn::tables
