/*
 * Tests Action::Execute end to end: which check rejects an action first and with which code, how
 * probing differs from executing, the toggle bits and meanness adjustment, forced actions, and the
 * action function's answer. Recording is passed as the action function and counts its calls in one
 * static Calls record. The Execution fixture resets that record, the engine Settings, the history
 * and the random clock around each test, so one test's changes do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/history.h"
#include "foundation/settings.h"
#include "kvn.h"

namespace kvn::test {
namespace {

// count and param record the calls made, and answer is what the next call returns.
struct Calls {
  int count = 0;
  void* param = nullptr;
  int answer = 1;
};
// A function-local static shared by every test; SetUp replaces it with a fresh Calls before each
// one.
Calls& LastCalls() {
  static Calls calls;
  return calls;
}
int Recording(void* param) {
  LastCalls().count++;
  LastCalls().param = param;
  return LastCalls().answer;
}

// Two beings of the same mind, clever and near, and an action between them
// that every check lets through.
class Execution : public ::testing::Test {
protected:
  void SetUp() override {
    LastCalls() = Calls{};
    // A copy of the engine settings, restored in TearDown because tests change historyUse and
    // suddenChangeUse.
    saved = Settings();
    initiator = objective = _Core{};
    action = Action();
    initiator.id = 2;
    initiator.intelligence = 40;
    objective.id = 4;
  }
  void TearDown() override {
    Settings() = saved;
    History().Clear();
    // Tests set the random clock to fix a roll, so it is reset here.
    ResetRandomClock();
  }
  Action& Prepare(ActionType type, signed char attitudeChange) {
    // The 7 passed here is the id the beings later record as their last action, and Recording
    // becomes the action function.
    action.Init(type, 0, 10, 10, 0, 0, attitudeChange, 7, -100, 100, Recording);
    action.InitTargets(&initiator, &objective, nullptr);
    return action;
  }
  unsigned char Run(int probe, unsigned char toggles = 0, signed char adjust = 0) {
    // A nonzero probe only runs the checks. toggles and adjust are passed on to the meanness and
    // wealth checks.
    return action.Execute(&param, probe, toggles, adjust);
  }

  EngineSettings saved;
  _Core initiator{};
  _Core objective{};
  Action action;
  int param = 0;
};

// One way to make each check fail, in the order the checks run.
using Breaker = void (*)(Action& action, _Core& initiator, _Core& objective);
struct Row {
  const char* name;
  ActionType type;
  std::vector<Breaker> breakers;
  unsigned char expected;
};

// Registers the same event in the history, so a probe with history on reports it as code 18.
void Registered(Action& a, _Core& i, _Core& o) { History().Register(i.id, a.id, o.id, 0, 1); }
// Raises the requirement one above the initiator's intelligence.
void Dull(Action& a, _Core& i, _Core&) { a.minIntelligence = i.intelligence + 1; }
void Foreign(Action&, _Core& i, _Core& o) { o.foreignness = i.foreignness + 40; }
void AboveMaximum(Action& a, _Core&, _Core&) { a.maxAttitude = -10; }
void BelowMinimum(Action& a, _Core&, _Core&) { a.minAttitude = 10; }
void TooWicked(Action& a, _Core&, _Core&) { a.actualWickedness = 60; }
void TooGood(Action& a, _Core&, _Core&) { a.actualWickedness = -60; }
void TooChaotic(Action& a, _Core&, _Core&) { a.actualAnarchy = 60; }
void TooLawful(Action& a, _Core&, _Core&) { a.actualAnarchy = -60; }
void PoorDeal(Action&, _Core&, _Core& o) { o.wealth = o.seemedWealth = 100; }
void Stronger(Action&, _Core&, _Core& o) { o.meanness = o.seemedMeanness = 30; }
// Weaker by 10 and not clever: the first meanness check passes, leaving
// courage 20, and the second finds 10 short of 15.
void Coward(Action& a, _Core& i, _Core& o) {
  i.intelligence = 5;
  i.courage = 30;
  o.meanness = o.seemedMeanness = 10;
  a.requiredCourage = 15;
}

// Each row breaks one check and every later check it can, so the code shows
// which check runs first.
TEST_F(Execution, ChecksRunInTheirOrder) {
  const Row rows[] = {
      {"event registered",
       atCommercial,
       {Registered, Dull, Foreign, AboveMaximum, TooWicked, TooChaotic, PoorDeal},
       18},
      {"not intelligent enough",
       atCommercial,
       {Dull, Foreign, AboveMaximum, TooWicked, TooChaotic, PoorDeal},
       8},
      {"too foreign", atCommercial, {Foreign, AboveMaximum, TooWicked, TooChaotic, PoorDeal}, 11},
      {"attitude above the maximum",
       atCommercial,
       {AboveMaximum, TooWicked, TooChaotic, PoorDeal},
       15},
      {"attitude below the minimum",
       atCommercial,
       {BelowMinimum, TooGood, TooLawful, PoorDeal},
       16},
      {"too wicked", atCommercial, {TooWicked, TooChaotic, PoorDeal}, 5},
      {"too good", atCommercial, {TooGood, TooLawful, PoorDeal}, 4},
      {"too chaotic", atCommercial, {TooChaotic, PoorDeal}, 7},
      {"too lawful", atCommercial, {TooLawful, PoorDeal}, 6},
      {"deal not worth it", atCommercial, {PoorDeal}, 12},
      {"vital: not intelligent enough",
       atVital,
       {Dull, AboveMaximum, TooWicked, TooChaotic, Stronger},
       8},
      {"vital: no foreignness check", atVital, {Foreign}, 0},
      {"vital: too wicked", atVital, {TooWicked, TooChaotic, Stronger}, 5},
      {"vital: objective too strong", atVital, {Stronger}, 13},
      {"vital: lacks courage", atVital, {Coward}, 10},
      {"mechanic: too foreign", atMechanic, {Foreign}, 11},
      {"verbal: foreigner tolerated", atVerbal, {Foreign}, 0},
  };
  for (const Row& row : rows) {
    for (int probe : {1, 0}) {
      // Code 18 is reported only when probing, so that row's executing pass is skipped.
      if (row.expected == 18 && !probe) continue;
      SCOPED_TRACE(std::string(row.name) + (probe ? ", probing" : ", executing"));
      // Resets the fixture by hand, because several rows share one test body.
      TearDown();
      SetUp();
      Prepare(row.type, -10);
      for (Breaker breaker : row.breakers) breaker(action, initiator, objective);
      EXPECT_EQ(Run(probe), row.expected);
      // The action function runs only when every check passes and the call is not a probe.
      EXPECT_EQ(LastCalls().count, row.expected == 0 && !probe ? 1 : 0);
    }
  }
}

TEST_F(Execution, RegisteredEventsCountOnlyWhenProbingWithHistoryOn) {
  Prepare(atVerbal, 0);
  History().Register(initiator.id, action.id, objective.id, 0, 1);
  EXPECT_EQ(Run(1), 18);
  EXPECT_EQ(Run(0), 0);
  Settings().historyUse = 0;
  EXPECT_EQ(Run(1), 0);
  Settings().historyUse = 1;
  ItemScores item{};
  item.id = 3;
  // Passing null beings leaves both beings bound: Execute still returns 0, not the missing-target
  // code 2. The item makes this a different event from the one registered.
  action.InitTargets(nullptr, nullptr, &item); // another event: the item is part of it
  EXPECT_EQ(Run(1), 0);
  History().Register(initiator.id, action.id, objective.id, 3, 2); // a failed plan, not an action
  EXPECT_EQ(Run(1), 0);
}

// A sudden change overcomes a conflict when the roll stays within the
// initiator's sudden change probability.
TEST_F(Execution, SuddenChangeOvercomesAlignmentConflicts) {
  Prepare(atVerbal, 0);
  TooWicked(action, initiator, objective);
  initiator.suddenChangeProb = 99;
  EXPECT_EQ(Run(1), 5); // without sudden changes the roll is 100
  initiator.suddenChangeProb = 100;
  EXPECT_EQ(Run(1), 0);
  // With sudden changes on, the roll comes from the random clock instead of being 100.
  Settings().suddenChangeUse = 1;
  long long second = 0;
  while (SetRandomClock(second), Random(0, 100) != 40) ++second;
  initiator.suddenChangeProb = 40;
  EXPECT_EQ(Run(1), 0);
  initiator.suddenChangeProb = 39;
  EXPECT_EQ(Run(1), 5);
}

// Weaker by 5: each meanness check adds 5 to the courage of 10.
TEST_F(Execution, ProbingLeavesTheInitiatorAsItWas) {
  Prepare(atVital, -10);
  initiator.meanness = 5;
  initiator.courage = 10;
  // Probing runs the meanness checks but leaves courage at 10, records no action and calls no
  // function.
  EXPECT_EQ(Run(1), 0);
  EXPECT_EQ(initiator.courage, 10);
  EXPECT_EQ(initiator.lastActionId, 0);
  EXPECT_EQ(objective.lastReceivedActionId, 0);
  EXPECT_EQ(LastCalls().count, 0);

  // Toggle 1 makes both meanness checks use true meanness. Executing raises courage by 5 twice and
  // marks both beings with action 7.
  EXPECT_EQ(Run(0, 1), 0);
  EXPECT_EQ(initiator.courage, 20);
  EXPECT_EQ(initiator.lastActionId, 7);
  EXPECT_EQ(objective.lastReceivedActionId, 7);
  EXPECT_EQ(objective.lastInitiator, &initiator);
  EXPECT_EQ(objective.environment, 3);
  EXPECT_EQ(LastCalls().count, 1);
  EXPECT_EQ(LastCalls().param, &param);
}

// The first meanness check passes and raises courage before the second fails.
TEST_F(Execution, AFailedCheckKeepsItsTraceOnlyWhenExecuting) {
  Prepare(atVital, -10);
  Coward(action, initiator, objective);
  EXPECT_EQ(Run(1), 10);
  EXPECT_EQ(initiator.courage, 30);
  EXPECT_EQ(Run(0), 10);
  EXPECT_EQ(initiator.courage, 20);
}

TEST_F(Execution, ToggleBitsChooseTrueMeannessAndWealth) {
  Prepare(atVital, -10);
  objective.meanness = 30; // stronger in truth only
  EXPECT_EQ(Run(1, 0), 0);
  // Toggle bit 1 chooses the objective's true meanness, which makes it the stronger one.
  EXPECT_EQ(Run(1, 1), 13);

  Prepare(atCommercial, 0);
  objective.wealth = 100; // rich in truth only
  EXPECT_EQ(Run(1, 0), 0);
  // Toggle bit 2 chooses the objective's true wealth, so the deal is no longer worth it.
  EXPECT_EQ(Run(1, 2), 12);
}

TEST_F(Execution, MeannessAdjustmentReachesTheChecks) {
  Prepare(atVital, -10);
  objective.meanness = objective.seemedMeanness = -1;
  EXPECT_EQ(Run(1, 0, 0), 0);
  EXPECT_EQ(Run(1, 0, 4), 13); // 1 stronger, less half the adjustment
}

TEST_F(Execution, ForcedActionSkipsEveryCheck) {
  Prepare(atVital, -10);
  for (Breaker breaker : {Registered, Dull, AboveMaximum, TooWicked, TooChaotic, Stronger})
    breaker(action, initiator, objective);
  action.forced = 1;
  // A forced action passes the checks even when probing, but a probe still does not call the
  // function.
  EXPECT_EQ(Run(1), 0);
  EXPECT_EQ(LastCalls().count, 0);
  EXPECT_EQ(Run(0), 0);
  EXPECT_EQ(LastCalls().count, 1);
}

TEST_F(Execution, FunctionAnswerBecomesTheResult) {
  Prepare(atVerbal, 0);
  LastCalls().answer = 5;
  // An answer that is not 0 gives result 0, and an answer of 0 gives 1.
  EXPECT_EQ(Run(0), 0);
  LastCalls().answer = 0;
  EXPECT_EQ(Run(0), 1);
}

TEST_F(Execution, WithoutFunctionTheObjectiveIsStillMarked) {
  Prepare(atVerbal, 3);
  action.SetActionFn(nullptr);
  // Without a function the result is 2, yet both beings are still marked with action 7.
  EXPECT_EQ(Run(0), 2);
  EXPECT_EQ(objective.lastReceivedActionId, 7);
  EXPECT_EQ(objective.environment, 1);
  EXPECT_EQ(initiator.lastActionId, 7);
}

// An action needs to be ready and to have both beings before any check runs.
TEST_F(Execution, MissingTargetsStopBeforeAnyCheck) {
  Action unready(atVerbal, 0, 10, 0, 0, 0, 0, 7, -100, 100, Recording);
  EXPECT_EQ(unready.Execute(&param, 0, 0, 0), 2);
  EXPECT_EQ(LastKVErrorCode(), -2);

  Action aimless(atVital, 0, 10, 0, 0, 0, -10, 7, -100, 100, Recording);
  aimless.InitTargets(&initiator, nullptr, nullptr);
  // InitScores makes the action ready although no objective is bound.
  aimless.InitScores(atVital, 0, 10, 0, 0, 0, -10, -100, 100); // ready without objective
  ASSERT_EQ(aimless.IsReady(), 1);
  initiator.courage = 10;
  // Code 2 with error -2 comes before any check, so courage, the last action and the function call
  // are all untouched.
  EXPECT_EQ(aimless.Execute(&param, 0, 0, 0), 2);
  EXPECT_EQ(LastKVErrorCode(), -2);
  EXPECT_EQ(initiator.courage, 10);
  EXPECT_EQ(initiator.lastActionId, 0);
  EXPECT_EQ(LastCalls().count, 0);

  Prepare(atVerbal, 0);
  // A complete action that runs resets the last error code to 0.
  EXPECT_EQ(Run(0), 0);
  EXPECT_EQ(LastKVErrorCode(), 0);
}

} // namespace
} // namespace kvn::test
