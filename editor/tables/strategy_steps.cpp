/*
 * Edits a strategy record's step slots as rows for display. StepList::Load decodes the slots up to
 * the first empty one into StepEntry rows, each with a name, an order label and its reference
 * bytes as text. Append, Change, InsertBefore, Move and Remove edit the rows, and every reordering
 * goes through Rearrange, which relabels the rows, rewrites the step references they hold and
 * reports the ones it cannot keep. Store encodes the rows back into the fixed slots. StepLookup
 * builds its identifier indexes on first use, and DescribeTarget and TargetSource turn target
 * criteria into text.
 */
#include "editor/tables/strategy_steps.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

#include "dbformat/little_endian.h"
#include "dbformat/records.h"
#include "editor/tables/record_fields.h"
#include "editor/tables/record_rules.h"

namespace kvn::tables {

namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::StrategyActionEntry;
using db::StrategyRecord;

// Fills a new record and the bytes of unused slots.
constexpr std::uint8_t kUnsetByte = 255;
// Applies after content quotes are added, so the quotes count toward it.
constexpr std::size_t kNameLength = 25; // of a shown step name
constexpr std::uint16_t kContentMarker = StrategyActionEntry::kReportedMarker;
// A reference byte with this bit names a content step: its main step's
// position in the bits below, the second content step with the lowest bit.
constexpr std::uint8_t kContentReference = 0x80;
constexpr std::uint8_t kContentPosition = 0x7E;
constexpr std::uint8_t kSecondContent = 0x01;
// In a failure jump this byte means the strategy ends and is shown as kEndStrategyJump rather than
// as a step label.
constexpr std::uint8_t kEndsStrategy = 255;
// The main steps a reference can name: a content step's main step fits six bits.
constexpr unsigned long kLastContentMain = 63;
// A plain reference byte without the content bit names main steps 1 to 127.
constexpr unsigned long kLastMain = 127;

std::size_t SlotOffset(std::size_t slot) {
  // Looked up once from the field table; slot N lies at that offset plus N times the slot length.
  static const std::size_t kSlots = FieldOf<StrategyRecord>("ACTIONS").layout.offset;
  return kSlots + slot * StrategyActionEntry::kLength;
}

// The number of a label's leading digits, leading blanks skipped.
unsigned long LeadingNumber(std::string_view text) {
  // Stops at the first character that is not a digit, so " 12A" gives 12.
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  unsigned long number = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    // Reduced modulo 256 at every digit so the result fits a byte: "300" goes 3, 30, then 300 %
    // 256 = 44.
    number = (number * 10 + static_cast<unsigned long>(text[at] - '0')) % 256;
  }
  return number;
}

bool Contains(std::string_view text, char upper) {
  // The letter may appear anywhere and in either case, so "3a" counts as an A label.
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
  // "3A" gives number 3 and 0x80 | 6 = 0x86; "3B" gives 0x87; "7" gives 7. Text holding both
  // letters is read as A because A is tested first, and the 0x7E mask keeps only six bits of the
  // position.
  if (Contains(text, 'A')) return static_cast<std::uint8_t>(0x80 | ((number << 1) & 0x7E));
  if (Contains(text, 'B')) return static_cast<std::uint8_t>(0x81 | ((number << 1) & 0x7E));
  return static_cast<std::uint8_t>(number);
}

RecordBytes NewStrategy(std::uint16_t identifier) {
  // Every byte starts as 255 and only the fields assigned below are overwritten before the record
  // is encoded again.
  RecordBytes bytes(StrategyRecord::kLength, kUnsetByte);
  StrategyRecord strategy = StrategyRecord::Decode(bytes.data());
  strategy.STRATEGYID = identifier;
  strategy.STRNAME.clear();
  strategy.DESCR.clear();
  strategy.GOALITSELF = 0;
  strategy.GOALIMPORTANCE = 0;
  strategy.MAXINTEL = kHighestMaxIntelligence;
  // A zero identifier in each slot makes Load and HasSteps see a strategy with no steps.
  for (StrategyActionEntry& slot : strategy.ACTIONS) slot.ACTIONIDS = 0;
  strategy._TYPE = StrategyRecord::kRegular;
  strategy.MISCFLAGS[0] = 0;
  strategy.ISDELETED = 0;
  StrategyRecord::Encode(strategy, bytes.data());
  return bytes;
}

