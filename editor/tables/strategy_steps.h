// The step list of the strategy form: the steps of a strategy as a designer
// edits them, with their order labels ("1", "2", "2A", "2B"), names and the
// target assignment and failure jump of each, and how the list maps to the
// 99 five-byte slots of the record. Steps are appended, inserted, moved and
// removed with every reference of one step to another (the step whose target
// it takes, its failure jump) still naming the same step afterwards.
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
#include <utility>
#include <vector>

#include "common/kvfmp_ini.h"
#include "editor/tables/record_index.h"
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

// What the strategy form looks its steps up in. The tables must outlive it.
class StepLookup {
public:
  StepLookup(const TableSnapshot& actions, const TableSnapshot& strategies)
      : actions_(actions), strategies_(strategies) {}

  const TableSnapshot& Actions() const { return actions_; }
  const TableSnapshot& Strategies() const { return strategies_; }
  // The record FindRecordById finds, through an index made at the first look.
  std::optional<std::size_t> FindAction(std::uint16_t id) const;
  std::optional<std::size_t> FindStrategy(std::uint16_t id) const;

private:
  const TableSnapshot& actions_;
  const TableSnapshot& strategies_;
  mutable std::optional<IdIndex> actionIds_;
  mutable std::optional<IdIndex> strategyIds_;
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

// A stored step reference as a designer reads it: a main step's number
// ("3"), or a content step's label ("5A" for 0x8A). It encodes to the same
// byte again.
std::string ReferenceLabel(std::uint8_t reference);

// Where a step's target comes from, as the overview and the step list word
// it: "criterion 30 Henchman" (the criterion's description from `goals`),
// "target of action No. 1A", or "default strategy target". `reference` is
// the stored byte; with a criterion it is a restriction code, not a step.
std::string TargetSource(std::uint8_t criterion, std::uint8_t reference, const RecordNames& goals);

// A reference of one step to another that a change of the list could not
// keep valid.
struct BrokenReference {
  enum class Field { kTarget, kJump };
  enum class Why {
    kStepGone,        // the step it named was deleted: it is cleared
    kCannotBeWritten, // a content step of a main step beyond 63: it is cleared
    kSourceAfter,     // the step it takes its target from would come after it
  };
  std::size_t step; // the step that refers, in the changed list
  std::size_t was;  // the same step in the list before the change
  Field field;
  Why why;
  std::string named; // the label of the step it named, before the change
};
// Whether a label is digits only ("3", not "3A"). The empty label counts as 0.
bool IsMainLabel(std::string_view label);

class StepList {
public:
  static constexpr std::size_t kMostSteps = 99;

  // The steps before the first empty slot of the strategy `record`. Stored
  // step references read as labels ("5A" for 0x8A); a restriction code and
  // the end-of-strategy jump 255 as their numbers.
  static StepList Load(const unsigned char* record, const StepLookup& lookup);

  // Writes the steps into the slots of `record`; the slots after the last
  // step become (0, 255, 255, 255).
  void Store(unsigned char* record) const;

  // Whether the strategy `record` has a step.
  static bool HasSteps(const unsigned char* record);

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

  // Puts the record `chosen` in as a main step before the main step of
  // step `index` (and its content steps); an `index` at the end appends.
  // Returns where the new step is; nothing, with nothing inserted, when the
  // list is full or `chosen` is the dummy. References of other steps follow
  // the steps they name; `broken` gets those that could not (content labels
  // beyond main step 63).
  std::optional<std::size_t> InsertBefore(std::size_t index, std::uint16_t chosen, bool squad,
                                          const StepLookup& lookup,
                                          std::vector<BrokenReference>& broken);

  // Moves step `index` one place up (`direction` -1) or down (+1): a main
  // step with its content steps past the neighbouring main step and its
  // content, a content step past the other content step of its main step.
  // Returns where step `index` is then; nothing, with nothing moved, when
  // there is no such place. References follow the steps they name; `broken`
  // gets those that could not, and those that would take a target from a
  // step after them.
  std::optional<std::size_t> Move(std::size_t index, int direction,
                                  std::vector<BrokenReference>& broken);

  // Removes step `index`, a main step together with its content steps. The
  // references of the other steps follow the steps they name; those that
  // named a removed step are cleared and returned.
  std::vector<BrokenReference> Remove(std::size_t index);

  // The references to step `index` and its content steps (those Remove
  // would clear), without removing anything.
  std::vector<BrokenReference> ReferencesTo(std::size_t index) const;

  // The first and one past the last entry of the steps that move together
  // with step `index`: a main step and its content, or one content step.
  std::pair<std::size_t, std::size_t> Block(std::size_t index) const;

  void SetTargetAssignment(std::size_t index, std::uint8_t criterion, std::string reference,
                           std::string failureGoto);
  void Clear() { entries_.clear(); }

  // Whether content may be appended to step `highlighted`: it is the last
  // main step, verbal, and has fewer than two content steps.
  bool AcceptsContent(std::size_t highlighted) const;

private:
  StepEntry Entry(std::uint16_t id, bool squad, const StepLookup& lookup) const;
  // Puts the entries in the order of `order` (positions in the list as it
  // is; none: `added`), numbers them again and points every reference at
  // the step it named before. Returns the references that could not be kept.
  std::vector<BrokenReference> Rearrange(const std::vector<std::optional<std::size_t>>& order,
                                         const StepEntry& added = {});
  void Relabel();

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
