/*
 * Checks how interactions behave when a party acts. A fixture loads the test game, adds three
 * characters and founds a group led by Ann against Ogg with Bob as a member, then registers it in
 * the world. Each test builds an action and a parameter block that names the leader and the group.
 * Queued UI answers decide each fight, and TakeLines drains the printed lines so each test sees
 * only its own output.
 */
#include <gtest/gtest.h>

#include "core/interaction_helpers.h"
#include "core/interactions.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

using Lines = std::vector<std::string>;

// Ann leads a gang with Bob in it; Ogg is their target.
class Party : public DebuggerTest {
protected:
  void SetUp() override {
    DebuggerTest::SetUp();
    // Everything below needs the test game's definitions, so setup stops if they fail to load.
    ASSERT_EQ(LoadTestGame(), 1);
    ann = &AddCharacter("Ann");
    bob = &AddCharacter("Bob");
    ogg = &AddCharacter("Ogg");
    // The group's objective is given by Ogg's core address. AddMember must return a non-negative
    // result for Bob to count as a member.
    Group* group = CreateGroup(ann, 11, ogg->GetCoreAddress(), nullptr);
    ASSERT_NE(group, nullptr);
    ASSERT_GE(group->AddMember(bob, -1), 0);
    // Registers the group in the world's list under a name built from Ann's name, which the tests
    // expect to read "Ann's gang".
    gang = AddGroup(group, ann->name);
    // Drops any lines printed during setup so the tests compare only their own output.
    TakeLines();
  }

  // Passing the group in the block is what makes an interaction act as a party rather than as Ann
  // alone.
  InteractionParam PartyBlock(Action& action) { return {ann, gang->group, &action}; }

  Character* ann = nullptr;
  Character* bob = nullptr;
  Character* ogg = nullptr;
  _GroupNode* gang = nullptr;
};

// Take with a group block is refused: it returns 0, prints one line, and leaves the group's name
// untouched.
TEST_F(Party, OnlyKnockDownsAndKillingsAreForParties) {
  Action take = MakeAction(kTake, *ann, *ogg);
  InteractionParam param = PartyBlock(take);
  EXPECT_EQ(TakeItem(&param), 0);
  EXPECT_EQ(TakeLines(), Lines{"Take cannot be executed by a party"});
  EXPECT_STREQ(gang->name, "Ann's gang");
}

// Answer false means Ogg wins. Both members end unconscious while Ogg stays conscious, exactly one
// question is asked, and the call still returns 1.
TEST_F(Party, AKnockDownThePartyLosesLeavesEveryoneUnconscious) {
  Action beating = MakeAction(kKnockDown, *ann, *ogg);
  InteractionParam param = PartyBlock(beating);
  ui.answers = {false};
  EXPECT_EQ(NonLethalAttack(&param), 1);
  EXPECT_EQ(ann->conscious, 0);
  EXPECT_EQ(bob->conscious, 0);
  EXPECT_EQ(ogg->conscious, 1);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0].first,
            "Ann's party attempt to knock Ogg down. Yes = Ann wins, No = Ogg wins.");
  EXPECT_EQ(TakeLines(),
            (Lines{"Ann attempts to knock Ogg down...",
                   "Unbelievable! The kicking and roaming mass is all knocked down!"}));
}

// Called twice: the second time the objective is already down, so the party only prints the
// no-point lines and still returns 1.
TEST_F(Party, AKnockDownThePartyWinsFellsTheObjective) {
  Action beating = MakeAction(kKnockDown, *ann, *ogg);
  InteractionParam param = PartyBlock(beating);
  ui.answers = {true};
  EXPECT_EQ(GroupNonLethalAttack(&param), 1);
  EXPECT_EQ(ogg->conscious, 0);
  EXPECT_EQ(TakeLines(), (Lines{"Ann attempts to knock Ogg down...", "Ogg falls unconscious"}));
  EXPECT_EQ(GroupNonLethalAttack(&param), 1);
  EXPECT_EQ(TakeLines(), (Lines{"Ann's party approaches Ogg with determination to kick ass... but",
                                "there's no point now"}));
}

