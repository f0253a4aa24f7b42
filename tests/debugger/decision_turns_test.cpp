// The decisions kept turn by turn: which turn a record goes to, the bounds,
// taking a turn back, and reading records back as they were fed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decision_rows.h"
#include "core/decision_turns.h"

namespace kvtest::test {
namespace {

using kvn::trace::DecisionRecord;
using kvn::trace::Phase;

DecisionRecord Record(long turn, Phase phase, long sequence, int kind = KVN_DECISION_THOUGHT,
                      unsigned short agent = 1) {
  DecisionRecord r;
  r.event.kind = kind;
  r.event.agent = agent;
  r.turn = turn;
  r.phase = phase;
  r.sequence = sequence;
  return r;
}

std::vector<long> Numbers(const DecisionTurns& turns) {
  std::vector<long> numbers;
  for (std::size_t i = 0; i < turns.TurnCount(); ++i) numbers.push_back(turns.TurnNumber(i));
  return numbers;
}

std::vector<long> Sequences(const std::vector<DecisionRecord>& records) {
  std::vector<long> sequences;
  for (const DecisionRecord& r : records) sequences.push_back(r.sequence);
  return sequences;
}

// What happened between two turns waits in a turn of its own, which the next
// turn takes over; a turn of a number already seen (the counter restarted
// after an edit) is a turn of its own too.
TEST(DecisionTurns, RecordsGoToTheTurnTheyBelongTo) {
  DecisionTurns turns;
  turns.Add(Record(0, Phase::kOutside, 1));
  turns.BeginTurn(0);
  turns.Add(Record(0, Phase::kScan, 2));
  turns.Add(Record(0, Phase::kAct, 3));
  turns.Add(Record(1, Phase::kOutside, 4));
  turns.BeginTurn(1);
  turns.Add(Record(1, Phase::kAct, 5));
  turns.BeginTurn(0);
  turns.Add(Record(0, Phase::kScan, 6));
  EXPECT_EQ(Numbers(turns), (std::vector<long>{0, 1, 0}));
  EXPECT_EQ(Sequences(turns.Records(0)), (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(Sequences(turns.Records(1)), (std::vector<long>{4, 5}));
  EXPECT_TRUE(turns.TurnScanned(0));
  EXPECT_FALSE(turns.TurnScanned(1));
  EXPECT_EQ(Sequences(turns.SinceLastScanPass()), (std::vector<long>{6}));
  EXPECT_EQ(Sequences(turns.After(3)), (std::vector<long>{4, 5, 6}));

  // A stream without turn beginnings (a trace) begins a turn at each number.
  DecisionTurns stream;
  for (long turn : {3, 3, 4, 4, 4}) stream.Add(Record(turn, Phase::kAct, 10 + turn));
  EXPECT_EQ(Numbers(stream), (std::vector<long>{3, 4}));
}

TEST(DecisionTurns, TextsAndNamesComeBackAsTheyWereFed) {
  DecisionTurns turns;
  DecisionRecord r = Record(2, Phase::kAct, 7, KVN_DECISION_BINDING_PROBLEM, 0);
  r.text = "kvtest";
  r.label = "Dance";
  r.agentName = "Ann";
  r.otherName = "Bob";
  r.goalName = "Hated foe";
  r.strategyName = "Murder";
  r.actionName = "Kill";
  r.itemName = "ring";
  r.valueName = "Payment";
  r.comparison = "agent_itself";
  r.event.value = -42;
  turns.Add(r);
  turns.Add(r);
  const std::vector<DecisionRecord> back = turns.Records(0);
  ASSERT_EQ(back.size(), 2u);
  for (const DecisionRecord& b : back) {
    EXPECT_EQ(b.text, r.text);
    EXPECT_EQ(b.label, r.label);
    EXPECT_EQ(b.agentName, r.agentName);
    EXPECT_EQ(b.otherName, r.otherName);
    EXPECT_EQ(b.goalName, r.goalName);
    EXPECT_EQ(b.strategyName, r.strategyName);
    EXPECT_EQ(b.actionName, r.actionName);
    EXPECT_EQ(b.itemName, r.itemName);
    EXPECT_EQ(b.valueName, r.valueName);
    EXPECT_EQ(b.comparison, r.comparison);
    EXPECT_EQ(b.event.value, -42);
    EXPECT_EQ(b.turn, 2);
  }
  turns.SetNamer([](DecisionRecord& record) { record.agentName = "named"; });
  EXPECT_EQ(turns.Records(0, 0).front().agentName, "named");
  EXPECT_TRUE(turns.Records(0, 9).empty());
}

// Fifty turns, or the most decisions, whichever comes first: the oldest go,
// and a turn that alone outgrows the bound keeps its first decisions.
TEST(DecisionTurns, TheOldestTurnsGiveWayAndAHugeTurnIsCut) {
  DecisionTurns turns(3, 10);
  long sequence = 0;
  for (long turn = 0; turn < 5; ++turn) {
    turns.BeginTurn(turn);
    for (int i = 0; i < 2; ++i) turns.Add(Record(turn, Phase::kAct, ++sequence));
  }
  EXPECT_EQ(Numbers(turns), (std::vector<long>{2, 3, 4}));
  EXPECT_EQ(turns.Count(), 6u);

  turns.BeginTurn(5);
  for (int i = 0; i < 12; ++i) turns.Add(Record(5, Phase::kScan, ++sequence));
  EXPECT_EQ(Numbers(turns), (std::vector<long>{5}));
  EXPECT_EQ(turns.Records(0).size(), 10u);
  EXPECT_TRUE(turns.TurnCut(0));
  EXPECT_TRUE(turns.CutSinceLastScanPass());
  EXPECT_EQ(turns.LastSequence(), sequence);
}

// Going back a turn forgets it, with what came after it.
TEST(DecisionTurns, TheLastTurnIsTakenBack) {
  DecisionTurns turns;
  turns.BeginTurn(0);
  turns.Add(Record(0, Phase::kScan, 1));
  turns.BeginTurn(1);
  turns.Add(Record(1, Phase::kAct, 2));
  turns.Add(Record(2, Phase::kOutside, 3));
  int told = 0;
  const int watch = turns.Watch([&told] { ++told; });
  turns.ForgetLastTurn();
  EXPECT_EQ(Numbers(turns), (std::vector<long>{0}));
  turns.Publish();
  EXPECT_EQ(told, 1);
  turns.Unwatch(watch);
  turns.Publish();
  EXPECT_EQ(told, 1);
  turns.Clear();
  EXPECT_EQ(turns.TurnCount(), 0u);
  EXPECT_EQ(turns.Count(), 0u);
}

TEST(DecisionRows, KindsAsTheUserFiltersThem) {
  const struct {
    int kind;
    DecisionCategory category;
  } cases[] = {
      {KVN_DECISION_SCAN_BEGIN, DecisionCategory::kScan},
      {KVN_DECISION_ITEM_JUDGED, DecisionCategory::kScan},
      {KVN_DECISION_CRITERIA_TESTED, DecisionCategory::kGoalTest},
      {KVN_DECISION_STRATEGY_CONSIDERED, DecisionCategory::kPlan},
      {KVN_DECISION_GROUP_FOUNDED, DecisionCategory::kPlan},
      {KVN_DECISION_STEP_EXECUTED, DecisionCategory::kStep},
      {KVN_DECISION_STEP_REFUSED, DecisionCategory::kStep},
      {KVN_DECISION_WITNESS_JUDGED, DecisionCategory::kResponse},
      {KVN_DECISION_VERBAL_OUTPUT, DecisionCategory::kThought},
      {KVN_DECISION_BINDING_PROBLEM, DecisionCategory::kOther},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CategoryOf(Record(0, Phase::kAct, 1, c.kind)), c.category) << c.kind;
}

// A failed check's name, its value and what it was held to are data of their
// own beside the sentence.
TEST(DecisionRows, AFailedCheckTellsWhatItCompared) {
  DecisionRecord goal = Record(0, Phase::kScan, 1, KVN_DECISION_CRITERIA_TESTED, 24);
  goal.agentName = "Mira";
  goal.event.other = 6;
  goal.otherName = "Brug";
  goal.event.goal = 2;
  goal.goalName = "Hated foe";
  goal.event.reason = KVN_BOUND_ATTITUDE_OF_EVALUATOR;
  goal.event.value = 8;
  goal.event.low = -100;
  goal.event.high = -50;
  const DecisionRow row = DecisionRowOf(goal);
  EXPECT_EQ(row.text,
            "Goal 2 'Hated foe' against Brug: attitude toward Brug is 8, needs -100..-50.");
  EXPECT_TRUE(row.failed);
  EXPECT_EQ(row.check, "attitude of evaluator");
  EXPECT_EQ(row.value, "8");
  EXPECT_EQ(row.allowed, "-100..-50");
  EXPECT_EQ(row.other, "Brug");

  DecisionRecord step = Record(1, Phase::kAct, 2, KVN_DECISION_STEP_EXECUTED, 20);
  step.event.result = KVN_OBJECTIVE_TOO_STRONG;
  step.event.value = -15;
  step.event.step = 1;
  const DecisionRow refused = DecisionRowOf(step);
  EXPECT_TRUE(refused.failed);
  EXPECT_EQ(refused.check, "objective too strong");
  EXPECT_EQ(refused.value, "-15");
  EXPECT_EQ(refused.allowed, "above 0");

  goal.event.result = 1;
  const DecisionRow met = DecisionRowOf(goal);
  EXPECT_FALSE(met.failed);
  EXPECT_EQ(met.check, "");
}

} // namespace
} // namespace kvtest::test
