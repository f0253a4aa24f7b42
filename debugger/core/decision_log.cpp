/*
 * Keeps one process-wide log of the engine's decisions, reached through Log(). StartDecisionLog
 * installs Observe as the engine's observer. From then on, each event gets the next sequence
 * number and is written to the trace file while one is open. It is also handed, named, to the
 * listener and added unnamed to the kept turns, which name records only when they are read.
 * SetDecisionPhase places the events in turns and passes, and the WorldWatch publishes the kept
 * turns on every change of the world.
 */
#include "core/decision_log.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "core/decision_naming.h"
#include "core/main_commands.h"
#include "core/world.h"
#include "core/world_changes.h"
#include "kvn.h"
#include "trace/trace_line.h"

namespace kvtest {
namespace {

using kvn::trace::DecisionRecord;
using kvn::trace::Phase;

constexpr const char* kTraceExtension = ".jsonl";
// Followed by the sequence number of the decision whose write failed, so the message tells how far
// the file goes.
constexpr const char* kTraceCut = "the trace could not be written beyond decision ";

// The one state all functions below share: turn and phase are the place last set by
// SetDecisionPhase, and sequence counts the events since the last start.
struct DecisionLog {
  long turn = 0;
  Phase phase = Phase::kOutside;
  long sequence = 0;
  // Names are looked up as the records are read, so that keeping a large
  // world's decisions costs no lookups; a gang is named from its founding.
  DecisionTurns kept;
  GangNames foundedGangs;
  std::function<void(const DecisionRecord&)> listener;
  // Told of every change of the world, so that the watchers of the kept
  // decisions hear of each step.
  std::unique_ptr<WorldWatch> watch;

  std::ofstream trace;
  std::string tracePath;
  // Set on the first failed write and kept until StopTrace hands it out; while it is set,
  // WriteTraceLine writes nothing more.
  std::string traceError;
};

DecisionLog& Log() {
  static DecisionLog log;
  return log;
}

// The event as the trace and a listener are told of it: named at once.
DecisionRecord NamedRecord(const DecisionLog& log, const KvnDecisionEvent& event) {
  DecisionRecord record;
  record.event = event;
  // The copy keeps no pointers into the engine's event: the texts travel as the record's own
  // strings.
  record.event.text = nullptr;
  record.event.label = nullptr;
  record.text = event.text;
  record.label = event.label;
  record.turn = log.turn;
  record.phase = log.phase;
  record.sequence = log.sequence;
  NameDecision(record, log.foundedGangs);
  return record;
}

void WriteTraceLine(DecisionLog& log, const KvnDecisionEvent& event) {
  if (!log.trace.is_open() || !log.traceError.empty()) return;
  log.trace << kvn::trace::TraceLine(NamedRecord(log, event)) << '\n';
  if (!log.trace) log.traceError = kTraceCut + std::to_string(log.sequence);
}

void Observe(const KvnDecisionEvent* event, void*) {
  DecisionLog& log = Log();
  // Counted before anything else, so the first event after StartDecisionLog is number 1, and the
  // trace, the listener and the kept turns all see the same number.
  ++log.sequence;
  // A founding reports the gang as agent and its founder as other; the gang is named after the
  // founder, so records read before the world lists it still get a name.
  if (event->kind == KVN_DECISION_GROUP_FOUNDED)
    if (const Character* founder = FindCharacter(event->other))
      log.foundedGangs[event->agent] = GangName(founder->name);
  WriteTraceLine(log, *event);
  if (log.listener) log.listener(NamedRecord(log, *event));
  // Kept without names; the namer set in StartDecisionLog names it whenever it is read.
  log.kept.Add(*event, log.turn, log.phase, log.sequence);
}

} // namespace

void StartDecisionLog() {
  // A new engine's decisions are counted and placed from the start.
  DecisionLog& log = Log();
  log.turn = 0;
  log.phase = Phase::kOutside;
  log.sequence = 0;
  // The namer reads the gang names as they are when a record is read, not when it was kept.
  log.kept.SetNamer([](DecisionRecord& record) { NameDecision(record, Log().foundedGangs); });
  log.watch = std::make_unique<WorldWatch>([](WorldChange) { Log().kept.Publish(); });
  SetDecisionObserver(Observe, nullptr);
}

void StopDecisionLog() {
  SetDecisionObserver(nullptr, nullptr);
  ForgetDecisions();
  Log().watch.reset();
}

void ObserveInstead(KvnDecisionObserver observer, void* user, const std::function<void()>& work) {
  const KvnDecisionObserver previous = SetDecisionObserver(observer, user);
  work();
  SetDecisionObserver(previous, nullptr);
}

void SetDecisionPhase(long turn, Phase phase) {
  DecisionLog& log = Log();
  // Only the step from outside into a pass begins a kept turn; moving from the scan to the act
  // pass stays in the same turn.
  if (log.phase == Phase::kOutside && phase != Phase::kOutside) log.kept.BeginTurn(turn);
  log.turn = turn;
  log.phase = phase;
  // A turn's lines reach the file by its end, whatever happens next.
  if (phase == Phase::kOutside && log.trace.is_open()) log.trace.flush();
}

void SetDecisionListener(std::function<void(const DecisionRecord&)> listener) {
  Log().listener = std::move(listener);
}

void ForgetDecisions() {
  DecisionLog& log = Log();
  log.kept.Clear();
  log.foundedGangs.clear();
  log.kept.Publish();
}

void GoBackOneTurnOfDecisions(const std::function<void()>& restore) {
  DecisionLog& log = Log();
  // The kept turns and gang names are held aside while restore runs, so clearing the world cannot
  // take them; afterwards only the last played turn is dropped.
  DecisionTurns kept = std::move(log.kept);
  GangNames gangs = std::move(log.foundedGangs);
  restore();
  log.kept = std::move(kept);
  log.foundedGangs = std::move(gangs);
  log.kept.ForgetLastTurn();
  log.kept.Publish();
}

DecisionTurns& LocalDecisions() { return Log().kept; }

std::vector<DecisionRecord> KeptDecisions() { return Log().kept.SinceLastScanPass(); }

bool KeptDecisionsCut() { return Log().kept.CutSinceLastScanPass(); }

std::string TraceFilePath(const std::string& path) {
  return WithDefaultExtension(path, kTraceExtension);
}

bool StartTrace(const std::string& path, std::string& error) {
  // An open trace is closed first, and its error text, if any, is dropped.
  StopTrace();
  DecisionLog& log = Log();
  log.trace.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!log.trace) {
    error = std::strerror(errno);
    // A fresh stream, so that Tracing reports false after a failed open.
    log.trace = std::ofstream();
    return false;
  }
  log.tracePath = path;
  log.traceError.clear();
  return true;
}

std::string StopTrace() {
  DecisionLog& log = Log();
  if (!log.trace.is_open()) return "";
  log.trace.close();
  // A failure on close also counts as a cut trace, when no earlier failure was recorded.
  if (!log.trace && log.traceError.empty())
    log.traceError = kTraceCut + std::to_string(log.sequence);
  log.tracePath.clear();
  std::string error = log.traceError;
  log.traceError.clear();
  return error;
}

bool Tracing() { return Log().trace.is_open(); }

const std::string& TracePath() { return Log().tracePath; }

} // namespace kvtest
