// The decisions of the turns the debugger keeps, turn by turn: what the
// Decisions panel shows and a run's stop conditions watch. It is fed one
// record at a time, by kvtest's own observer of the engine or by anything
// else that reads a stream of decisions (a trace, a game kvtest attaches
// to), and it is bounded: the oldest turns go first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/kept_turns.h"
#include "trace/decision_record.h"

namespace kvtest {

// A scan pass of a large world reports millions of decisions; all kept turns
// together keep at most this many (about 100 bytes each).
inline constexpr std::size_t kMostKeptDecisions = 1000000;

class DecisionTurns {
public:
  // Fills a record's names as it is read: records fed without names are
  // named as the world names them then.
  using Namer = std::function<void(kvn::trace::DecisionRecord&)>;
  // What the watchers of the turns are told.
  using Watcher = std::function<void()>;

  explicit DecisionTurns(std::size_t mostTurns = kMostKeptTurns,
                         std::size_t mostDecisions = kMostKeptDecisions);

  void SetNamer(Namer namer) { namer_ = std::move(namer); }

  // A turn begins: the records that follow belong to it, even when its
  // number is that of the last one (the event counter restarts after an
  // edit). A turn that so far holds only what happened between two turns
  // becomes this one.
  void BeginTurn(long turn);
  // Keeps the record with its turn: a record whose turn differs from the
  // last turn's begins a new one.
  void Add(const kvn::trace::DecisionRecord& record);
  // The same for an engine event without names, as the observer has it (its
  // texts are copied).
  void Add(const KvnDecisionEvent& event, long turn, kvn::trace::Phase phase, long sequence);
  // The last turn played is taken back (and what followed it).
  void ForgetLastTurn();
  void Clear();

  std::size_t TurnCount() const { return turns_.size(); }
  // The event number the turn's header showed.
  long TurnNumber(std::size_t turn) const { return turns_.at(turn).number; }
  // Names the turn for as long as it is kept, whatever turns come and go.
  std::uint64_t TurnId(std::size_t turn) const { return turns_.at(turn).id; }
  // Whether the turn holds a scan pass.
  bool TurnScanned(std::size_t turn) const { return turns_.at(turn).scanned; }
  // Whether records of the turn were left out to stay within the bound.
  bool TurnCut(std::size_t turn) const { return turns_.at(turn).cut; }
  // The turn's records, oldest first, named; those of one agent only when
  // `agent` is not 0.
  std::vector<kvn::trace::DecisionRecord> Records(std::size_t turn, unsigned short agent = 0) const;
  // The records from the start of the last turn that held a scan pass on,
  // and whether any of them were left out.
  std::vector<kvn::trace::DecisionRecord> SinceLastScanPass() const;
  bool CutSinceLastScanPass() const;
  // The records whose sequence number is above `sequence`, oldest first.
  std::vector<kvn::trace::DecisionRecord> After(long sequence) const;
  long LastSequence() const { return lastSequence_; }
  std::size_t Count() const { return count_; }

  // Watchers are told by Publish, once whatever a feeder had to add is kept:
  // a step of a turn, a batch read from a stream.
  int Watch(Watcher watcher);
  void Unwatch(int id);
  void Publish();

private:
  struct Stored {
    KvnDecisionEvent event; // without its text pointers
    long sequence;
    kvn::trace::Phase phase;
    // Places in strings_ of the text and the label, and in its turn's names
    // of the record's names, counted from 1 (0: none given).
    std::uint32_t text;
    std::uint32_t label;
    std::uint32_t names;
  };
  using Names = std::array<std::uint32_t, 8>; // places in strings_
  struct Turn {
    std::uint64_t id = 0;
    long number = 0;
    bool scanned = false;
    bool played = false; // holds records of a scan or act pass
    bool cut = false;
    std::vector<Stored> records;
    std::vector<Names> names; // of the records fed with names
  };

  Turn& TurnFor(long number, kvn::trace::Phase phase);
  void PushTurn(long number, bool played);
  // The turn a record goes to, with room for it; null when it is cut.
  Turn* Room(long number, kvn::trace::Phase phase, long sequence);
  std::uint32_t Intern(std::string_view text);
  kvn::trace::DecisionRecord Unpack(const Turn& turn, const Stored& stored) const;
  std::size_t FirstOfLastScanPass() const;

  std::size_t mostTurns_;
  std::size_t mostDecisions_;
  std::deque<Turn> turns_;
  std::size_t count_ = 0;
  std::uint64_t nextTurnId_ = 1;
  long lastSequence_ = 0;
  // Names, thoughts and labels repeat: each is kept once (a deque, so that
  // the views of the index stay valid).
  std::deque<std::string> strings_;
  std::unordered_map<std::string_view, std::uint32_t> places_;
  Namer namer_;
  int nextWatcher_ = 1;
  std::vector<std::pair<int, Watcher>> watchers_;
};

} // namespace kvtest