// A content row carries the reported marker bit in its stored identifier.
bool StepEntry::IsContent() const { return (id & kContentMarker) != 0; }

std::optional<std::size_t> StepLookup::FindAction(std::uint16_t id) const {
  // The index is built on the first lookup and reused by every later call.
  if (!actionIds_) actionIds_.emplace(actions_);
  return actionIds_->Find(id);
}

std::optional<std::size_t> StepLookup::FindStrategy(std::uint16_t id) const {
  if (!strategyIds_) strategyIds_.emplace(strategies_);
  return strategyIds_->Find(id);
}

std::optional<StepName> LookUpStep(std::uint16_t target, bool squad, const StepLookup& lookup) {
  // Identifier 0 finds nothing here; NameStep then names it as the dummy step.
  if (target == 0) return std::nullopt;
  if (squad) {
    const auto found = lookup.FindStrategy(target);
    if (!found) return std::nullopt;
    return StepName{NameOf(TableKind::kStrategies, lookup.Strategies().Record(*found)), false};
  }
  const auto found = lookup.FindAction(target);
  if (!found) return std::nullopt;
  static const Field type = FieldOf<ActionRecord>("ACTIONTYPE");
  const unsigned char* action = lookup.Actions().Record(*found);
  return StepName{NameOf(TableKind::kActions, action),
                  ReadNumber(action, type) == kVerbalActionType};
}

std::string ReferenceLabel(std::uint8_t reference) {
  // 5 gives "5", 0x86 gives "3A" and 0x87 gives "3B"; 255 would read as "63B", so callers that
  // treat 255 as an end jump must test for it first.
  if ((reference & kContentReference) == 0) return std::to_string(reference);
  return std::to_string((reference & kContentPosition) >> 1) +
         ((reference & kSecondContent) != 0 ? "B" : "A");
}

std::string TargetSource(std::uint8_t criterion, std::uint8_t reference, const RecordNames& goals) {
  // A criterion takes priority over a step reference, and the goal name is added only if the goals
  // table has that identifier.
  if (criterion != 0) {
    const std::optional<std::string> name = goals.Of(criterion);
    return "criterion " + std::to_string(criterion) + (name ? " " + *name : std::string());
  }
  if (reference != 0) return "target of action No. " + ReferenceLabel(reference);
  return "default strategy target";
}

StepName NameStep(std::uint16_t id, bool squad, const StepLookup& lookup) {
  // The marker bits are dropped for the lookup, so a content step of identifier 0 is looked up as
  // 0.
  const std::uint16_t target = id & StrategyActionEntry::kIdMask;
  StepName step;
  if (auto found = LookUpStep(target, squad, lookup)) {
    step = std::move(*found);
  } else if (target == 0 && !squad) {
    step.name = kDummyStepName;
  } else {
    step.name = squad ? kStrategyNotFound : kActionNotFound;
  }
  // The quotes are added before the cut, so a long content name loses its closing quote.
  if ((id & kContentMarker) != 0) step.name = Decorated(step.name);
  step.name = Cut(step.name, kNameLength);
  return step;
}

