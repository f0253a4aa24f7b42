/*
 * Implements the plan-choice fixture and the record builders its tests share. SetUp saves the
 * engine settings and zeroes the host call counter. TearDown puts the settings back, clears
 * history and the random clock, then runs the base teardown. Load registers CountingAction as the
 * default action, so HostCalls() shows whether the engine ever carried a step out.
 */
#include "plan_choice_fixture.h"

namespace kvn::test {
namespace {

constexpr unsigned char kMechanic = 3;

// A function-local static lets CountingAction and HostCalls share one counter; SetUp resets it
// before every test.
int& HostCallCount() {
  static int count = 0;
  return count;
}

int CountingAction(void*) {
  ++HostCallCount();
  return 1;
}

} // namespace

void PlanChoiceTest::SetUp() {
  // The snapshot is taken before any test calls a setter such as SetSuddenChangeUse, so TearDown
  // can restore it.
  savedSettings_ = Settings();
  HostCallCount() = 0;
  ClearHistory();
}

void PlanChoiceTest::TearDown() {
  Settings() = savedSettings_;
  ClearHistory();
  ResetRandomClock();
  // The base teardown runs last, after this fixture's own state has been put back.
  DefinitionsTest::TearDown();
}

// ASSERT_EQ in a void helper only leaves this helper on failure; the calling test keeps running.
void PlanChoiceTest::Load(const DefinitionSet& set) { ASSERT_EQ(set.Load(CountingAction), 1); }

int PlanChoiceTest::HostCalls() { return HostCallCount(); }

db::ActionRecord Deed(unsigned short id, const std::string& verb, signed char difficulty) {
  db::ActionRecord r = MakeAction(id, verb, difficulty);
  r.ACTIONTYPE = kMechanic;
  return r;
}

db::ActionRecord DeedBeyondReach(unsigned short id, const std::string& verb) {
  db::ActionRecord r = Deed(id, verb);
  r.MININTEL = 90;
  return r;
}

db::MindRecord BeautyLovingMind(unsigned short id) {
  db::MindRecord r = MakeMind(id, "beauty lover");
  r.LWICK = r.LANAR = -100;
  r.HWICK = r.HANAR = 100;
  r.ATTITUDECHANGEUNIT = 1;
  r.ITEMINFLBEAU = 100;
  return r;
}

void GiveMind(Agent& agent, unsigned short mindId) {
  _Core core = agent.GetCore();
  core.type = static_cast<unsigned short>(10 + mindId);
  core.meanness = core.seemedMeanness = 10;
  core.wealth = core.seemedWealth = 10;
  core.intelligence = core.seemedIntelligence = 10;
  agent.SetCore(core);
}

ItemScores ItemOfBeauty(unsigned short id, unsigned short ownerId, signed char beauty) {
  ItemScores item{};
  item.id = id;
  item.ownerId = ownerId;
  item.beauty = beauty;
  item.beautyFactor = 9;
  return item;
}

void GivePlan(Agent& agent, unsigned short goalId, unsigned char importance, int stepCount,
              bool progressed) {
  // End comes first so the new goal and steps replace any plan the agent already holds.
  agent.End();
  agent.Strategy::Init(Goal{goalId, importance, 0}, 0);
  Action step(atMechanic, 0, 0, 0, 0, 0, 0, 99, -100, 100, nullptr);
  for (int i = 0; i < stepCount; ++i) agent.AppendAction(&step);
  // With progressed, the next action becomes the second node, so a two-step plan counts as begun.
  if (progressed && agent.actionList) agent.SetNextActionAddress(agent.actionList->next);
}

} // namespace kvn::test
