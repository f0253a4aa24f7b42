// The decision observer: what the engine reports of scans, plan choice,
// steps and responses, each on a small world of real tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kvn.h"
#include "plan_choice_fixture.h"

namespace kvn::test {
namespace {

// These are goal ids for the tests' definition sets; kBothValues is the SetAttitudeTo mode that
// writes both stored values.
constexpr unsigned char kSettle = 5;
constexpr unsigned char kFeud = 6;
constexpr unsigned char kVictim = 7;
constexpr unsigned char kBothValues = 2;

// An event with its texts copied: the engine's are valid during the call only.
struct Seen {
  KvnDecisionEvent event;
  // Filled from event->text at record time; reading seen.event.text after the callback would use
  // the engine's pointer past its life.
  std::string text;
};

// A Recorder registers itself as the decision observer for its lifetime and clears the observer
// when destroyed, so it must outlive every call it records; copying is deleted so a copy cannot
// unregister it early.
class Recorder {
public:
  Recorder() { SetDecisionObserver(Record, this); }
  ~Recorder() { SetDecisionObserver(nullptr, nullptr); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Returns event kinds in arrival order, for comparing whole sequences.
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const Seen& seen : events) kinds.push_back(seen.event.kind);
    return kinds;
  }
  // The first event of this kind (for criteria tests, of this goal).
  const Seen* FirstSeen(int kind, unsigned short goal = 0) const {
    // Goal 0 acts as a wildcard, so this search cannot pick out events whose goal is 0 itself.
    for (const Seen& seen : events)
      if (seen.event.kind == kind && (goal == 0 || seen.event.goal == goal)) return &seen;
    return nullptr;
  }
  const KvnDecisionEvent* First(int kind, unsigned short goal = 0) const {
    // Runs the same search but returns only the event, or null when none matched.
    const Seen* seen = FirstSeen(kind, goal);
    return seen ? &seen->event : nullptr;
  }
  std::vector<Seen> events;

private:
  // The engine hands back, as self, the pointer given at registration.
  static void Record(const KvnDecisionEvent* event, void* self) {
    static_cast<Recorder*>(self)->events.push_back(Seen{*event, event->text});
  }
};

using DecisionEvents = PlanChoiceTest;

TEST_F(DecisionEvents, AScanReportsEveryGoalTestedAndThePlanItLedTo) {
  // Goal kFeud needs wickedness 50 to 100, which a default agent at 0 fails; kSettle holds for
  // anyone, so only Ambush is considered and adopted.
  db::GoalRecord feud = UnboundGoal(kFeud, 5);
  feud.LWICKEDNESS = 50;
  feud.HWICKEDNESS = 100;
  DefinitionSet set;
  set.actions = {Deed(1, "trip")};
  set.goals = {UnboundGoal(kSettle, 3), feud};
  set.strategies = {MakeStrategy(10, "Ambush", kSettle, 4, {Step(1)}),
                    MakeStrategy(11, "Vendetta", kFeud, 6, {Step(1)})};
  Load(set);
  Agent agent, other;
  Recorder recorder;

  ASSERT_EQ(agent.Scan(&other, nullptr, 0, 0), 1);

  // Goals are tried in list order, the last record of the file first.
  EXPECT_EQ(
      recorder.Kinds(),
      (std::vector<int>{KVN_DECISION_SCAN_BEGIN, KVN_DECISION_CRITERIA_TESTED,
                        KVN_DECISION_CRITERIA_TESTED, KVN_DECISION_STRATEGY_CONSIDERED,
                        KVN_DECISION_PLAN_ADOPTED, KVN_DECISION_THOUGHT, KVN_DECISION_SCAN_END}));
  // Every event names the scanning agent; thought events carry 0 as the other being, and all
  // others carry the scanned one.
  for (const Seen& seen : recorder.events) {
    EXPECT_EQ(seen.event.agent, agent.GetID()) << "kind " << seen.event.kind;
    EXPECT_EQ(seen.event.other, seen.event.kind == KVN_DECISION_THOUGHT ? 0 : other.GetID())
        << "kind " << seen.event.kind;
  }
  // The failed test reports which bound failed, the measured value 0 and the goal's bounds 50 and
  // 100.
  const KvnDecisionEvent* failed = recorder.First(KVN_DECISION_CRITERIA_TESTED, kFeud);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->purpose, KVN_PURPOSE_SCAN);
  EXPECT_EQ(failed->result, 0);
  EXPECT_EQ(failed->reason, KVN_BOUND_WICKEDNESS);
  EXPECT_EQ(failed->value, 0);
  EXPECT_EQ(failed->low, 50);
  EXPECT_EQ(failed->high, 100);
  const KvnDecisionEvent* met = recorder.First(KVN_DECISION_CRITERIA_TESTED, kSettle);
  EXPECT_EQ(met->result, 1);
  EXPECT_EQ(met->reason, KVN_BOUND_NONE);

