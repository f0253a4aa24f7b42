/*
 * Checks an Agent's save block and its two-pass restore. A block holds four flag bytes, then the
 * original core image, then the current core image with its attitude dump. After these come the
 * end marker and, when the agent has a plan, the Strategy image. Step1 reads the agent's own data.
 * Step2 runs once every agent has had Step1; it turns saved being ids into pointers into the given
 * population and restores the plan against it. Blocks are truncated or altered at every length
 * under AddressSanitizer. The AgentPlanImage fixture loads a two-step strategy 20 so that plans
 * can be saved and resolved.
 */
#include "agents/agent_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actions/strategy_image.h"
#include "agents/working_slots.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// Saves into a 4096-byte scratch block and trims it to the returned length.
std::vector<unsigned char> Save(Agent& agent) {
  std::vector<unsigned char> block(4096);
  block.resize(agent.FillSaveBuffer(block.data()));
  return block;
}

// Image of a single core as BSFillSaveBuffer writes it, for comparison with the matching span of
// an agent block.
std::vector<unsigned char> SaveCore(const _Core& core) {
  std::vector<unsigned char> block(1024);
  block.resize(BSFillSaveBuffer(core, block.data()));
  return block;
}

// Each step reads from a copy of exactly `length` bytes, so that a read past
// the length is caught by AddressSanitizer.
void Step1(Agent& agent, const std::vector<unsigned char>& block, std::size_t length) {
  std::vector<unsigned char> bytes(block.begin(), block.begin() + static_cast<long>(length));
  agent.RestoreFromBufferStep1(bytes.data(), static_cast<unsigned short>(length));
}

void Step2(Agent& agent, const std::vector<unsigned char>& block, std::size_t length,
           std::vector<Agent*> population) {
  std::vector<unsigned char> bytes(block.begin(), block.begin() + static_cast<long>(length));
  // The population may contain nullptr entries, and the last two arguments are always passed as
  // null.
  agent.RestoreFromBufferStep2(bytes.data(), static_cast<unsigned short>(length), population.data(),
                               static_cast<unsigned short>(population.size()), nullptr, nullptr);
}

std::string Tail(const std::vector<unsigned char>& block, std::size_t size) {
  // Last `size` bytes as a string, for checking the marker.
  return {block.end() - static_cast<long>(size), block.end()};
}

TEST(AgentSaveBlock, WithoutAPlanEndsWithTheMarker) {
  Agent agent;
  _Core core{};
  core.wickedness = 40;
  core.wealth = 12;
  agent.SetCore(core);
  agent.SetAttitudeTo(7, 20, 2);
  agent.SetAttitudeTo(9, -20, 2);
  agent.SetSeemed_TrueToggles(1, 0, 0, 0);
  agent.probeOnly = 1;

  const std::vector<unsigned char> block = Save(agent);
  // Four flag bytes, two 48-byte core images and the 4-byte marker make 104 bytes; the two
  // attitude entries add 8 to the current core's image.
  ASSERT_EQ(block.size(), 104u + 8u);
  EXPECT_EQ(Tail(block, 4), "AEND");
  EXPECT_EQ(block[0], 0x81);
  EXPECT_EQ(block[1], 0);
  EXPECT_EQ(block[2], 1);
  EXPECT_EQ(block[3], 1);
  const std::vector<unsigned char> original = SaveCore(agent.originalCore);
  const std::vector<unsigned char> current = SaveCore(agent.core);
  ASSERT_EQ(original.size(), 48u);
  EXPECT_TRUE(std::equal(original.begin(), original.end(), block.begin() + 4));
  EXPECT_TRUE(std::equal(current.begin(), current.end(), block.begin() + 52));

  // A null buffer yields 0 bytes.
  EXPECT_EQ(agent.FillSaveBuffer(nullptr), 0);
}

