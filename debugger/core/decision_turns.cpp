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

std::string DecisionRecord::*const kNamePlaces[] = {
    &DecisionRecord::agentName,    &DecisionRecord::otherName,  &DecisionRecord::goalName,
    &DecisionRecord::strategyName, &DecisionRecord::actionName, &DecisionRecord::itemName,
    &DecisionRecord::valueName,    &DecisionRecord::comparison,
};

} // namespace

DecisionTurns::DecisionTurns(std::size_t mostTurns, std::size_t mostDecisions)
    : mostTurns_(std::max<std::size_t>(1, mostTurns)),
      mostDecisions_(std::max<std::size_t>(1, mostDecisions)) {
  Intern("");
}

void DecisionTurns::PushTurn(long number, bool played) {
  Turn turn;
  turn.id = nextTurnId_++;
  turn.number = number;
  turn.played = played;
  turns_.push_back(std::move(turn));
  while (turns_.size() > mostTurns_) {
    count_ -= turns_.front().records.size();
    turns_.pop_front();
  }
}

void DecisionTurns::BeginTurn(long turn) {
  if (!turns_.empty() && !turns_.back().played && turns_.back().number == turn)
    turns_.back().played = true;
  else
    PushTurn(turn, true);
}

DecisionTurns::Turn& DecisionTurns::TurnFor(const DecisionRecord& record) {
  if (turns_.empty() || turns_.back().number != record.turn)
    PushTurn(record.turn, record.phase != Phase::kOutside);
  return turns_.back();
}

// The oldest turns make room for the newest; the turn under way is only cut.
void DecisionTurns::MakeRoom() {
  while (count_ >= mostDecisions_ && turns_.size() > 1) {
    count_ -= turns_.front().records.size();
    turns_.pop_front();
  }
}

void DecisionTurns::Add(const DecisionRecord& record) {
  Turn* turn = &TurnFor(record);
  if (count_ >= mostDecisions_) {
    MakeRoom();
    turn = &turns_.back();
  }
  lastSequence_ = std::max(lastSequence_, record.sequence);
  if (record.phase == Phase::kScan) turn->scanned = true;
  if (count_ >= mostDecisions_) {
    turn->cut = true;
    return;
  }
  Stored stored{record.event, record.sequence, record.phase, {}};
  stored.event.text = nullptr;
  stored.event.label = nullptr;
  stored.texts[kText] = Intern(record.text);
  stored.texts[kLabel] = Intern(record.label);
  for (int i = 0; i < 8; ++i) stored.texts[kAgent + i] = Intern(record.*kNamePlaces[i]);
  turn->records.push_back(stored);
  ++count_;
}

std::uint32_t DecisionTurns::Intern(const std::string& text) {
  if (text.empty() && !strings_.empty()) return 0;
  const auto found = places_.find(text);
  if (found != places_.end()) return found->second;
  const auto place = static_cast<std::uint32_t>(strings_.size());
  strings_.push_back(text);
  places_.emplace(strings_.back(), place);
  return place;
}

void DecisionTurns::ForgetLastTurn() {
  while (!turns_.empty()) {
    const bool played = turns_.back().played;
    count_ -= turns_.back().records.size();
    turns_.pop_back();
    if (played) break;
  }
}

void DecisionTurns::Clear() {
  turns_.clear();
  count_ = 0;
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
  record.text = strings_[stored.texts[kText]];
  record.label = strings_[stored.texts[kLabel]];
  for (int i = 0; i < 8; ++i) record.*kNamePlaces[i] = strings_[stored.texts[kAgent + i]];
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
  const auto watchers = watchers_;
  for (const auto& [id, watcher] : watchers) watcher();
}

} // namespace kvtest