  // The adoption reports the strategy's importance, 4, not the goal's 3.
  const KvnDecisionEvent* adopted = recorder.First(KVN_DECISION_PLAN_ADOPTED);
  EXPECT_EQ(adopted->strategy, 10);
  EXPECT_EQ(adopted->goal, kSettle);
  EXPECT_EQ(adopted->value, 4);
  EXPECT_EQ(adopted->purpose, KVN_PURPOSE_SCAN);
  const KvnDecisionEvent* considered = recorder.First(KVN_DECISION_STRATEGY_CONSIDERED);
  EXPECT_EQ(considered->strategy, 10);
  EXPECT_EQ(considered->result, 1);
  EXPECT_EQ(considered->reason, KVN_STRATEGY_ADOPTED);
  // Index 5 is the thought event in the sequence above, and its text is the copy made while the
  // event was live.
  EXPECT_EQ(recorder.events[5].text, "I think I'll try Ambush on this person. ");
  EXPECT_EQ(recorder.events.back().event.result, 1);
}

struct RejectionCase {
  const char* name;
  KvnStrategyVerdict verdict;
  // value, low and high are what the rejection event must report for the failed test; step is the
  // plan step named, or 0 where none is involved.
  int value;
  int low;
  int high;
  unsigned short step;
};

class StrategyRejections : public DecisionEvents,
                           public ::testing::WithParamInterface<RejectionCase> {};

