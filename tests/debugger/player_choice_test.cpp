/*
 * Tests how a player's choice for a character becomes that character's plan. CarryOutPlayerChoice
 * makes a forced one-action plan, and it keeps reported actions only for a verbal main action and
 * only when they have an objective. A choice without an action or an objective leaves the old plan
 * in place, while ApplyPlayerChoice with kNothing empties it. The preview helpers give the texts
 * the window shows and leave the character as it was.
 */
#include <gtest/gtest.h>

#include "core/player_choice.h"
#include "core/player_preview.h"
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

  // Ann's next planned action, or null when her plan is empty; the tests read the plan only
  // through this.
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
  // The carried-out choice also leaves Ann with an importance of 11.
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
  // Only the action is set and no objective, so the earlier Take plan is still the one planned.
  incomplete.main.action = GetActionNode(kKill);
  CarryOutPlayerChoice(*ann, incomplete);
  EXPECT_EQ(PlannedAction()->GetID(), kTake);

  // A kNothing choice goes through ApplyPlayerChoice instead and empties the plan.
  PlayerChoice nothing;
  nothing.kind = PlayerChoice::Kind::kNothing;
  ApplyPlayerChoice(*ann, nothing);
  EXPECT_EQ(PlannedAction(), nullptr);
}

TEST_F(PlayerChoiceTest, ListsAsTheWindowShowsThem) {
  const std::vector<_ActionDefNode*> definitions = PlayerActionDefinitions();
  ASSERT_FALSE(definitions.empty());
  // The list starts with the placeholder of id 0 named <initiator>, as the window shows it.
  EXPECT_EQ(definitions[0]->id, 0);
  EXPECT_STREQ(definitions[0]->name, "<initiator>");
  EXPECT_TRUE(IsVerbalDefinition(*GetActionNode(kAsk)));
  EXPECT_FALSE(IsVerbalDefinition(*GetActionNode(kTake)));

  // Bob dies first, so his label carries <dead>, while Ann's label for herself carries <self>.
  bob->Die();
  EXPECT_EQ(ObjectiveLabel(*ann, *ann), "Ann <self>");
  EXPECT_EQ(ObjectiveLabel(*bob, *ann), "Bob <dead>");
  // With number 2, the item label puts the number before the description.
  ring->number = 2;
  EXPECT_EQ(ItemLabel(*ring), "2 - ring");
}

class PlayerPreview : public DebuggerTest {
protected:
  void SetUp() override {
    DebuggerTest::SetUp();
    // Take asks for an intelligence of 50: a character of 9 would refuse it.
    ASSERT_EQ(LoadTestGame([](kvn::test::DefinitionSet& game) { game.actions[0].MININTEL = 50; }),
              1);
    ann = &AddCharacter("Ann");
    bob = &AddCharacter("Bob");
    ring = AddItem(*bob, "ring");
  }

  Character* ann = nullptr;
  Character* bob = nullptr;
  InventoryItem* ring = nullptr;
};

// The window tells what CHARACTER'S DECISION would do, and for an ordered
// action the check the character would fail of itself; trying the checks
// changes nothing.
TEST_F(PlayerPreview, TheWindowTellsWhatTheOrderOverrides) {
  PlayerChoice choice;
  // An empty choice leaves the decision to Ann, and with no ordered action there is no check to
  // report.
  EXPECT_EQ(CharactersDecisionText(*ann, choice), "leaves it to Ann: no plan");
  EXPECT_EQ(ForcedCheckText(*ann, choice), "");
  choice.main = {GetActionNode(kTake), bob, ring};
  EXPECT_EQ(CharactersDecisionText(*ann, choice),
            "carries out the chosen action, as GO FOR IT! does");
  EXPECT_EQ(ForcedCheckText(*ann, choice),
            "Ordered, so the checks are skipped; Ann would refuse it: intelligence 9 is below the "
            "action's minimum 50");
  // Steal yields no check text, since only the first action was given the minimum of 50.
  choice.main = {GetActionNode(kSteal), bob, ring};
  EXPECT_EQ(ForcedCheckText(*ann, choice), "");
  // The previews left Ann's plan empty and her intelligence at 9.
  EXPECT_EQ(ann->GetNextAction(), nullptr);
  EXPECT_EQ(ann->GetCore().intelligence, 9);
}

} // namespace
} // namespace kvtest::test
