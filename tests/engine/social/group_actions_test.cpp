/*
 * Tests Group::ExecuteNextAction when each member follows a plan of its own, using the GroupTest
 * fixture with the standard definitions. The table test runs every actions mode over one
 * three-member group aimed at the victim. It checks the return value, the host's action calls, b's
 * next plan step and the last deed the victim received. Further tests cover acting on one's own
 * behalf, breaking up a founded group, and a host dismantling the group mid-action.
 */
#include <gtest/gtest.h>

#include <vector>

#include "group_fixture.h"
#include "kvn.h"

namespace kvn::test {
namespace {

// A group kind that is dismantled once no member has a step left, as the break-up test shows.
constexpr unsigned char kFounded = 3;

class GroupDifferentActions : public GroupTest {
protected:
  void SetUp() override {
    GroupTest::SetUp();
    // Definitions are loaded after the base SetUp has saved the settings.
    Load(Definitions());
  }
};

// b's plan is two taunts; c's is a shove, or a kick aimed at nobody; d's a shove.
TEST_F(GroupDifferentActions, EachModeWalksTheMembersInItsOwnWay) {
  struct Case {
    const char* name;
    unsigned char mode;
    bool cCanAim;
    std::vector<int> answers;
    unsigned char expected;
    int hostCalls;
    int bNextStep;
    unsigned short lastDeed;
  };
  // A 0 in answers is a failed host action, and the run then returns 1. With {1, 0} under
  // all-or-nothing, b acts, c fails and d waits, which makes 2 calls. When c cannot aim,
  // all-or-nothing makes no call at all.
  const std::vector<Case> cases = {
      {"in turn: b acts, c cannot aim", KVN_IN_TURN, false, {}, 0, 1, 2, kTaunt},
      {"with step-back: b takes its step again",
       KVN_IN_TURN_WITH_STEP_BACK,
       false,
       {},
       0,
       1,
       1,
       kTaunt},
      {"all or nothing: nobody acts", KVN_ALL_OR_NOTHING, false, {}, 0, 0, 1, 0},
      {"all or nothing: everyone acts", KVN_ALL_OR_NOTHING, true, {}, 0, 3, 2, kShove},
      {"all or nothing: c fails, d waits", KVN_ALL_OR_NOTHING, true, {1, 0}, 1, 2, 2, kShove},
      {"in turn: b fails, the others wait", KVN_IN_TURN, true, {0}, 1, 1, 1, kTaunt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Agent victimBefore;
    // Cleared so that 0 afterwards shows no deed reached the victim.
    victim.GetCoreAddress()->lastReceivedActionId = 0;
    Group* group = MakeActiveGroup(test.mode, {&b, &c, &d});
    GiveMemberPlan(*group, 0, kTaunting);
    GiveMemberPlan(*group, 1, test.cCanAim ? kShoving : kHopeless);
    GiveMemberPlan(*group, 2, kShoving);
    // A fresh host resets the call counts and the scripted answers.
    host = Host{};
    host.actAnswers = test.answers;
    EXPECT_EQ(Run(*group), test.expected);
    EXPECT_EQ(host.actCalls, test.hostCalls);
    EXPECT_EQ(group->memberPlans[0]->GetNextActionOrder(), test.bNextStep);
    EXPECT_EQ(victim.GetCoreAddress()->lastReceivedActionId, test.lastDeed);
  }
}

TEST_F(GroupDifferentActions, MembersActOnTheirOwnBehalf) {
  Group* group = MakeActiveGroup(KVN_IN_TURN, {&b, &c});
  GiveMemberPlan(*group, 1, kShoving);
  EXPECT_EQ(Run(*group), 0);
  EXPECT_EQ(victim.GetCoreAddress()->lastInitiator, c.GetCoreAddress());
  EXPECT_EQ(c.currentAction, nullptr) << "the member's own step is left alone";
}

TEST_F(GroupDifferentActions, AFoundedGroupBreaksUpWhenEveryPartIsDone) {
  // Kind 0 keeps the finished group active with both members, while kFounded dismantles it.
  for (unsigned char kind : {static_cast<unsigned char>(0), kFounded}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Group* group = MakeActiveGroup(KVN_IN_TURN, {&b, &c});
    group->groupKind = kind;
    GiveMemberPlan(*group, 0, kShoving);
    GiveMemberPlan(*group, 1, kShoving);
    EXPECT_EQ(Run(*group), 0);
    // Mode 2 is the active mode MakeActiveGroup set, still in place after the first run.
    EXPECT_EQ(group->ActivityMode(), 2);
    EXPECT_EQ(Run(*group), 0) << "nobody had a step left";
    EXPECT_EQ(group->ActivityMode(), kind == kFounded ? 0 : 2);
    EXPECT_EQ(group->GetMembersQty(), kind == kFounded ? 0 : 2);
  }
}

TEST_F(GroupDifferentActions, AHostMayBreakUpTheGroupWhileAMemberActs) {
  for (unsigned char mode : {KVN_ALL_OR_NOTHING, KVN_IN_TURN}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Group* group = MakeActiveGroup(mode, {&b, &c});
    GiveMemberPlan(*group, 0, kShoving);
    GiveMemberPlan(*group, 1, kShoving);
    host = Host{};
    // HostAct dismantles the group during the first action call, so no second member acts.
    host.breakUp = group;
    EXPECT_EQ(Run(*group), 0);
    EXPECT_EQ(host.actCalls, 1) << "nobody is left to act";
    EXPECT_EQ(group->ActivityMode(), 0);
    EXPECT_EQ(group->GetMembersQty(), 0);
  }
}

} // namespace
} // namespace kvn::test
