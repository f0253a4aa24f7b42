#include "core/decision_log.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/decision_naming.h"
#include "core/main_commands.h"
#include "core/world.h"
#include "kvn.h"
#include "trace/trace_line.h"

namespace kvtest {
namespace {

using kvn::trace::DecisionRecord;
using kvn::trace::Phase;

// A scan pass of a large world reports millions of decisions; beyond this
// many the pass is kept only in part (about 150 bytes each).
constexpr std::size_t kMostKeptDecisions = 1000000;

constexpr const char* kTraceExtension = ".jsonl";
constexpr const char* kTraceCut = "the trace could not be written beyond decision ";

// What is kept of an event until it is asked for: names are looked up then,
// and a trace names each event as it comes.
struct KeptDecision {
  KvnDecisionEvent event;
  std::string text;
  std::string label;
  long turn;
  long sequence;
  Phase phase;
};

struct DecisionLog {
  long turn = 0;
  Phase phase = Phase::kOutside;
  long sequence = 0;
  std::vector<KeptDecision> kept;
  bool cut = false;
  GangNames foundedGangs;
  std::function<void(const DecisionRecord&)> listener;

  std::ofstream trace;
  std::string tracePath;
  std::string traceError;
};

DecisionLog& Log() {
  static DecisionLog log;
  return log;
}

DecisionRecord Record(const KeptDecision& kept) {
  DecisionRecord record;
  record.event = kept.event;
  record.text = kept.text;
  record.label = kept.label;
  record.turn = kept.turn;
  record.phase = kept.phase;
  record.sequence = kept.sequence;
  NameDecision(record, Log().foundedGangs);
  return record;
}

void WriteTraceLine(DecisionLog& log, const KeptDecision& kept) {
  if (!log.trace.is_open() || !log.traceError.empty()) return;
  log.trace << kvn::trace::TraceLine(Record(kept)) << '\n';
  if (!log.trace) log.traceError = kTraceCut + std::to_string(kept.sequence);
}

void Observe(const KvnDecisionEvent* event, void*) {
  DecisionLog& log = Log();
  KeptDecision kept{*event, event->text, event->label, log.turn, ++log.sequence, log.phase};
  kept.event.text = nullptr;
  kept.event.label = nullptr;
  if (event->kind == KVN_DECISION_GROUP_FOUNDED)
    if (const Character* founder = FindCharacter(event->other))
      log.foundedGangs[event->agent] = GangName(founder->name);
  WriteTraceLine(log, kept);
  if (log.listener) log.listener(Record(kept));
  if (log.kept.size() < kMostKeptDecisions)
    log.kept.push_back(std::move(kept));
  else
    log.cut = true;
}

} // namespace

void StartDecisionLog() {
  // A new engine's decisions are counted and placed from the start.
  DecisionLog& log = Log();
  log.turn = 0;
  log.phase = Phase::kOutside;
  log.sequence = 0;
  SetDecisionObserver(Observe, nullptr);
}

void StopDecisionLog() {
  SetDecisionObserver(nullptr, nullptr);
  ForgetDecisions();
}

void SetDecisionPhase(long turn, Phase phase) {
  DecisionLog& log = Log();
  log.turn = turn;
  log.phase = phase;
  if (phase == Phase::kScan) ForgetDecisions();
  // A turn's lines reach the file by its end, whatever happens next.
  if (phase == Phase::kOutside && log.trace.is_open()) log.trace.flush();
}

void SetDecisionListener(std::function<void(const DecisionRecord&)> listener) {
  Log().listener = std::move(listener);
}

void ForgetDecisions() {
  DecisionLog& log = Log();
  log.kept.clear();
  log.kept.shrink_to_fit();
  log.cut = false;
  log.foundedGangs.clear();
}

std::vector<DecisionRecord> KeptDecisions() {
  std::vector<DecisionRecord> records;
  records.reserve(Log().kept.size());
  for (const KeptDecision& kept : Log().kept) records.push_back(Record(kept));
  return records;
}

bool KeptDecisionsCut() { return Log().cut; }

std::string TraceFilePath(const std::string& path) {
  return WithDefaultExtension(path, kTraceExtension);
}

bool StartTrace(const std::string& path, std::string& error) {
  StopTrace();
  DecisionLog& log = Log();
  log.trace.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!log.trace) {
    error = std::strerror(errno);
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