// A goal every being meets, served by one strategy that fails the case's test.
TEST_P(StrategyRejections, EachRejectionNamesTheTestAndWhatItMeasured) {
  const RejectionCase c = GetParam();
  const std::string name = c.name;
  // No default agent meets kVictim, which needs wickedness 90 to 100; only the no-target case
  // points a step at it.
  db::GoalRecord victim = UnboundGoal(kVictim, 0);
  victim.LWICKEDNESS = 90;
  victim.HWICKEDNESS = 100;
  db::StrategyRecord plan = MakeStrategy(10, "Ambush", kSettle, 4, {Step(1)});
  // Each case changes one thing: an intelligence cap of 30 against the agent's 40, a second step
  // the agent cannot perform, a step whose target must meet kVictim, or an existing plan of
  // importance 9 that outranks this one at 4.
  if (name == "too intelligent") plan.MAXINTEL = 30;
  if (name == "not possible") plan = MakeStrategy(10, "Ambush", kSettle, 4, {Step(1), Step(2)});
  if (name == "no target") plan = MakeStrategy(10, "Ambush", kSettle, 4, {Step(1, kVictim)});
  DefinitionSet set;
  set.actions = {Deed(1, "trip"), DeedBeyondReach(2, "juggle")};
  set.goals = {UnboundGoal(kSettle, 3), victim};
  set.strategies = {plan};
  Load(set);
  if (name == "no target") SetSoloAssumptionMode(0);
  Agent agent, other;
  _Core core = agent.GetCore();
  // Intelligence 40 goes in through SetCore; it exceeds the cap of 30 and falls short of the 90
  // the juggle step needs.
  core.intelligence = 40;
  agent.SetCore(core);
  if (name == "not more important") GivePlan(agent, kSettle, 9, 1, false);
  Agent* population[] = {&agent, &other};
  // Scan's probes and target search use this population, which is freed at the end of the test.
  SetDynamicTACAssumptionPopulation(population, 2, nullptr, nullptr);
  Recorder recorder;

  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 0), 0);

  const KvnDecisionEvent* considered = recorder.First(KVN_DECISION_STRATEGY_CONSIDERED);
  ASSERT_NE(considered, nullptr);
  EXPECT_EQ(considered->result, 0);
  EXPECT_EQ(considered->reason, c.verdict);
  EXPECT_EQ(considered->value, c.value);
  EXPECT_EQ(considered->low, c.low);
  EXPECT_EQ(considered->high, c.high);
  EXPECT_EQ(considered->step, c.step);
  // A not-possible verdict follows a probe of step 2 that was refused for intelligence, 40 against
  // 90.
  if (c.verdict == KVN_STRATEGY_NOT_POSSIBLE) {
    const KvnDecisionEvent* refused = recorder.First(KVN_DECISION_STEP_REFUSED);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->purpose, KVN_PURPOSE_PROBE);
    EXPECT_EQ(refused->action, 2);
    EXPECT_EQ(refused->result, KVN_NOT_INTELLIGENT_ENOUGH);
    EXPECT_EQ(refused->value, 40);
    EXPECT_EQ(refused->low, 90);
  }
  // A no-target verdict follows a target search in which kVictim's wickedness bound failed.
  if (c.verdict == KVN_STRATEGY_NO_TARGET) {
    const KvnDecisionEvent* searched = recorder.First(KVN_DECISION_CRITERIA_TESTED, kVictim);
    ASSERT_NE(searched, nullptr);
    EXPECT_EQ(searched->purpose, KVN_PURPOSE_TARGET_SEARCH);
    EXPECT_EQ(searched->reason, KVN_BOUND_WICKEDNESS);
  }
  FreeDynamicTACAssumptionPopulation();
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrategyRejections,
    ::testing::Values(RejectionCase{"not more important", KVN_STRATEGY_NOT_MORE_IMPORTANT, 4, 9, 0,
                                    0},
                      RejectionCase{"too intelligent", KVN_STRATEGY_TOO_INTELLIGENT, 40, 0, 30, 0},
                      RejectionCase{"not possible", KVN_STRATEGY_NOT_POSSIBLE,
                                    KVN_NOT_INTELLIGENT_ENOUGH, 0, 0, 2},
                      RejectionCase{"no target", KVN_STRATEGY_NO_TARGET, kVictim, 0, 0, 1}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// Only the last goal of the list is still tested, for the error code it leaves.
TEST_F(DecisionEvents, APlanThatCannotBeOutrankedSkipsTheGoals) {
  DefinitionSet set;
  set.actions = {Deed(1, "trip")};
  set.goals = {UnboundGoal(kSettle, 3), UnboundGoal(kFeud, 3)};
  set.strategies = {MakeStrategy(10, "Ambush", kSettle, 4, {Step(1)})};
  Load(set);
  Agent agent, other;
  // The agent already holds a plan for kSettle, so the scan reports a skip instead of testing
  // every goal.
  GivePlan(agent, kSettle, 4, 2, true);
  Recorder recorder;

  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 0), 0);

  const KvnDecisionEvent* skipped = recorder.First(KVN_DECISION_PASS_SKIPPED);
  ASSERT_NE(skipped, nullptr);
  EXPECT_EQ(skipped->reason, KVN_SKIPPED_GOALS);
  EXPECT_EQ(skipped->value, 5) << "importance 4, one more for the progress made";
  // high matches 4, the importance of the one loaded strategy, which is below the skip's value of
  // 5.
  EXPECT_EQ(skipped->high, 4);
  // The list holds the goals in reverse file order: the settling goal comes last.
  EXPECT_EQ(recorder.First(KVN_DECISION_CRITERIA_TESTED, kFeud), nullptr);
  ASSERT_NE(recorder.First(KVN_DECISION_CRITERIA_TESTED, kSettle), nullptr);
}

