// The full state of an agent: everything the save block leaves out comes
// back, the tree in its very shape, and bytes that are not exactly one state
// change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kGoal = 1;
constexpr unsigned short kTake = 2;
constexpr unsigned short kTell = 3;
constexpr unsigned short kPlan = 5;

// A population of three beings, the second owning two items.
struct Population {
  Agent ann, bob, cid;
  ItemScores ring{}, cup{};
  Agent* agents[3] = {&ann, &bob, &cid};
  ItemScores* bobsItems[2] = {&ring, &cup};
  ItemScores** items[3] = {nullptr, bobsItems, nullptr};
  unsigned short itemCounts[3] = {0, 2, 0};

  Population() {
    ring.id = 1;
    cup.id = 2;
    ring.ownerId = cup.ownerId = bob.GetID();
  }

  Bytes Save(Agent& agent) {
    Bytes state(GetAgentStateSize(&agent));
    EXPECT_EQ(
        FillAgentStateBuffer(&agent, state.data(), state.size(), agents, 3, items, itemCounts),
        state.size());
    return state;
  }
  int Restore(Agent& agent, const Bytes& state) {
    // A copy of exactly the state's bytes: a read past them is caught.
    const Bytes exact(state);
    return RestoreAgentState(&agent, exact.data(), exact.size(), agents, 3, items, itemCounts);
  }
};

class AgentState : public DefinitionsTest {
protected:
  void SetUp() override {
    DefinitionSet set;
    set.goals = {UnboundGoal(kGoal, 5)};
    set.actions = {MakeAction(kTake, "take"), MakeAction(kTell, "tell")};
    set.strategies = {MakeStrategy(kPlan, "plan", kGoal, 5, {Step(kTake), Step(kTell)})};
    ASSERT_EQ(set.Load(), 1);
  }

  // Ann in the middle of everything the save block leaves out: two failures
  // and a failure jump behind her, her step about to run, a tree whose shape
  // a post-order dump does not give back, a last initiator, and a
  // one-action plan to take Bob's cup that telling Cid about it reports.
  void MakeAnnBusy(Population& p) {
    Agent& ann = p.ann;
    for (unsigned short id : {50, 20, 70, 10, 30, 60, 80, 25, 27, 26})
      ann.SetAttitudeTo(id, static_cast<signed char>(id - 40), KVN_ATTITUDE_BOTH);
    ann.SetAttitudeTo(p.bob.GetID(), -30, KVN_ATTITUDE_VALUE1);
    ann.core.lastInitiator = p.cid.GetCoreAddress();
    Action* take = CreateAction(kTake);
    take->InitTargets(ann.GetCoreAddress(), p.bob.GetCoreAddress(), &p.cup);
    Action* tell = CreateAction(kTell);
    tell->InitTargets(ann.GetCoreAddress(), p.cid.GetCoreAddress(), nullptr);
    take->SetReported1(tell);
    ASSERT_EQ(ann.AdoptStrategyFromOneAction(take, 11), 1);
    GlobalFree(take);
    GlobalFree(tell);
    ann.failureCount = 2;
    ann.gotoCount = 1;
    ann.probeOnly = 1;
  }
};

TEST_F(AgentState, ComesBackWhole) {
  Population p;
  MakeAnnBusy(p);
  const Bytes state = p.Save(p.ann);
  Bytes block(p.ann.GetSaveBufferSize());
  block.resize(p.ann.FillSaveBuffer(block.data()));

  // The save block loses the one-action plan, which no definition rebuilds.
  Agent fromBlock;
  fromBlock.RestoreFromBufferStep1(block.data(), static_cast<unsigned short>(block.size()));
  fromBlock.RestoreFromBufferStep2(block.data(), static_cast<unsigned short>(block.size()),
                                   p.agents, 3, p.items, p.itemCounts);
  EXPECT_EQ(fromBlock.GetActionList(), nullptr);

  Agent restored;
  ASSERT_EQ(p.Restore(restored, state), 1);
  EXPECT_EQ(LastKVErrorCode(), KVN_OK);
  EXPECT_EQ(p.Save(restored), state);
  Bytes again(restored.GetSaveBufferSize());
  again.resize(restored.FillSaveBuffer(again.data()));
  EXPECT_EQ(again, block) << "the tree came back in another shape";

  EXPECT_EQ(restored.failureCount, 2);
  EXPECT_EQ(restored.gotoCount, 1);
  EXPECT_EQ(restored.probeOnly, 1);
  EXPECT_EQ(restored.GetID(), p.ann.GetID());
  EXPECT_EQ(restored.core.lastInitiator, p.cid.GetCoreAddress());
  EXPECT_EQ(restored.GetImportance(), p.ann.GetImportance());
  ASSERT_NE(restored.GetNextAction(), nullptr);
  Action& step = restored.GetNextAction()->action;
  EXPECT_EQ(restored.currentAction, &step);
  EXPECT_EQ(step.GetID(), kTake);
  EXPECT_EQ(step.GetObjItem(), &p.cup);
  EXPECT_EQ(step.GetObjective(), p.bob.GetCoreAddress());
  ASSERT_NE(step.GetReported1Ptr(), nullptr);
  EXPECT_EQ(step.GetReported1Ptr()->GetObjective(), p.cid.GetCoreAddress());
}

