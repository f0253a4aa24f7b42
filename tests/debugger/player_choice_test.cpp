#include <gtest/gtest.h>

#include "core/player_choice.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

class PlayerChoiceTest : public DebuggerTest {
protected:
  void SetUp() override {
    DebuggerTest::SetUp();
    ASSERT_EQ(LoadTestGame(), 1);
    ann = &AddCharacter("Ann");
    bob = &AddCharacter("Bob");
    ring = AddItem(*bob, "ring");
  }

  Action* PlannedAction() {
    _ActionNode* next = ann->GetNextAction();
    return next ? &next->action : nullptr;
  }

  Character* ann = nullptr;
  Character* bob = nullptr;
  InventoryItem* ring = nullptr;
};

TEST_F(PlayerChoiceTest, TheChoiceBecomesAForcedOneActionPlan) {
  PlayerChoice choice;
  choice.main = {GetActionNode(kSteal), bob, ring};
  choice.reported1 = {GetActionNode(kTake), bob, nullptr}; // not verbal: ignored
  CarryOutPlayerChoice(*ann, choice);
  Action* planned = PlannedAction();
  ASSERT_NE(planned, nullptr);
  EXPECT_EQ(planned->GetID(), kSteal);
  EXPECT_EQ(planned->forced, 1);
  EXPECT_EQ(planned->GetInitiator(), ann->GetCoreAddress());
  EXPECT_EQ(planned->GetObjective(), bob->GetCoreAddress());
  EXPECT_EQ(planned->GetObjItem(), &ring->scores);
  EXPECT_EQ(planned->GetReported1Ptr(), nullptr);
  EXPECT_EQ(ann->GetImportance(), 11);
}

TEST_F(PlayerChoiceTest, AVerbalActionCarriesItsReportedActions) {
  PlayerChoice choice;
  choice.main = {GetActionNode(kAsk), bob, nullptr};
  choice.reported1 = {GetActionNode(kGive), bob, ring};
  choice.reported2 = {GetActionNode(kLeave), nullptr, nullptr}; // no objective: left out
  CarryOutPlayerChoice(*ann, choice);
  Action* planned = PlannedAction();
  ASSERT_NE(planned, nullptr);
  Action* reported = planned->GetReported1Ptr();
  ASSERT_NE(reported, nullptr);
  EXPECT_EQ(reported->GetID(), kGive);
  EXPECT_EQ(reported->GetInitiator(), ann->GetCoreAddress());
  EXPECT_EQ(reported->GetObjective(), bob->GetCoreAddress());
  EXPECT_EQ(reported->GetObjItem(), &ring->scores);
  EXPECT_EQ(planned->GetReported2Ptr(), nullptr);
}

TEST_F(PlayerChoiceTest, WithoutActionOrObjectiveTheCharacterDecides) {
  PlayerChoice ordered;
  ordered.main = {GetActionNode(kTake), bob, nullptr};
  CarryOutPlayerChoice(*ann, ordered);
  ASSERT_NE(PlannedAction(), nullptr);
  PlayerChoice incomplete;
  incomplete.main.action = GetActionNode(kKill);
  CarryOutPlayerChoice(*ann, incomplete);
  EXPECT_EQ(PlannedAction()->GetID(), kTake);

  PlayerChoice nothing;
  nothing.kind = PlayerChoice::Kind::kNothing;
  ApplyPlayerChoice(*ann, nothing);
  EXPECT_EQ(PlannedAction(), nullptr);
}

TEST_F(PlayerChoiceTest, ListsAsTheWindowShowsThem) {
  const std::vector<_ActionDefNode*> definitions = PlayerActionDefinitions();
  ASSERT_FALSE(definitions.empty());
  EXPECT_EQ(definitions[0]->id, 0);
  EXPECT_STREQ(definitions[0]->name, "<initiator>");
  EXPECT_TRUE(IsVerbalDefinition(*GetActionNode(kAsk)));
  EXPECT_FALSE(IsVerbalDefinition(*GetActionNode(kTake)));

  bob->Die();
  EXPECT_EQ(ObjectiveLabel(*ann, *ann), "Ann <self>");
  EXPECT_EQ(ObjectiveLabel(*bob, *ann), "Bob <dead>");
  ring->number = 2;
  EXPECT_EQ(ItemLabel(*ring), "2 - ring");
}

} // namespace
} // namespace kvtest::test
