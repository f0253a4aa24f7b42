// The step list of the strategy form: the steps of a strategy as a designer
// edits them, with their order labels ("1", "2", "2A", "2B"), names and the
// target assignment and failure jump of each, and how the list maps to the
// 99 five-byte slots of the record.
//
// A regular strategy's steps are actions; a verbal step may be followed by
// up to two content steps (the actions it talks about), stored with the top
// bit of the identifier set. A squad strategy's steps are the strategies its
// members follow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/kvfmp_ini.h"
#include "editor/tables/table_snapshot.h"

namespace kvn::tables {

inline constexpr const char* kDummyStepName = "**dummy**";
// The action type whose content the next steps can give.
inline constexpr std::uint8_t kVerbalActionType = 1;
inline constexpr const char* kActionNotFound = "!Action not found!";
inline constexpr const char* kStrategyNotFound = "!Strategy not found! ";

// A step reference as the designer types it (an order label such as "3" or
// "5A", or a stored value such as "255") turned into the byte the engine
// reads: a plain number is a main step's position; "nA" and "nB" set the top
// bit, put n in bits 1 to 6 and select the first or second content step with
// bit 0. No digits give 0.
std::uint8_t EncodeStepReference(std::string_view text);

// What a new strategy holds: every byte 255 but the step identifiers (0),
// name, description, goal and importance (empty or 0), the highest
// intelligence (100), the type (regular), the first flag byte and the
// deleted flag (0).
RecordBytes NewStrategy(std::uint16_t identifier);

// The highest intelligence a strategy may be made for.
inline constexpr int kHighestMaxIntelligence = 100;

struct StepEntry {
  std::string order; // the order label
  std::string name;  // as shown: content steps in double quotes after a blank
  std::uint8_t criterion = 0;
  // With a criterion: the restriction code; without: the order label of the
  // step whose target this one takes ("0" or blank: the strategy's default).
  std::string reference;
  // The order label to continue with when the step cannot be executed ("0"
  // or blank: none; "255": end the strategy when the step succeeds).
  std::string failureGoto;
  std::uint16_t id = 0; // as stored, with the content marker
  bool verbal = false;

  bool IsContent() const;
};

// What the strategy form looks its steps up in.
struct StepLookup {
  const TableSnapshot& actions;
  const TableSnapshot& strategies;
};

struct StepName {
  std::string name;
  bool verbal = false;
};
// The record that the identifier `target` (without the content marker) of a
// step of a regular (`squad` false) or squad strategy names: the action's
// name and whether it is verbal, or the component strategy's name. Nothing
// when no record has it; identifier 0 names none.
std::optional<StepName> LookUpStep(std::uint16_t target, bool squad, const StepLookup& lookup);
// The name the step list shows for the stored identifier `id`.
StepName NameStep(std::uint16_t id, bool squad, const StepLookup& lookup);

// Whether a label is digits only ("3", not "3A"). The empty label counts as 0.
bool IsMainLabel(std::string_view label);

class StepList {
public:
  static constexpr std::size_t kMostSteps = 99;

  // The steps before the first empty slot of the strategy `record`.
  static StepList Load(const unsigned char* record, const StepLookup& lookup);

  // Writes the steps into the slots of `record`; the slots after the last
  // step become (0, 255, 255, 255).
  void Store(unsigned char* record) const;

  const std::vector<StepEntry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const StepEntry& At(std::size_t index) const { return entries_.at(index); }

  // The label a step appended now gets: the next main step's number, or with
  // `content` the last main step's next content letter.
  std::string NextLabel(bool content) const;

  // Appends the record `chosen` of the actions (regular) or strategies
  // (squad) table; nothing chosen (an action identifier of 0) is the dummy
  // content. False, with nothing added, when the list is full or when a main
  // step would be the dummy.
  bool Append(std::uint16_t chosen, bool content, bool squad, const StepLookup& lookup);

  // Puts the record `chosen` in place of step `index`, keeping its label,
  // target assignment and jump; a content step stays a content step. False,
  // with nothing changed, when a main step would become the dummy.
  bool Change(std::size_t index, std::uint16_t chosen, bool squad, const StepLookup& lookup);

  // Removes step `index`. When it was a main step, the main steps after it
  // move one number up at once; content labels stay until the list is loaded
  // again, and no reference or jump of another step is renumbered.
  void Remove(std::size_t index);

  void SetTargetAssignment(std::size_t index, std::uint8_t criterion, std::string reference,
                           std::string failureGoto);
  void Clear() { entries_.clear(); }

  // Whether content may be appended to step `highlighted`: it is the last
  // main step, verbal, and has fewer than two content steps.
  bool AcceptsContent(std::size_t highlighted) const;

private:
  StepEntry Entry(std::uint16_t id, bool squad, const StepLookup& lookup) const;

  std::vector<StepEntry> entries_;
};

// The text that tells where a step's target comes from, shown as its tool
// tip: the default target, another step's target, or the criterion's limits
// in words. Nothing when the criterion names no record of `goals`.
std::optional<std::string> DescribeTarget(const StepEntry& step, const TableSnapshot& goals,
                                          const kvfmp::UserParameterNames& userNames);

// The target-assignment window's choices for one step.
enum class TargetMode { kCriterion = 1, kFromStep = 2 };
// Restriction codes of a step with a criterion; there is no code 3.
inline constexpr int kRestrictionCodes[] = {0, 1, 2, 4};
// A failure jump of this value ends the strategy when the step succeeds.
inline constexpr const char* kEndStrategyJump = "255";

// The mode the window opens in: criterion when one is set, else the source
// step when a reference is given, else criterion.
TargetMode InitialTargetMode(std::uint8_t criterion, std::string_view reference);

// A source step or jump label whose number is beyond the list's last step
// becomes that step's number; nothing when the label is within the list.
std::optional<std::string> HeldToStepCount(std::string_view label, std::size_t steps);

} // namespace kvn::tables