TEST(AgentSaveBlock, OriginalCoreIsSavedWithoutATree) {
  Agent agent;
  _Attitude* stray = nullptr;
  AddAttitude(3, 10, &stray);
  agent.originalCore.attitudes = stray;
  const std::vector<unsigned char> block = Save(agent);
  EXPECT_EQ(block.size(), 104u);
  // The block stays at 104 bytes and byte 28 of the original core image is 0 although attitudes is
  // set, so no tree is written for the original core.
  EXPECT_EQ(block[4 + 28], 0);
  agent.originalCore.attitudes = nullptr;
  // The tree is detached from the agent before the test frees it itself.
  DelAttitudeTree(&stray);
}

// Three beings that last acted on one another, saved and loaded into fresh
// agents in two passes, as a host's characters file does.
TEST(AgentSaveBlock, RoundTripResolvesLinksBetweenAgents) {
  Agent a(60, 60), b(-60, 0), c;
  a.core.lastInitiator = &b.core;
  a.originalCore.lastInitiator = &c.core;
  b.core.lastInitiator = &c.core;
  c.core.lastInitiator = &a.core;
  a.SetAttitudeTo(b.GetID(), 45, 2);
  a.SetAttitudeTo(c.GetID(), -30, 2);
  a.SetAttitudeTo(c.GetID(), 5, 1);
  a.SetSeemed_TrueToggles(0, 1, 1, 0);
  // b is dead and carries changed fields, which must survive the round trip.
  b.Die();
  b.core.courage = 70;
  b.core.lastActionId = 11;
  const std::vector<unsigned char> blocks[] = {Save(a), Save(b), Save(c)};

  Agent x, y, z;
  Agent* loaded[] = {&x, &y, &z};
  z.SetAttitudeTo(1, 1, 2); // replaced by the restored tree
  // Every agent gets Step1 before any gets Step2, so all ids are in place when the links are
  // resolved.
  for (int i = 0; i < 3; ++i) Step1(*loaded[i], blocks[i], blocks[i].size());
  // The nullptr slot shows that gaps in the population are tolerated.
  std::vector<Agent*> population = {&x, nullptr, &y, &z};
  for (int i = 0; i < 3; ++i) Step2(*loaded[i], blocks[i], blocks[i].size(), population);

  EXPECT_EQ(x.GetID(), a.GetID());
  EXPECT_EQ(y.GetID(), b.GetID());
  EXPECT_EQ(z.GetID(), c.GetID());
  EXPECT_EQ(x.core.lastInitiator, &y.core);
  EXPECT_EQ(x.originalCore.lastInitiator, &z.core);
  EXPECT_EQ(y.core.lastInitiator, &z.core);
  // b's original core saved no last initiator, so none is resolved.
  EXPECT_EQ(y.originalCore.lastInitiator, nullptr);
  EXPECT_EQ(z.core.lastInitiator, &x.core);

  EXPECT_EQ(x.GetTrueStatsByte(), 0x86);
  EXPECT_EQ(x.attitudeView, 0);
  EXPECT_EQ(x.GetAlType(), 9);
  EXPECT_EQ(x.AttitudeTo(y.core), 45);
  // View 0 reads 5 from the later call with third argument 1, while view 1 keeps the -30 set for
  // both views.
  EXPECT_EQ(x.AttitudeTo(z.core), 5);
  x.attitudeView = 1;
  EXPECT_EQ(x.AttitudeTo(z.core), -30);
  EXPECT_EQ(y.IsDead(), 1);
  EXPECT_EQ(y.originalCore.dead, 1);
  EXPECT_EQ(y.core.courage, 70);
  EXPECT_EQ(y.core.lastActionId, 11);
  // The tree z held before Step1 is gone, and c saved none, so z has no attitudes.
  EXPECT_EQ(z.AttitudeTo(1), -127);
  EXPECT_EQ(z.core.attitudes, nullptr);
}

TEST(AgentSaveBlock, Step1ClearsTheCurrentStepAndTheReferenceCore) {
  Agent agent;
  const std::vector<unsigned char> block = Save(agent);
  Action step;
  _Core elsewhere{};
  agent.currentAction = &step;
  kvn::Slots().referenceCore = &elsewhere;
  Step1(agent, block, block.size());
  EXPECT_EQ(agent.currentAction, nullptr);
  EXPECT_EQ(kvn::Slots().referenceCore, nullptr);
}