TEST_F(DecisionEvents, StepsReportTheirResultAndTheCheckThatRefusedThem) {
  DefinitionSet set;
  set.actions = {Deed(1, "trip"), DeedBeyondReach(2, "juggle")};
  set.goals = {UnboundGoal(kSettle, 3)};
  set.strategies = {MakeStrategy(10, "Ambush", kSettle, 4, {Step(1), Step(2, 0, 0, 255)})};
  Load(set);
  Agent agent, other;
  Recorder recorder;

  // With no plan, the call still emits exactly one step event, so an observer sees every
  // ExecuteNextAction.
  EXPECT_EQ(agent.ExecuteNextAction(nullptr, nullptr, 0, nullptr, nullptr), KVN_NOT_EXECUTABLE);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].event.kind, KVN_DECISION_STEP_EXECUTED);
  EXPECT_EQ(recorder.events[0].event.reason, KVN_STEP_NO_PLAN);

  ASSERT_EQ(agent.Scan(&other, nullptr, 0, 0), 1);
  recorder.events.clear();
  EXPECT_EQ(agent.ExecuteNextAction(nullptr, nullptr, 0, nullptr, nullptr), KVN_EXECUTED);
  // Only the last event, the step's own report, is checked; earlier events of the call are not.
  const KvnDecisionEvent done = recorder.events.back().event;
  EXPECT_EQ(done.kind, KVN_DECISION_STEP_EXECUTED);
  EXPECT_EQ(done.result, KVN_EXECUTED);
  EXPECT_EQ(done.strategy, 10);
  EXPECT_EQ(done.action, 1);
  EXPECT_EQ(done.step, 1);
  EXPECT_EQ(done.other, other.GetID());

  // The conditional second step is refused; its plan then has no step left.
  recorder.events.clear();
  EXPECT_EQ(agent.ExecuteNextAction(nullptr, nullptr, 0, nullptr, nullptr),
            KVN_NOT_INTELLIGENT_ENOUGH);
  const KvnDecisionEvent refused = recorder.events.back().event;
  EXPECT_EQ(refused.result, KVN_NOT_INTELLIGENT_ENOUGH);
  EXPECT_EQ(refused.action, 2);
  EXPECT_EQ(refused.step, 2);
  // The refusal reports the agent's intelligence against the 90 the juggle deed requires.
  EXPECT_EQ(refused.value, agent.core.intelligence);
  EXPECT_EQ(refused.low, 90);

  recorder.events.clear();
  // With no step left, the call first ends the plan as accomplished and then reports the step call
  // as finished.
  EXPECT_EQ(agent.ExecuteNextAction(nullptr, nullptr, 0, nullptr, nullptr), KVN_NOT_EXECUTABLE);
  EXPECT_EQ(recorder.Kinds(),
            (std::vector<int>{KVN_DECISION_PLAN_ENDED, KVN_DECISION_STEP_EXECUTED}));
  EXPECT_EQ(recorder.events[0].event.reason, KVN_PLAN_ACCOMPLISHED);
  EXPECT_EQ(recorder.events[0].event.strategy, 10);
  EXPECT_EQ(recorder.events[1].event.reason, KVN_STEP_PLAN_FINISHED);
}

TEST_F(DecisionEvents, RepeatedFailuresEndThePlanAsAborted) {
  DefinitionSet set;
  set.actions = {DeedBeyondReach(2, "juggle")};
  set.goals = {UnboundGoal(kSettle, 3)};
  set.strategies = {MakeStrategy(10, "Juggle", kSettle, 4, {Step(2)})};
  Load(set);
  SetMaxFailures(1);
  Agent agent, other;
  // The plan is adopted directly rather than through a scan, with the other being as objective;
  // since one failure is allowed, the first refused step abandons it.
  Strategy* plan = CreateStrategy(nullptr, 10);
  ASSERT_NE(plan, nullptr);
  plan->SetObjective(other.GetCoreAddress());
  AdoptStrategy(&agent, plan);
  delete plan;
  Recorder recorder;

  EXPECT_EQ(agent.ExecuteNextAction(nullptr, nullptr, 0, nullptr, nullptr), KVN_PLAN_ABANDONED);
  // The plan is still relevant (its goal holds for the objective), then fails.
  EXPECT_EQ(recorder.Kinds(),
            (std::vector<int>{KVN_DECISION_CRITERIA_TESTED, KVN_DECISION_THOUGHT,
                              KVN_DECISION_PLAN_ENDED, KVN_DECISION_STEP_EXECUTED}));
  EXPECT_EQ(recorder.events[0].event.purpose, KVN_PURPOSE_RELEVANCE);
  EXPECT_EQ(recorder.events[1].text,
            "I'll never be able to complete this plan. I better forget about it... ");
  EXPECT_EQ(recorder.events[2].event.reason, KVN_PLAN_ABORTED);
  EXPECT_EQ(recorder.events[3].event.result, KVN_PLAN_ABANDONED);
  // previous keeps the step's own refusal code, while result is the abandonment the caller sees.
  EXPECT_EQ(recorder.events[3].event.previous, KVN_NOT_INTELLIGENT_ENOUGH);
}