bool IsMainLabel(std::string_view label) {
  // An empty label also counts as a main label, since all_of holds on an empty range.
  return std::all_of(label.begin(), label.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

StepList StepList::Load(const unsigned char* record, const StepLookup& lookup) {
  const StrategyRecord strategy = StrategyRecord::Decode(record);
  const bool squad = strategy._TYPE == StrategyRecord::kSquad;
  StepList list;
  for (const StrategyActionEntry& slot : strategy.ACTIONS) {
    if (slot.ACTIONIDS == 0) break;
    StepEntry entry = list.Entry(slot.ACTIONIDS, squad, lookup);
    entry.criterion = slot.TARGETASSIGNMENT;
    // With a criterion the byte is a restriction code.
    entry.reference = slot.TARGETASSIGNMENT != 0 ? std::to_string(slot.TAKETACFROM)
                                                 : ReferenceLabel(slot.TAKETACFROM);
    entry.failureGoto = slot.CONDITIONALGOTO == kEndsStrategy
                            ? std::string(kEndStrategyJump)
                            : ReferenceLabel(slot.CONDITIONALGOTO);
    list.entries_.push_back(std::move(entry));
  }
  list.Relabel();
  return list;
}

void StepList::Store(unsigned char* record) const {
  // Every slot is written: slots past the last row get identifier 0 and bytes of 255, so steps
  // left over from a longer list are cleared.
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

bool StepList::HasSteps(const unsigned char* record) {
  // Reads only the first slot's identifier, since Load stops at the first zero.
  return le::ReadU16(record + SlotOffset(0)) != 0;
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
  // After "3" a main step gets "4" and a content step "3A"; after "3A" a content step gets "3B";
  // with no rows a main step gets "1".
  return std::to_string(number) + (IsMainLabel(base) ? "A" : "B");
}

bool StepList::Append(std::uint16_t chosen, bool content, bool squad, const StepLookup& lookup) {
  if (entries_.size() >= kMostSteps) return false;
  // Content is possible only in a regular strategy with at least one row; any other request is
  // appended as a main step.
  content = content && !squad && !entries_.empty();
  // A content step may name identifier 0 as the dummy content, but a main step may not.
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
  // A row keeps its kind, so a content row stays content whatever is chosen.
  const bool content = entry.IsContent();
  if (chosen == 0 && !content) return false;
  const StepEntry replaced =
      Entry(content ? static_cast<std::uint16_t>(chosen | kContentMarker) : chosen, squad, lookup);
  // The criterion, the target reference, the failure jump and the order label of the row are left
  // unchanged.
  entry.id = replaced.id;
  entry.name = replaced.name;
  entry.verbal = replaced.verbal;
  return true;
}

namespace {

bool IsContentEntry(const StepEntry& entry) { return entry.IsContent(); }

// The entry that the reference byte names in `entries`: the main step at
// that position, or its first or second content step.
std::optional<std::size_t> EntryNamed(const std::vector<StepEntry>& entries,
                                      std::uint8_t reference) {
  const bool content = (reference & kContentReference) != 0;
  const unsigned long main = content ? (reference & kContentPosition) >> 1 : reference;
  // 0x87 asks for the second content step after the third main step; content before the first main
  // step is matched by a content reference to main 0, such as 0x80.
  const unsigned long wanted = (reference & kSecondContent) + 1UL;
  unsigned long mains = 0;
  unsigned long contents = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!IsContentEntry(entries[i])) {
      ++mains;
      // Each main step starts its own count of content steps.
      contents = 0;
      if (!content && mains == main) return i;
    } else if (content && mains == main && ++contents == wanted) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> MainEntry(const std::vector<StepEntry>& entries, unsigned long main) {
  unsigned long mains = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Main steps are counted from 1, so a main of 0 never matches.
    if (!IsContentEntry(entries[i]) && ++mains == main) return i;
  }
  return std::nullopt;
}

std::size_t MainSteps(const std::vector<StepEntry>& entries) {
  return static_cast<std::size_t>(std::count_if(
      entries.begin(), entries.end(), [](const StepEntry& e) { return !IsContentEntry(e); }));
}

bool Writable(bool content, unsigned long main) {
  // Content references can hold main steps 1 to 63 and plain ones 1 to 127.
  return main >= 1 && main <= (content ? kLastContentMain : kLastMain);
}

std::string Label(bool content, unsigned long main, bool second) {
  return std::to_string(main) + (content ? (second ? "B" : "A") : "");
}

} // namespace

void StepList::Relabel() {
  // The content steps of each main step are its A and B, as the engine counts them.
  unsigned long main = 0;
  bool second = false;
  for (StepEntry& entry : entries_) {
    if (entry.IsContent()) {
      // The letter alternates, so a third content step under the same main step is labelled A
      // again: main, content, content, content gives 1, 1A, 1B, 1A; content before any main step
      // is labelled with 0.
      entry.order = std::to_string(main) + (second ? "B" : "A");
      second = !second;
    } else {
      entry.order = std::to_string(++main);
      second = false;
    }
  }
}

std::vector<BrokenReference> StepList::Rearrange(
    const std::vector<std::optional<std::size_t>>& order, const StepEntry& added) {
  // `order` gives, for each new position, the old index or nullopt for `added`; old rows missing
  // from it stay unmapped in `moved` and count as removed.
  const std::vector<StepEntry> before = std::move(entries_);
  std::vector<std::optional<std::size_t>> moved(before.size());
  entries_.clear();
  for (const std::optional<std::size_t>& from : order) {
    if (from) moved[*from] = entries_.size();
    entries_.push_back(from ? before[*from] : added);
  }
  Relabel();
  // The main-step counts before and after let references past the last main step shift by the
  // number of main steps gained or lost.
  const auto mainsBefore = static_cast<long>(MainSteps(before));
  const auto mainsAfter = static_cast<long>(MainSteps(entries_));

  std::vector<BrokenReference> broken;
  for (std::size_t from = 0; from < before.size(); ++from) {
    if (!moved[from]) continue;
    const std::size_t at = *moved[from];
    for (BrokenReference::Field field :
         {BrokenReference::Field::kTarget, BrokenReference::Field::kJump}) {
      const bool target = field == BrokenReference::Field::kTarget;
      // With a criterion the target's byte is a restriction code, not a step.
      if (target && before[from].criterion != 0) continue;
      std::string& text = target ? entries_[at].reference : entries_[at].failureGoto;
      const std::uint8_t reference = EncodeStepReference(text);
      // 0 names no step and 255 in a jump ends the strategy; both are left as they are.
      if (reference == 0 || (!target && reference == kEndsStrategy)) continue;
      const bool content = (reference & kContentReference) != 0;
      const unsigned long main = content ? (reference & kContentPosition) >> 1 : reference;
      const bool second = (reference & kSecondContent) != 0;

      // A reference to a step the list does not have keeps naming none: it
      // follows its main step, or stays as far beyond the last one.
      std::optional<std::size_t> named = EntryNamed(before, reference);
      const bool exact = named.has_value();
      // If the exact row is missing, a content reference falls back to its main step.
      if (!named) named = MainEntry(before, main);
      if (!named) {
        const long shifted = static_cast<long>(main) +
                             (static_cast<long>(main) > mainsBefore ? mainsAfter - mainsBefore : 0);
        if (shifted > 0 && Writable(content, static_cast<unsigned long>(shifted))) {
          text = Label(content, static_cast<unsigned long>(shifted), second);
        }
        continue;
      }
      // The report names the step by its old label, or by the label rebuilt from the reference
      // when only its main step was found.
      const std::string namedLabel = exact ? before[*named].order : Label(content, main, second);
      if (!moved[*named]) {
        text = "0";
        broken.push_back({at, from, field, BrokenReference::Why::kStepGone, namedLabel});
        continue;
      }
      const std::size_t now = *moved[*named];
      // The main-step number is read from the named row's new label, so a row now labelled "4A"
      // gives 4.
      const unsigned long mainNow = LeadingNumber(entries_[now].order);
      // A main step now past 63 cannot appear in a content reference, nor one past 127 in a plain
      // one, so the reference is cleared.
      if (!Writable(content, mainNow)) {
        text = "0";
        broken.push_back({at, from, field, BrokenReference::Why::kCannotBeWritten, namedLabel});
        continue;
      }
      // Without an exact match the label is rebuilt from the main step's new number, keeping the
      // reference's own A or B.
      text = exact ? entries_[now].order : Label(content, mainNow, second);
      // The target is still rewritten; the report only notes that it now names a step which runs
      // after the one that takes its target.
      if (target && *named < from && now > at) {
        broken.push_back({at, from, field, BrokenReference::Why::kSourceAfter, namedLabel});
      }
    }
  }
  return broken;
}

std::pair<std::size_t, std::size_t> StepList::Block(std::size_t index) const {
  // A content row moves or is removed alone, while a main row brings along the content rows that
  // follow it.
  if (entries_.at(index).IsContent()) return {index, index + 1};
  std::size_t end = index + 1;
  while (end < entries_.size() && entries_[end].IsContent()) ++end;
  return {index, end};
}

std::optional<std::size_t> StepList::InsertBefore(std::size_t index, std::uint16_t chosen,
                                                  bool squad, const StepLookup& lookup,
                                                  std::vector<BrokenReference>& broken) {
  // The new row is always a main step and never identifier 0.
  if (entries_.size() >= kMostSteps || chosen == 0) return std::nullopt;
  // Before the main step of a content step; content before any main step keeps its place.
  std::size_t at = std::min(index, entries_.size());
  while (at > 0 && at < entries_.size() && entries_[at].IsContent()) --at;
  while (at < entries_.size() && entries_[at].IsContent()) ++at;
  std::vector<std::optional<std::size_t>> order;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (i == at) order.push_back(std::nullopt);
    order.push_back(i);
  }
  // An insertion point past the last row puts the new row at the end.
  if (at == entries_.size()) order.push_back(std::nullopt);
  // The inserted row gets its label from Rearrange's Relabel, not from NextLabel.
  broken = Rearrange(order, Entry(chosen, squad, lookup));
  return at;
}

std::optional<std::size_t> StepList::Move(std::size_t index, int direction,
                                          std::vector<BrokenReference>& broken) {
  // Only single steps up or down are allowed.
  if (index >= entries_.size() || (direction != -1 && direction != 1)) return std::nullopt;
  // The two runs of entries that change places: `first` and the one after it.
  std::pair<std::size_t, std::size_t> first;
  std::pair<std::size_t, std::size_t> second;
  if (entries_[index].IsContent()) {
    const std::size_t other = direction < 0 ? index - 1 : index + 1;
    if (index == 0 || other >= entries_.size() || !entries_[other].IsContent()) return std::nullopt;
    // Content steps change places only with the other content of their main step.
    bool owned = false;
    // Scans upward for a main step that owns the pair; content rows with no main step before them
    // stay in place.
    for (std::size_t i = std::min(index, other); i-- > 0;) {
      if (!entries_[i].IsContent()) {
        owned = true;
        break;
      }
    }
    if (!owned) return std::nullopt;
    first = {std::min(index, other), std::min(index, other) + 1};
    second = {first.second, first.second + 1};
  } else if (direction < 0) {
    std::size_t previous = index;
    // The empty loop body is intended: each test steps back one row until a main row or the first
    // row is reached.
    while (previous > 0 && entries_[--previous].IsContent()) {
    }
    // This fails for the first row and when only content rows lie above, so there is no block to
    // swap with.
    if (previous == index || entries_[previous].IsContent()) return std::nullopt;
    first = {previous, index};
    second = Block(index);
  } else {
    first = Block(index);
    if (first.second >= entries_.size()) return std::nullopt;
    second = Block(first.second);
  }
  std::vector<std::optional<std::size_t>> order;
  // The rows before the pair, then the second run, the first run and the rest, swap the two runs.
  for (std::size_t i = 0; i < first.first; ++i) order.push_back(i);
  for (std::size_t i = second.first; i < second.second; ++i) order.push_back(i);
  for (std::size_t i = first.first; i < first.second; ++i) order.push_back(i);
  for (std::size_t i = second.second; i < entries_.size(); ++i) order.push_back(i);
  broken = Rearrange(order);
  // The moved step's own entry now starts or ends the pair of runs.
  return index >= second.first ? first.first + (index - second.first)
                               : index + (second.second - second.first);
}

std::vector<BrokenReference> StepList::Remove(std::size_t index) {
  // A main step is removed together with its content rows.
  const auto [from, to] = Block(index);
  std::vector<std::optional<std::size_t>> order;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (i < from || i >= to) order.push_back(i);
  }
  return Rearrange(order);
}