TEST(AgentSaveBlock, ShortBlocksRestoreWhatTheyHold) {
  Agent saved(40, 0);
  saved.SetAttitudeTo(5, 50, 2);
  const std::vector<unsigned char> block = Save(saved);

  // Too short for the flags: nothing changes.
  Agent untouched;
  untouched.SetSeemed_TrueToggles(0, 0, 0, 0);
  // Three bytes do not cover the flag bytes, so the flags stay at 0x80.
  Step1(untouched, block, 3);
  EXPECT_EQ(untouched.GetTrueStatsByte(), 0x80);
  // A null buffer is ignored whatever length it comes with.
  untouched.RestoreFromBufferStep1(nullptr, 200);
  EXPECT_EQ(untouched.GetTrueStatsByte(), 0x80);

  // The original core fits, the current one does not: it comes back cleared.
  Agent partial;
  partial.SetAttitudeTo(6, 10, 2);
  // 99 bytes hold the flags and the original core, which end at byte 52, but not the whole current
  // core.
  Step1(partial, block, 99);
  EXPECT_EQ(partial.originalCore.id, saved.GetID());
  EXPECT_EQ(partial.originalCore.wickedness, 40);
  EXPECT_EQ(partial.GetID(), 0);
  // The current core comes back cleared, including the attitude tree set before Step1.
  EXPECT_EQ(partial.core.attitudes, nullptr);
}

TEST(AgentSaveBlock, DamagedBlocksNeverReadPastTheirLength) {
  Agent other;
  Agent saved(30, 30);
  saved.core.lastInitiator = &other.core;
  // Six attitudes lengthen the current core image, so truncations also land inside the dump.
  for (unsigned short id = 1; id <= 6; ++id) saved.SetAttitudeTo(id, 10, 2);
  std::vector<unsigned char> block = Save(saved);

  // Runs every length from 0 to the whole block; nothing is asserted, so only AddressSanitizer can
  // fail here.
  for (std::size_t length = 0; length <= block.size(); ++length) {
    Agent agent;
    Step1(agent, block, length);
    Step2(agent, block, length, {&other, &agent});
  }

  // Without the marker, everything after the original core is the current core's.
  block[block.size() - 4] = 'X';
  Agent agent;
  Step1(agent, block, block.size());
  Step2(agent, block, block.size(), {&other, &agent});
  // With the marker gone, the rest is read as current core data and no plan is restored.
  EXPECT_EQ(agent.GetID(), saved.GetID());
  EXPECT_EQ(agent.AttitudeTo(6), 10);
  EXPECT_EQ(agent.core.lastInitiator, &other.core);
  EXPECT_EQ(agent.GetNextAction(), nullptr);
}

TEST(AgentSaveBlock, Step2WithAnEmptyPopulationLeavesLinksNone) {
  Agent other;
  Agent saved;
  saved.core.lastInitiator = &other.core;
  const std::vector<unsigned char> block = Save(saved);
  Agent agent;
  Step1(agent, block, block.size());
  // A null population with count 3 leaves the saved last initiator unresolved.
  agent.RestoreFromBufferStep2(nullptr, 0, nullptr, 3, nullptr, nullptr);
  EXPECT_EQ(agent.core.lastInitiator, nullptr);
}

class AgentPlanImage : public DefinitionsTest {
protected:
  void SetUp() override {
    DefinitionSet set;
    set.actions = {MakeAction(5, "Greet"), MakeAction(6, "Hug")};
    // Strategy 20 with goal 1 and importance 5, stepping through actions 5 then 6.
    set.strategies = {MakeStrategy(20, "Befriend", 1, 5, {Step(5), Step(6)})};
    ASSERT_EQ(set.Load(), 1);
  }