// Answer false makes Ogg win: every member of the gang dies and Ogg lives. The question uses the
// gang's name, and only the first two printed lines are checked.
TEST_F(Party, AKillingThePartyLosesKillsEveryMember) {
  Action killing = MakeAction(kKill, *ann, *ogg);
  InteractionParam param = PartyBlock(killing);
  ui.answers = {false};
  EXPECT_EQ(Attack(&param), 1);
  EXPECT_TRUE(ann->IsDead());
  EXPECT_TRUE(bob->IsDead());
  EXPECT_FALSE(ogg->IsDead());
  EXPECT_EQ(ui.questions.at(0).first, "Ann's gang attacks Ogg. Yes = Ann wins, No = Ogg wins.");
  EXPECT_EQ(ui.questions.at(0).second, "Attack");
  const Lines lines = TakeLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Ann's gang attempt to kill Ogg...");
  EXPECT_EQ(lines[1], "Ann's gang is killed. Everybody!!!");
}

TEST_F(Party, AKillingThePartyWinsKillsTheObjective) {
  Action killing = MakeAction(kKill, *ann, *ogg);
  InteractionParam param = PartyBlock(killing);
  ui.answers = {true};
  // The objective is dead when the party's fight is over: the action failed
  // to leave anyone to answer it.
  EXPECT_EQ(CheckInteraction(&param), 0);
  EXPECT_TRUE(ogg->IsDead());
  EXPECT_EQ(TakeLines(), (Lines{"Ann's gang attempt to kill Ogg...", "Ogg dies"}));
  // A later group attack on the now-dead objective returns 1 and only prints that there is no
  // point.
  EXPECT_EQ(GroupAttack(&param), 1);
  EXPECT_EQ(TakeLines(),
            (Lines{"Ann's gang planned to attack Ogg... but", "now there's no point"}));
}

// Bob, already a member of Ann's gang, gathers a gang of his own without a group block. The new
// group goes to the head of the world's list, ahead of Ann's, and the history records an event for
// Bob's strategy. Gathering again, by Bob or by Ann, returns 0 and prints nothing.
TEST_F(Party, GatheringAGangFoundsItOnceAndRecordsTheAbandonedPlan) {
  Action gather = MakeAction(kGatherGang, *bob, *ogg);
  InteractionParam param{bob, nullptr, &gather};
  EXPECT_EQ(GatherGang(&param), 1);
  EXPECT_EQ(TakeLines(), Lines{"Bob looks for the potential group members..."});
  ASSERT_NE(TheWorld().groups, gang);
  EXPECT_STREQ(TheWorld().groups->name, "Bob's gang");
  EXPECT_EQ(TheWorld().groups->next, gang);
  EXPECT_TRUE(
      GetHistoryAddress()->IsEventRegistered(bob->GetID(), bob->Strategy::GetID(), 0, 0, 2));

  EXPECT_EQ(GatherGang(&param), 0);
  EXPECT_TRUE(TakeLines().empty());
  Action annGathers = MakeAction(kGatherGang, *ann, *ogg);
  InteractionParam annParam{ann, nullptr, &annGathers};
  EXPECT_EQ(GatherGang(&annParam), 0);
  EXPECT_TRUE(TakeLines().empty());
}

// The name is cut to 19 characters: "Maximilianus" (12) plus a space plus "Aureli" (6). The "'s
// gang" suffix does not appear at all.
TEST_F(Party, GangNamesAreCutToFit) {
  Character& longName = AddCharacter("Maximilianus Aurelius");
  Action gather = MakeAction(kGatherGang, longName, *ogg);
  InteractionParam param{&longName, nullptr, &gather};
  EXPECT_EQ(GatherGang(&param), 1);
  EXPECT_STREQ(TheWorld().groups->name, "Maximilianus Aureli");
}

// Activity mode 0 makes the only group idle, so RemoveIdleGroups leaves the list empty.
TEST_F(Party, IdleGroupsLeaveTheWorld) {
  gang->group->SetActivityMode(0);
  RemoveIdleGroups();
  EXPECT_EQ(TheWorld().groups, nullptr);
}

// Deleting a member succeeds, and afterward the world holds no group at all.
TEST_F(Party, DeletingAMemberDisbandsTheGroup) {
  EXPECT_TRUE(DeleteCharacter(bob->id));
  EXPECT_EQ(TheWorld().groups, nullptr);
}

} // namespace
} // namespace kvtest::test