TEST_F(DecisionEvents, AResponseReportsTheAttitudeBeforeAndAfter) {
  db::GoalRecord answer = UnboundGoal(kFeud, 3);
  // The answering goal applies only inside -100 to -50 on these two bounds, which the starting -20
  // misses and the -70 after the insult meets.
  answer.LATTBYEVAL = -100;
  answer.HATTBYEVAL = -50;
  DefinitionSet set;
  set.actions = {Deed(1, "retort")};
  set.goals = {answer};
  set.strategies = {MakeStrategy(20, "Retort", kFeud, 1, {Step(1)})};
  Load(set);
  Agent agent, initiator;
  agent.SetAttitudeTo(initiator.GetID(), -20, kBothValues);
  Action insult(atMechanic, 0, 0, 0, 0, 0, -5, 3, -100, 100, nullptr);
  insult.InitTargets(initiator.GetCoreAddress(), agent.GetCoreAddress(), nullptr);
  Recorder recorder;

  // CalcResponse lowers the attitude from -20 to -70, then finds the answering goal met and adopts
  // Retort, all in one call.
  ASSERT_EQ(agent.CalcResponse(insult), 1);

  const KvnDecisionEvent* tested = recorder.First(KVN_DECISION_CRITERIA_TESTED);
  ASSERT_NE(tested, nullptr);
  EXPECT_EQ(tested->purpose, KVN_PURPOSE_RESPONSE);
  EXPECT_EQ(tested->other, initiator.GetID()) << "the tested copy carries no id of its own";
  const KvnDecisionEvent* response = recorder.First(KVN_DECISION_RESPONSE);
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->agent, agent.GetID());
  EXPECT_EQ(response->other, initiator.GetID());
  EXPECT_EQ(response->previous, -20);
  EXPECT_EQ(response->value, -70);
  EXPECT_EQ(response->result, 1);
  EXPECT_EQ(response->strategy, 20);
  EXPECT_EQ(response->reason, KVN_RESPONSE_PLAN_ADOPTED);
  EXPECT_EQ(recorder.First(KVN_DECISION_PLAN_ADOPTED)->purpose, KVN_PURPOSE_RESPONSE);
}

TEST_F(DecisionEvents, ItemsAreJudgedByHowMuchTheyAreWanted) {
  DefinitionSet set;
  set.minds = {BeautyLovingMind(1)};
  Load(set);
  Agent agent, other;
  GiveMind(agent, 1);
  // Both items belong to the scanned being, so the scan judges each of them once, in array order.
  ItemScores liked = ItemOfBeauty(1, other.GetID(), 70);
  ItemScores plain = ItemOfBeauty(2, other.GetID(), 20);
  ItemScores* items[] = {&liked, &plain};
  Recorder recorder;

  agent.Scan(&other, items, 2, 0);

  std::vector<KvnDecisionEvent> judged;
  for (const Seen& seen : recorder.events)
    if (seen.event.kind == KVN_DECISION_ITEM_JUDGED) judged.push_back(seen.event);
  ASSERT_EQ(judged.size(), 2u);
  EXPECT_EQ(judged[0].item, 1);
  EXPECT_EQ(judged[0].value, 4) << "(70 - 30) / 10";
  EXPECT_EQ(judged[0].result, 1);
  EXPECT_EQ(judged[1].item, 2);
  EXPECT_EQ(judged[1].value, 2);
  EXPECT_EQ(judged[1].result, 0) << "an item must be wanted above 2";
}

// Host action that writes a saying into the engine's verbal output, at most 200 bytes, and reports
// success.
int Speak(void*) {
  std::snprintf(GetVerbalOutput(), 200, "%s", "Stand and deliver!");
  return 1;
}