  // Gives the agent the plan of strategy 20 against `objective`, its cursor on
  // the second step.
  static void Adopt(Agent& agent, _Core* objective) {
    agent.Strategy::Init(Goal{1, 5, 0}, 20);
    for (unsigned short id : {5, 6}) {
      Action* action = CreateAction(id);
      ASSERT_NE(action, nullptr);
      // Each action is appended as a copy, so the created one is freed right away.
      agent.AppendAction(action);
      GlobalFree(action);
    }
    agent.SetObjective(objective);
    agent.SkipNextAction(0);
  }
};

TEST_F(AgentPlanImage, PlanIsRestoredAgainstTheLoadedPopulation) {
  Agent actor, target;
  Adopt(actor, &target.core);
  const std::vector<unsigned char> actorBlock = Save(actor);
  const std::vector<unsigned char> targetBlock = Save(target);
  // The plan image starts after the flags, the two bare cores and the marker.
  const std::size_t planStart = 104;
  ASSERT_GE(actorBlock.size(), planStart + kvn::kStrategyImageHeaderSize);
  EXPECT_EQ(std::string(actorBlock.begin() + 100, actorBlock.begin() + 104), "AEND");

  Agent x, y;
  Adopt(x, nullptr); // replaced by the restored plan
  Step1(x, actorBlock, actorBlock.size());
  Step1(y, targetBlock, targetBlock.size());
  // Both Step1 calls come first, so y's id is known when x's objective is resolved.
  Step2(x, actorBlock, actorBlock.size(), {&x, &y});
  Step2(y, targetBlock, targetBlock.size(), {&x, &y});

  EXPECT_EQ(x.Strategy::GetID(), 20);
  EXPECT_EQ(x.GetGoal().id, 1);
  EXPECT_EQ(x.GetObjective(), &y.core);
  EXPECT_EQ(x.GetNextActionOrder(), 2);
  EXPECT_EQ(x.GetLastActionOrder(), 1);
  ASSERT_NE(x.GetNextAction(), nullptr);
  // currentAction points at the action inside the list node under the cursor, step 6.
  EXPECT_EQ(x.currentAction, &x.GetNextAction()->action);
  EXPECT_EQ(x.currentAction->GetID(), 6);
  EXPECT_EQ(y.GetNextAction(), nullptr);
  // Saving the restored agent reproduces the same bytes.
  EXPECT_EQ(Save(x), actorBlock);
}

TEST_F(AgentPlanImage, NoPlanIsRestoredWithoutAWholeHeaderAfterTheMarker) {
  Agent target;
  Agent planless;
  const std::vector<unsigned char> bare = Save(planless);
  Agent actor;
  Adopt(actor, &target.core);
  const std::vector<unsigned char> full = Save(actor);

  // The bare block, then the plan block cut one byte short of its header.
  const std::vector<unsigned char> cut(full.begin(), full.begin() + 104 + 35);
  for (const std::vector<unsigned char>* block : {&bare, &cut}) {
    Agent agent;
    Adopt(agent, &target.core);
    Step1(agent, *block, block->size());
    Step2(agent, *block, block->size(), {&agent, &target});
    // The plan Adopt built is kept, but currentAction is still cleared by Step1.
    EXPECT_EQ(agent.Strategy::GetID(), 20);
    EXPECT_EQ(agent.GetNextActionOrder(), 2);
    EXPECT_EQ(agent.GetObjective(), &target.core);
    EXPECT_EQ(agent.currentAction, nullptr);
  }

  // A header alone is a plan: its steps come from the definition.
  std::vector<unsigned char> header(full.begin(), full.begin() + 104 + 36);
  Agent agent;
  Step1(agent, header, header.size());
  Step2(agent, header, header.size(), {&agent, &target});
  EXPECT_EQ(agent.Strategy::GetID(), 20);
  EXPECT_EQ(agent.GetObjective(), &target.core);
  ASSERT_NE(agent.currentAction, nullptr);
  EXPECT_EQ(agent.currentAction->GetID(), 6);
}

