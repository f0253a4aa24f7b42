/*
 * Stores decision records compactly in a bounded deque of turns. Each record keeps its event
 * without text pointers, plus indices into one shared pool of interned strings. Records fed with
 * names keep their eight names in a table of their turn. Room decides where a record goes and
 * keeps both bounds: it drops the oldest turns first and cuts the current turn only when that turn
 * alone fills the bound. Reading rebuilds full records through Unpack and the optional namer.
 */
#include "core/decision_turns.h"

#include <algorithm>

namespace kvtest {
namespace {

using kvn::trace::DecisionRecord;
using kvn::trace::Phase;

enum TextPlace {
  kText,
  kLabel,
  kAgent,
  kOther,
  kGoal,
  kStrategy,
  kAction,
  kItem,
  kValue,
  kCompare
};

// The eight name fields in the order a Names array holds them; Add and Unpack both go through this
// table, so the order stays consistent.
std::string DecisionRecord::*const kNamePlaces[] = {
    &DecisionRecord::agentName,    &DecisionRecord::otherName,  &DecisionRecord::goalName,
    &DecisionRecord::strategyName, &DecisionRecord::actionName, &DecisionRecord::itemName,
    &DecisionRecord::valueName,    &DecisionRecord::comparison,
};

} // namespace

DecisionTurns::DecisionTurns(std::size_t mostTurns, std::size_t mostDecisions)
    : mostTurns_(std::max<std::size_t>(1, mostTurns)),
      mostDecisions_(std::max<std::size_t>(1, mostDecisions)) {
  // Place 0 is then always the empty string, so Intern answers 0 for empty text without a lookup.
  Intern("");
}

// A turn is as long as the one before it, as a rule: its records get that
// room at once rather than by growing.
void DecisionTurns::PushTurn(long number, bool played) {
  Turn turn;
  turn.id = nextTurnId_++;
  turn.number = number;
  turn.played = played;
  if (!turns_.empty())
    turn.records.reserve(std::min(turns_.back().records.size(), mostDecisions_ - count_));
  turns_.push_back(std::move(turn));
  // Going past the turn bound drops the oldest turns together with their records.
  while (turns_.size() > mostTurns_) {
    count_ -= turns_.front().records.size();
    turns_.pop_front();
  }
}

void DecisionTurns::BeginTurn(long turn) {
  // Records with this number that came while outside a pass already opened an unplayed turn, and
  // that turn becomes the played one. Otherwise a new turn starts, even when its number repeats.
  if (!turns_.empty() && !turns_.back().played && turns_.back().number == turn)
    turns_.back().played = true;
  else
    PushTurn(turn, true);
}

DecisionTurns::Turn& DecisionTurns::TurnFor(long number, Phase phase) {
  // A turn opened by an outside-phase record is not played, so BeginTurn can take it over.
  if (turns_.empty() || turns_.back().number != number) PushTurn(number, phase != Phase::kOutside);
  return turns_.back();
}

// The oldest turns make room for the newest; the turn under way is only cut.
DecisionTurns::Turn* DecisionTurns::Room(long number, Phase phase, long sequence) {
  TurnFor(number, phase);
  // With a bound of 3 and an old turn holding 3 records, for example, the first record of a new
  // turn drops the old turn and is kept. The last remaining turn is never dropped.
  while (count_ >= mostDecisions_ && turns_.size() > 1) {
    count_ -= turns_.front().records.size();
    turns_.pop_front();
  }
  Turn& turn = turns_.back();
  // Raised even for records that end up cut, so LastSequence reflects everything fed.
  lastSequence_ = std::max(lastSequence_, sequence);
  if (phase == Phase::kScan) turn.scanned = true;
  if (count_ >= mostDecisions_) {
    turn.cut = true;
    return nullptr;
  }
  ++count_;
  return &turn;
}

void DecisionTurns::Add(const DecisionRecord& record) {
  Turn* turn = Room(record.turn, record.phase, record.sequence);
  if (!turn) return;
  Stored stored{record.event,        record.sequence,      record.phase,
                Intern(record.text), Intern(record.label), 0};
  stored.event.text = nullptr;
  stored.event.label = nullptr;
  Names names{};
  bool named = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = Intern(record.*kNamePlaces[i]);
    named |= names[i] != 0;
  }
  if (named) {
    turn->names.push_back(names);
    // Counted from 1, so a 0 in Stored::names means the record has no row of names, and Unpack
    // leaves its names to the namer.
    stored.names = static_cast<std::uint32_t>(turn->names.size());
  }
  turn->records.push_back(stored);
}