TEST_F(DecisionEvents, SayingsWitnessesAndFailureJumpsAreReported) {
  DefinitionSet set;
  set.actions = {Deed(1, "trip"), DeedBeyondReach(2, "juggle")};
  set.goals = {UnboundGoal(kSettle, 3)};
  set.strategies = {MakeStrategy(10, "Ambush", kSettle, 4, {Step(1), Step(2, 0, 0, 1)})};
  Load(set);
  // Step 1 now runs Speak, so its execution yields a verbal output event.
  LinkFnToAction(1, Speak);
  SetSoloActionMode(0);
  SetMaxFailures(1);
  Agent agent, other, witness;
  // The witness holds an attitude only toward the victim, so its judgement of the agent is a first
  // impression.
  witness.SetAttitudeTo(other.GetID(), 40, kBothValues);
  Agent* population[] = {&agent, &other, &witness};
  ASSERT_EQ(agent.Scan(&other, nullptr, 0, 0), 1);
  Recorder recorder;

  EXPECT_EQ(agent.ExecuteNextAction(nullptr, population, 3, nullptr, nullptr), KVN_EXECUTED);
  const Seen* saying = recorder.FirstSeen(KVN_DECISION_VERBAL_OUTPUT);
  ASSERT_NE(saying, nullptr);
  EXPECT_EQ(saying->event.agent, agent.GetID());
  EXPECT_EQ(saying->text, "Stand and deliver!");
  // The agent, who has an attitude toward its objective, judges its own deed too.
  const KvnDecisionEvent* seen = nullptr;
  for (const Seen& event : recorder.events)
    if (event.event.kind == KVN_DECISION_WITNESS_JUDGED && event.event.agent == witness.GetID())
      seen = &event.event;
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->other, agent.GetID());
  EXPECT_EQ(seen->action, 1);
  EXPECT_EQ(seen->result, 1) << "a first impression of the agent";
  EXPECT_EQ(seen->value, GetAttitude(agent.GetID(), witness.core.attitudes, KVN_VIEW_VALUE1));

  recorder.events.clear();
  // With one failure allowed, step 2's refusal takes its failure jump to step 1 instead of
  // abandoning the plan.
  EXPECT_EQ(agent.ExecuteNextAction(nullptr, population, 3, nullptr, nullptr),
            KVN_NOT_INTELLIGENT_ENOUGH);
  const KvnDecisionEvent* jump = recorder.First(KVN_DECISION_FAILURE_JUMP);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->step, 2);
  EXPECT_EQ(jump->action, 2);
  EXPECT_EQ(jump->value, 1) << "the plan goes on at step 1";
  EXPECT_EQ(agent.GetNextActionOrder(), 1);
}

// The observer may ask the engine about what it was told; what a call of
// its own would decide is not reported from inside it.
TEST_F(DecisionEvents, TheObserverMayQueryTheEngineButIsNotToldOfItsOwnCalls) {
  DefinitionSet set;
  set.actions = {Deed(1, "trip")};
  set.goals = {UnboundGoal(kSettle, 3)};
  set.strategies = {MakeStrategy(10, "Ambush", kSettle, 4, {Step(1)})};
  Load(set);
  struct Probe {
    Agent* bystander;
    Agent* other;
    std::vector<std::string> thoughts;
    int scansBegun = 0;
  };
  Agent agent, other, bystander;
  Probe probe{&bystander, &other, {}, 0};
  // A captureless lambda serves as observer: it keeps each thought as GetLastThought gives it
  // during the event, and on scan-begin it starts a scan by the bystander.
  SetDecisionObserver(
      [](const KvnDecisionEvent* event, void* data) {
        auto* p = static_cast<Probe*>(data);
        if (event->kind == KVN_DECISION_THOUGHT) p->thoughts.push_back(GetLastThought());
        if (event->kind != KVN_DECISION_SCAN_BEGIN) return;
        ++p->scansBegun;
        // This nested scan runs inside the observer, and none of its events reach the observer, so
        // scansBegun stays 1 and the only thought seen is the agent's.
        p->bystander->Scan(p->other, nullptr, 0, 0);
      },
      &probe);
  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 0), 1);
  // The observer is removed before the probe leaves scope, since it points at stack data.
  SetDecisionObserver(nullptr, nullptr);
  EXPECT_EQ(probe.scansBegun, 1);
  EXPECT_EQ(probe.thoughts, std::vector<std::string>{"I think I'll try Ambush on this person. "});
}

} // namespace
} // namespace kvn::test
