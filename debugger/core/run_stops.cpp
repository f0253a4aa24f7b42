/*
 * Decides when a run should stop. RunWatch records where the decision log, the question count and
 * each character's dead and conscious state stood. Each Check compares against those records and
 * moves them forward. Check tries decisions, then beings, then questions, and returns the first
 * stop found as a "Turn N: ..." sentence, or an empty string. The refusal and strategy lists
 * supply the choices for the stop conditions.
 */
#include "core/run_stops.h"

#include "core/decision_log.h"
#include "core/front_end.h"
#include "core/line_marks.h"
#include "core/world.h"
#include "kvn.h"
#include "trace/decision_names.h"
#include "trace/decision_words.h"

namespace kvtest {
namespace {

constexpr const char* kTurn = "Turn ";
constexpr const char* kDied = " died.";
constexpr const char* kFell = " fell unconscious.";
constexpr const char* kAsked = "the user was asked: ";

std::string InTurn(long turn, const std::string& what) {
  return kTurn + std::to_string(turn) + ": " + what;
}

// The turn the last lines were printed in, or the one to come.
long TurnNow() {
  const std::vector<LineMark>& marks = MessageMarks();
  // The last mark's turn is used when it has one; otherwise the world's event counter stands in.
  if (!marks.empty() && marks.back().turn != kNoTurn) return marks.back().turn;
  return TheWorld().eventCounter;
}

bool IsCharacter(unsigned short id) { return FindCharacter(id) != nullptr; }

} // namespace

std::vector<RefusalCode> StoppingRefusals() {
  std::vector<RefusalCode> codes;
  for (const kvn::trace::NamedValue& named : kvn::trace::ResultNames()) {
    // Values up to KVN_NOT_EXECUTABLE and the silent failure are left out, and underscores in the
    // remaining names become spaces.
    if (named.value <= KVN_NOT_EXECUTABLE || named.value == KVN_SILENT_FAILURE) continue;
    std::string name = named.name;
    for (char& c : name)
      if (c == '_') c = ' ';
    codes.push_back({named.value, name});
  }
  return codes;
}

// The engine lists its strategies by difficulty and names no first one: the
// identifiers are looked up in turn, once, when the user asks for the list.
std::vector<StrategyChoice> StoppingStrategies() {
  std::vector<StrategyChoice> strategies;
  // Every 16-bit id from 1 upward is tried, so the list comes out in id order.
  for (unsigned id = 1; id <= 0xFFFF; ++id)
    if (const _StrategyDefNode* definition = GetStrategyNode(static_cast<unsigned short>(id)))
      strategies.push_back({definition->id, definition->name});
  return strategies;
}

RunWatch::RunWatch(const StopConditions& conditions)
    : conditions_(conditions),
      sequence_(LocalDecisions().LastSequence()),
      questions_(QuestionsAskedSoFar()) {
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    states_[node->character.id] = {node->character.IsDead() != 0, node->character.conscious != 0};
}

std::string RunWatch::Check() {
  std::string stop = CheckDecisions();
  if (stop.empty()) stop = CheckBeings();
  if (stop.empty() && conditions_.question && QuestionsAskedSoFar() > questions_) {
    const std::vector<AskedQuestion>& asked = AskedQuestions();
    stop = InTurn(TurnNow(), kAsked + (asked.empty() ? std::string() : asked.back().text));
  }
  // The question count is updated even when an earlier check already stopped, so the same question
  // does not stop the run again.
  questions_ = QuestionsAskedSoFar();
  return stop;
}

std::string RunWatch::CheckBeings() {
  std::string stop;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
    Character& c = node->character;
    const State now{c.IsDead() != 0, c.conscious != 0};
    const auto before = states_.find(c.id);
    // Every character's state is still recorded after a stop is found. A character not seen before
    // sets no stop on its first check.
    if (conditions_.downOrDead && stop.empty() && before != states_.end()) {
      if (now.dead && !before->second.dead)
        stop = InTurn(TurnNow(), c.name + std::string(kDied));
      else if (!now.dead && !now.conscious && before->second.conscious)
        stop = InTurn(TurnNow(), c.name + std::string(kFell));
    }
    states_[c.id] = now;
  }
  return stop;
}

std::string RunWatch::CheckDecisions() {
  std::string stop;
  for (const kvn::trace::DecisionRecord& r : LocalDecisions().After(sequence_)) {
    // The sequence mark advances over every record, even after a stop, so the next Check begins
    // after all of them.
    sequence_ = r.sequence;
    if (!stop.empty()) continue;
    const KvnDecisionEvent& e = r.event;
    // A plan that ended because it was replaced does not count as a change; the adoption that
    // replaced it does.
    const bool planChange = e.kind == KVN_DECISION_PLAN_ADOPTED ||
                            (e.kind == KVN_DECISION_PLAN_ENDED && e.reason != KVN_PLAN_REPLACED);
    if ((conditions_.planChange && planChange && IsCharacter(e.agent)) ||
        (conditions_.strategy && e.kind == KVN_DECISION_PLAN_ADOPTED &&
         e.strategy == conditions_.strategy) ||
        (conditions_.refusal && e.kind == KVN_DECISION_STEP_EXECUTED &&
         e.result == *conditions_.refusal))
      stop = InTurn(r.turn, kvn::trace::DescribeDecision(r));
  }
  return stop;
}

} // namespace kvtest