// A being whose block was cut short comes back cleared, with id 0; a saved
// id 0 still means "none", never that being.
TEST_F(AgentPlanImage, SavedIdZeroRestoresAsNone) {
  Agent actor;
  Adopt(actor, nullptr);
  const std::vector<unsigned char> block = Save(actor);
  Agent cleared;
  // cleared has id 0, like a being whose block was cut short.
  cleared.core.id = 0;

  Agent x;
  Step1(x, block, block.size());
  // x saved no objective and no last initiator, so the id 0 in its block must not match cleared.
  Step2(x, block, block.size(), {&cleared, &x});
  ASSERT_EQ(x.Strategy::GetID(), 20);
  EXPECT_EQ(x.GetObjective(), nullptr);
  EXPECT_EQ(x.core.lastInitiator, nullptr);
  for (_ActionNode* node = x.GetActionList(); node; node = node->next) {
    EXPECT_EQ(node->action.GetInitiator(), nullptr);
    EXPECT_EQ(node->action.GetObjective(), nullptr);
  }
}

// Attitudes whose dump spells the end marker, starting at every byte of an
// entry, wherever the entry lies in the tree and with or without a plan
// after the tree: the agent comes back with every attitude and its plan.
TEST_F(AgentPlanImage, AttitudesThatSpellTheMarkerComeBackExactly) {
  struct Entry {
    unsigned short key;
    signed char value0, value1;
  };
  // Two neighbouring dump entries holding "AEND" from the given byte on.
  struct Spelling {
    int shift;
    Entry first, second;
  } spellings[] = {
      {0, {0x4541, 'N', 'D'}, {0x4600, 1, 1}},
      {1, {0x4101, 'E', 'N'}, {0x4244, 2, 2}},
      {2, {100, 'A', 'E'}, {0x444E, 3, 3}},
      {3, {100, 'A', 'A'}, {0x4E45, 'D', 'D'}}, // values the engine itself writes
  };
  Agent target;
  for (const Spelling& s : spellings) {
    for (int before : {0, 1, 3}) {
      // Different numbers of entries before and after move the spelling through the dump and
      // change its distance from the dump's end.
      for (int after : {0, 1, 2, 12, 13, 25}) {
        for (bool withPlan : {false, true}) {
          SCOPED_TRACE("shift " + std::to_string(s.shift) + ", " + std::to_string(before) +
                       " entries before, " + std::to_string(after) + " after" +
                       (withPlan ? ", with a plan" : ""));
          std::vector<Entry> entries;
          for (int i = 0; i < before; ++i)
            entries.push_back({static_cast<unsigned short>(10 + i), 5, 5});
          entries.push_back(s.first);
          entries.push_back(s.second);
          for (int i = 0; i < after; ++i)
            entries.push_back({static_cast<unsigned short>(0xF000 + i), 0, 0});
          // Added from the highest key down, the tree is a chain of lower
          // links whose dump lists the keys in ascending order.
          Agent saved;
          for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            saved.SetAttitudeTo(e->key, e->value0, 1);
            // Third argument 1 sets the value read back under view 0, and 0 sets the one read
            // under view 1, as the checks below show.
            saved.SetAttitudeTo(e->key, e->value1, 0);
          }
          if (withPlan) Adopt(saved, &target.core);
          const std::vector<unsigned char> block = Save(saved);

          Agent restored;
          Step1(restored, block, block.size());
          Step2(restored, block, block.size(), {&restored, &target});
          for (const Entry& e : entries) {
            EXPECT_EQ(GetAttitude(e.key, restored.core.attitudes, 0), e.value0) << e.key;
            EXPECT_EQ(GetAttitude(e.key, restored.core.attitudes, 1), e.value1) << e.key;
          }
          // Without a plan, a marker spelled inside the attitudes must not be taken as the start
          // of a plan.
          EXPECT_EQ(restored.Strategy::GetID(), withPlan ? 20 : 0);
          EXPECT_EQ(restored.GetNextActionOrder(), withPlan ? 2 : 0);
          EXPECT_EQ(restored.GetObjective(), withPlan ? &target.core : nullptr);
        }
      }
    }
  }
}

} // namespace
} // namespace kvn::test