std::vector<BrokenReference> StepList::ReferencesTo(std::size_t index) const {
  // Works on a copy, so it returns the references that removing the row would break while this
  // list stays unchanged.
  StepList without = *this;
  return without.Remove(index);
}

void StepList::SetTargetAssignment(std::size_t index, std::uint8_t criterion, std::string reference,
                                   std::string failureGoto) {
  StepEntry& entry = entries_.at(index);
  // Stored as given; the text is only encoded later by Store or Rearrange.
  entry.criterion = criterion;
  entry.reference = std::move(reference);
  entry.failureGoto = std::move(failureGoto);
}

bool StepList::AcceptsContent(std::size_t highlighted) const {
  // This test also rejects an empty list before back() is read.
  if (highlighted >= entries_.size()) return false;
  const StepEntry& step = entries_[highlighted];
  const std::string& last = entries_.back().order;
  std::string lastMain = last;
  // The last label loses its one letter, so "3A" gives "3"; the step must be the last main step,
  // be verbal and not have a B content step yet.
  if (!IsMainLabel(lastMain)) lastMain.pop_back();
  return step.verbal && !step.IsContent() && step.order == lastMain && last.back() != 'B';
}

std::optional<std::string> DescribeTarget(const StepEntry& step, const TableSnapshot& goals,
                                          const kvfmp::UserParameterNames& userNames) {
  constexpr std::size_t kPhraseLength = 50;
  constexpr std::size_t kTextLength = 255;
  constexpr long kNoBound = GoalRecord::kNoBound;
  constexpr long kUserBound = 31999;
  // Without a criterion the text names either a source step or the default target.
  if (step.criterion == 0) {
    if (EncodeStepReference(step.reference) != 0) {
      return "Target for this action is target of action No. " + step.reference;
    }
    return std::string("Target for this action is default strategy target");
  }
  const auto found = FindRecordById(goals, step.criterion);
  // A criterion whose goal is not in the table gives no description.
  if (!found) return std::nullopt;
  const GoalRecord goal = GoalRecord::Decode(goals.Record(*found));

  std::string text = "Target criteria: ";
  auto add = [&](const std::string& phrase) {
    // Each phrase is cut to 50 characters, loses its trailing blanks and is joined with a space,
    // so the text holds two spaces after the colon.
    text += " " + TrimmedRight(Cut(phrase, kPhraseLength));
  };
  // COMPTYPE values 1 to 3 are relative; every other value is described as absolute.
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
    // A range is shown only when neither of its bounds is kNoBound.
    if (bounds.first != kNoBound && bounds.second != kNoBound) {
      add(range(name, bounds.first, bounds.second));
    }
  }
  const std::pair<std::int16_t, std::int16_t> user[] = {
      {goal.LUSER1, goal.HUSER1}, {goal.LUSER2, goal.HUSER2}, {goal.LUSER3, goal.HUSER3}};
  // User ranges are shown only when both bounds lie within ±31999.
  auto inRange = [](long value) { return value >= -kUserBound && value <= kUserBound; };
  for (std::size_t i = 0; i < 3; ++i) {
    if (inRange(user[i].first) && inRange(user[i].second)) {
      add(range(TrimmedRight(userNames[i]), user[i].first, user[i].second));
    }
  }
  // Text of 255 characters or more is cut to 252 characters and "..." is added, so it ends at 255.
  if (text.size() >= kTextLength) text = text.substr(0, kTextLength - 3) + "...";
  return text;
}

TargetMode InitialTargetMode(std::uint8_t criterion, std::string_view reference) {
  if (criterion != 0) return TargetMode::kCriterion;
  // An empty or all-blank reference also gives criterion mode, since all_of holds on an empty
  // range.
  const bool blank =
      std::all_of(reference.begin(), reference.end(), [](char c) { return c == ' '; });
  return blank ? TargetMode::kCriterion : TargetMode::kFromStep;
}

std::optional<std::string> HeldToStepCount(std::string_view label, std::size_t steps) {
  // A label that names a step past the end is held at the step count: "9" with 5 steps gives "5".
  if (LeadingNumber(label) <= steps) return std::nullopt;
  return std::to_string(steps);
}

} // namespace kvn::tables
