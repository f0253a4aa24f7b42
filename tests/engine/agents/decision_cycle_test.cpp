// Whole decision cycles of one agent against another: scan, adopt, execute
// through the host, fail, jump, abandon, remember, and retry without memory.
#include <gtest/gtest.h>

#include <string>

#include "foundation/settings.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

constexpr unsigned char kMechanic = 3;
constexpr unsigned char kBullyGoal = 5;
constexpr unsigned short kBullyStrategy = 10;

struct Host {
  int calls = 0;
  int answer = 0; // what the host's action function reports
};

Host& TheHost() {
  static Host host;
  return host;
}

int HostAction(void*) {
  ++TheHost().calls;
  return TheHost().answer;
}

db::ActionRecord Deed(unsigned short id, const std::string& verb) {
  db::ActionRecord r = MakeAction(id, verb);
  r.ACTIONTYPE = kMechanic;
  return r;
}

class DecisionCycle : public DefinitionsTest {
protected:
  void SetUp() override {
    saved_ = Settings();
    TheHost() = Host{};
    ClearHistory();
  }
  void TearDown() override {
    Settings() = saved_;
    ClearHistory();
    DefinitionsTest::TearDown();
  }

  // One goal that applies to anyone, served by a plan of the given steps.
  void Load(const std::vector<db::StrategyActionEntry>& steps) {
    DefinitionSet set;
    set.goals = {UnboundGoal(kBullyGoal, 4)};
    set.actions = {Deed(1, "Shove"), Deed(2, "Shout")};
    set.strategies = {MakeStrategy(kBullyStrategy, "Bully", kBullyGoal, 4, steps)};
    ASSERT_EQ(set.Load(HostAction), 1);
  }

  unsigned char Act(Agent& agent) {
    Agent* population[] = {&bully_, &victim_};
    return agent.ExecuteNextAction(nullptr, population, 2, nullptr, nullptr);
  }

  Agent bully_;
  Agent victim_;

private:
  EngineSettings saved_;
};

TEST_F(DecisionCycle, FailsAbandonsRemembersAndRetriesWithoutMemory) {
  Load({Step(1)});
  SetMaxFailures(3);

  ASSERT_EQ(bully_.Scan(&victim_, nullptr, 0, 0), 1);
  EXPECT_STREQ(GetLastThought(), "I think I'll try Bully on this person. ");

  EXPECT_EQ(Act(bully_), 1);
  EXPECT_EQ(Act(bully_), 1);
  EXPECT_EQ(Act(bully_), 19);
  EXPECT_STREQ(GetLastThought(),
               "I'll never be able to complete this plan. I better forget about it... ");
  EXPECT_EQ(TheHost().calls, 3);
  EXPECT_EQ(bully_.GetGoal().id, 0);
  EXPECT_EQ(Act(bully_), 2);
  EXPECT_STREQ(GetLastThought(), "");

  // The failed plan is remembered against this victim.
  EXPECT_EQ(bully_.Scan(&victim_, nullptr, 0, 0), 0);
  EXPECT_EQ(bully_.GetGoal().id, 0);

  SetHistoryUse(0);
  ASSERT_EQ(bully_.Scan(&victim_, nullptr, 0, 0), 1);
  TheHost().answer = 1;
  EXPECT_EQ(Act(bully_), 0);
  EXPECT_EQ(TheHost().calls, 4);
  EXPECT_EQ(Act(bully_), 2); // the one step is done: the plan ends
  EXPECT_EQ(bully_.GetGoal().id, 0);
}

TEST_F(DecisionCycle, RepeatedFailureTakesTheFailureJumpBeforeGivingUp) {
  Load({Step(1), Step(2, 0, 0, 1)});
  SetMaxFailures(2);
  ASSERT_EQ(bully_.Scan(&victim_, nullptr, 0, 0), 1);

  TheHost().answer = 1;
  EXPECT_EQ(Act(bully_), 0); // step 1 done
  TheHost().answer = 0;
  EXPECT_EQ(Act(bully_), 1); // step 2 fails once
  EXPECT_EQ(Act(bully_), 1); // and again: back to step 1
  EXPECT_STREQ(GetLastThought(), "I can't do it like that. I must act another way... ");
  EXPECT_EQ(bully_.GetNextActionOrder(), 1);
  EXPECT_EQ(Act(bully_), 1);
  EXPECT_EQ(Act(bully_), 19); // step 1 fails too often and has no jump of its own
  EXPECT_EQ(bully_.GetGoal().id, 0);
}

} // namespace
} // namespace kvn::test