TEST_F(AgentState, APlanFromADefinitionKeepsItsStepsAsTheyAre) {
  Population p;
  Strategy* plan = CreateStrategy(nullptr, kPlan);
  ASSERT_NE(plan, nullptr);
  plan->SetObjective(p.bob.GetCoreAddress());
  plan->SetObjItem(&p.ring);
  plan->UpdateNextActionTargets(p.ann.GetCoreAddress(), p.bob.GetCoreAddress(), &p.ring);
  plan->SkipNextAction(0);
  AdoptStrategy(&p.ann, plan);
  delete plan;
  p.ann.GetActionList()->action.actualDifficulty = 77;
  const Bytes state = p.Save(p.ann);

  Agent restored;
  ASSERT_EQ(p.Restore(restored, state), 1);
  EXPECT_EQ(restored.GetActionList()->action.actualDifficulty, 77);
  EXPECT_EQ(restored.GetNextActionOrder(), 2);
  EXPECT_EQ(restored.GetLastActionOrder(), 1);
  EXPECT_EQ(restored.GetObjItem(), &p.ring);
  EXPECT_EQ(p.Save(restored), state);
}

// Cut anywhere short, run on by a byte, given another form's tag or given
// nothing: the agent stays as it was and the call says why.
TEST_F(AgentState, BytesThatAreNotOneStateChangeNothing) {
  Population p;
  MakeAnnBusy(p);
  const Bytes state = p.Save(p.ann);
  const Bytes bobBefore = p.Save(p.bob);
  auto refused = [&](const Bytes& bytes) {
    const int restored = p.Restore(p.bob, bytes);
    return restored == 0 && LastKVErrorCode() == KVN_INVALID_PARAMETERS &&
           p.Save(p.bob) == bobBefore;
  };
  for (std::size_t length = 0; length < state.size(); ++length)
    EXPECT_TRUE(refused(Bytes(state.begin(), state.begin() + static_cast<long>(length))))
        << "cut to " << length;
  Bytes longer = state;
  longer.push_back(0);
  EXPECT_TRUE(refused(longer));
  Bytes retagged = state;
  retagged[3] = 'X';
  EXPECT_TRUE(refused(retagged));
  Bytes newer = state;
  newer[4] = 2;
  EXPECT_TRUE(refused(newer));

  EXPECT_EQ(
      RestoreAgentState(nullptr, state.data(), state.size(), p.agents, 3, p.items, p.itemCounts),
      0);
  EXPECT_EQ(RestoreAgentState(&p.bob, nullptr, 4, p.agents, 3, p.items, p.itemCounts), 0);
  Bytes small(state.size() - 1);
  EXPECT_EQ(
      FillAgentStateBuffer(&p.ann, small.data(), small.size(), p.agents, 3, p.items, p.itemCounts),
      0u);
  EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
  EXPECT_EQ(GetAgentStateSize(nullptr), 0u);
}

// What the population does not list is saved as none; a population restored
// without a being the state names leaves that reference empty.
TEST_F(AgentState, ReferencesOutsideThePopulationComeBackAsNone) {
  Population p;
  MakeAnnBusy(p);
  Agent stranger;
  p.ann.core.lastInitiator = stranger.GetCoreAddress();
  const Bytes state = p.Save(p.ann);
  Agent* fewer[1] = {&p.ann};
  Agent restored;
  ASSERT_EQ(RestoreAgentState(&restored, state.data(), state.size(), fewer, 1, nullptr, nullptr),
            1);
  EXPECT_EQ(restored.core.lastInitiator, nullptr);
  ASSERT_NE(restored.GetNextAction(), nullptr);
  EXPECT_EQ(restored.GetNextAction()->action.GetObjective(), nullptr);
  EXPECT_EQ(restored.GetNextAction()->action.GetObjItem(), nullptr);
}

} // namespace
} // namespace kvn::test