void DecisionTurns::Add(const KvnDecisionEvent& event, long number, Phase phase, long sequence) {
  Turn* turn = Room(number, phase, sequence);
  if (!turn) return;
  Stored stored{event,
                sequence,
                phase,
                Intern(event.text ? event.text : ""),
                Intern(event.label ? event.label : ""),
                0};
  stored.event.text = nullptr;
  stored.event.label = nullptr;
  turn->records.push_back(stored);
}

std::uint32_t DecisionTurns::Intern(std::string_view text) {
  // Empty text maps to place 0 once the constructor's first call has put the empty string there.
  if (text.empty() && !strings_.empty()) return 0;
  const auto found = places_.find(text);
  if (found != places_.end()) return found->second;
  const auto place = static_cast<std::uint32_t>(strings_.size());
  strings_.emplace_back(text);
  // The key views the string inside strings_, which a deque never moves on emplace_back.
  places_.emplace(strings_.back(), place);
  return place;
}

void DecisionTurns::ForgetLastTurn() {
  while (!turns_.empty()) {
    const bool played = turns_.back().played;
    count_ -= turns_.back().records.size();
    turns_.pop_back();
    // Unplayed turns that follow the last played one go with it.
    if (played) break;
  }
}

void DecisionTurns::Clear() {
  turns_.clear();
  count_ = 0;
  // nextTurnId_ is left as it is, so turn ids stay distinct across a clear.
  lastSequence_ = 0;
  places_.clear();
  strings_.clear();
  Intern("");
}

DecisionRecord DecisionTurns::Unpack(const Turn& turn, const Stored& stored) const {
  DecisionRecord record;
  record.event = stored.event;
  record.turn = turn.number;
  record.phase = stored.phase;
  record.sequence = stored.sequence;
  record.text = strings_[stored.text];
  record.label = strings_[stored.label];
  if (stored.names != 0)
    for (std::size_t i = 0; i < 8; ++i)
      record.*kNamePlaces[i] = strings_[turn.names[stored.names - 1][i]];
  // The namer runs on every read, after the stored names are filled, so it may overwrite them.
  if (namer_) namer_(record);
  return record;
}

std::vector<DecisionRecord> DecisionTurns::Records(std::size_t turn, unsigned short agent) const {
  std::vector<DecisionRecord> records;
  const Turn& kept = turns_.at(turn);
  for (const Stored& stored : kept.records)
    if (agent == 0 || stored.event.agent == agent) records.push_back(Unpack(kept, stored));
  return records;
}

std::size_t DecisionTurns::FirstOfLastScanPass() const {
  for (std::size_t i = turns_.size(); i-- > 0;)
    if (turns_[i].scanned) return i;
  // With no scanned turn, every kept turn is included.
  return 0;
}

std::vector<DecisionRecord> DecisionTurns::SinceLastScanPass() const {
  std::vector<DecisionRecord> records;
  for (std::size_t i = FirstOfLastScanPass(); i < turns_.size(); ++i)
    for (const Stored& stored : turns_[i].records) records.push_back(Unpack(turns_[i], stored));
  return records;
}

bool DecisionTurns::CutSinceLastScanPass() const {
  for (std::size_t i = FirstOfLastScanPass(); i < turns_.size(); ++i)
    if (turns_[i].cut) return true;
  return false;
}

std::vector<DecisionRecord> DecisionTurns::After(long sequence) const {
  std::vector<DecisionRecord> records;
  for (std::size_t i = turns_.size(); i-- > 0;) {
    const Turn& turn = turns_[i];
    std::size_t first = turn.records.size();
    while (first > 0 && turn.records[first - 1].sequence > sequence) --first;
    for (std::size_t r = turn.records.size(); r-- > first;)
      records.push_back(Unpack(turn, turn.records[r]));
    if (first > 0) break;
  }
  std::reverse(records.begin(), records.end());
  return records;
}

int DecisionTurns::Watch(Watcher watcher) {
  const int id = nextWatcher_++;
  watchers_.emplace_back(id, std::move(watcher));
  return id;
}

void DecisionTurns::Unwatch(int id) {
  std::erase_if(watchers_, [id](const auto& w) { return w.first == id; });
}

void DecisionTurns::Publish() {
  // A copy, so a watcher may call Watch or Unwatch while it is being told.
  const auto watchers = watchers_;
  for (const auto& [id, watcher] : watchers) watcher();
}

} // namespace kvtest
