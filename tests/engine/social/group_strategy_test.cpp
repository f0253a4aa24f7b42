/*
 * Tests how a group tries, assigns, hands out and picks strategies for its members. SetUp extends
 * the fixture's definitions with an action needing intelligence 90. It also adds two strategies:
 * kPair, whose two steps both want a wicked member, and kOutwitting, built from that demanding
 * action. b, with wickedness 80, is the only wicked being. Plans made through Plan are ended and
 * deleted in TearDown before the fixture tears down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group_fixture.h"
#include "kvn.h"

namespace kvn::test {
namespace {

// The member index that AssignStrategy reads as the group itself.
constexpr unsigned short kTheGroup = 65535;
constexpr unsigned short kPair = 13;       // two steps that both want a wicked member
constexpr unsigned short kOutwitting = 63; // a deed beyond the members' wits
// Action id of the outwit step, whose MININTEL is set to 90 in SetUp.
constexpr unsigned short kOutwit = 8;

class GroupStrategy : public GroupTest {
protected:
  void SetUp() override {
    GroupTest::SetUp();
    DefinitionSet set = Definitions();
    db::ActionRecord outwit = MakeAction(kOutwit, "outwit");
    outwit.MININTEL = 90;
    set.actions.push_back(outwit);
    set.strategies.push_back(MakeStrategy(kPair, "Pair", kHazing, 6,
                                          {Step(kTaunting, kWicked), Step(kShoving, kWicked)}));
    set.strategies.push_back(MakeStrategy(kOutwitting, "Outwitting", kRobbery, 5, {Step(kOutwit)}));
    Load(set);
    b.GetCoreAddress()->wickedness = 80;
  }
  // Makes a standalone plan aimed at victim and keeps it in plans, so TearDown ends and deletes
  // it.
  Strategy* Plan(unsigned short strategyId) {
    Strategy* plan = CreateStrategy(nullptr, strategyId);
    plan->SetObjective(victim.GetCoreAddress());
    plans.push_back(plan);
    return plan;
  }
  void TearDown() override {
    for (Strategy* plan : plans) {
      plan->End();
      delete plan;
    }
    GroupTest::TearDown();
  }
  static std::vector<Agent*> Members(Group& group) {
    std::vector<Agent*> result;
    for (unsigned short i = 0; i < group.GetMembersQty(); ++i) result.push_back(group.GetMember(i));
    return result;
  }
  static std::vector<unsigned short> PlanIds(Group& group) {
    std::vector<unsigned short> result;
    for (unsigned short i = 0; i < group.GetMembersQty(); ++i)
      result.push_back(group.memberPlans[i] ? group.memberPlans[i]->GetID() : 0);
    return result;
  }

  std::vector<Strategy*> plans;
};

TEST_F(GroupStrategy, StepsGoToTheFirstFreeMemberMeetingTheirCriteria) {
  Group* group = MakeActiveGroup(KVN_ALL_OR_NOTHING, {&c, &b, &d});
  // kCrew's first step wants a wicked member, so b moves to the front and c takes the second step.
  // Leader c keeps leading, and no plan is stored.
  EXPECT_EQ(group->AssignInitiatorsInGroupStrategy(Plan(kCrew)), 1);
  EXPECT_EQ(Members(*group), (std::vector<Agent*>{&b, &c, &d})) << "d has no step and follows";
  EXPECT_EQ(group->GetLeader(), &c);
  EXPECT_EQ(PlanIds(*group), (std::vector<unsigned short>{0, 0, 0})) << "only tried";
}

TEST_F(GroupStrategy, StepsThatCannotBePairedOneToOneChangeNothing) {
  struct Case {
    const char* name;
    unsigned short strategy;
    std::vector<Agent*> members;
  };
  const std::vector<Case> cases = {
      {"more steps than members", kCrew, {&b}},
      {"two steps for the one wicked member", kPair, {&c, &b}},
      {"a step whose member is missing", kCrew, {&c, &d}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Group* group = MakeActiveGroup(KVN_ALL_OR_NOTHING, test.members);
    const std::vector<Agent*> before = Members(*group);
    // Each pairing that fails returns 0 and leaves the member order as it was.
    EXPECT_EQ(group->AssignInitiatorsInGroupStrategy(Plan(test.strategy)), 0);
    EXPECT_EQ(Members(*group), before);
  }
}

TEST_F(GroupStrategy, ActingAsOneACandidatePlanIsOnlyTried) {
  Group* group = MakeActiveGroup(KVN_COMMON_EFFORT, {&b, &c});
  // Acting as one, the group tries and accepts the candidate without touching its own plan; a null
  // plan returns 0.
  EXPECT_EQ(group->AssignInitiatorsInGroupStrategy(Plan(kGang)), 1);
  EXPECT_EQ(group->GetGoal().id, 0) << "the group plan is untouched";
  EXPECT_EQ(group->AssignInitiatorsInGroupStrategy(nullptr), 0);
}

TEST_F(GroupStrategy, AssigningAPlanToTheGroupOrAMember) {
  Group* group = MakeActiveGroup(KVN_ALL_OR_NOTHING, {&b, &c});
  // For a member, a third argument of 1 stores the plan and 0 only tries it. For kTheGroup the
  // test expects 1 to leave the group goal untouched and 0 to adopt kMugging.
  EXPECT_EQ(group->AssignStrategy(kShoving, 1, 0), 1);
  EXPECT_EQ(PlanIds(*group), (std::vector<unsigned short>{0, 0})) << "keep 0: only tried";
  EXPECT_EQ(group->AssignStrategy(kShoving, 1, 1), 1);
  EXPECT_EQ(PlanIds(*group), (std::vector<unsigned short>{0, kShoving}));
  EXPECT_EQ(group->memberPlans[1]->GetObjective(), victim.GetCoreAddress());

  EXPECT_EQ(group->AssignStrategy(kMugging, kTheGroup, 1), 1);
  EXPECT_EQ(group->GetGoal().id, 0) << "keep: only tried";
  EXPECT_EQ(group->AssignStrategy(kMugging, kTheGroup, 0), 1);
  EXPECT_EQ(group->id, kMugging);
  EXPECT_EQ(group->GetObjective(), victim.GetCoreAddress());

  // The outwit step needs intelligence 90, so kOutwitting fails for b, and b keeps kShoving.
  EXPECT_EQ(group->AssignStrategy(kOutwitting, 0, 1), 0) << "beyond b's wits";
  EXPECT_EQ(PlanIds(*group), (std::vector<unsigned short>{0, kShoving}));
  struct Case {
    const char* name;
    unsigned short strategy;
    unsigned short member;
  };
  // A member index past the end and an unknown strategy both return 0 with error -1.
  for (const Case& bad : {Case{"member index", kShoving, 2}, Case{"strategy", 999, 0}}) {
    SCOPED_TRACE(bad.name);
    EXPECT_EQ(group->AssignStrategy(bad.strategy, bad.member, 1), 0);
    EXPECT_EQ(LastKVErrorCode(), -1);
  }
}

TEST_F(GroupStrategy, HandingOutTheGroupPlanKeepsIt) {
  Group* group = MakeActiveGroup(KVN_ALL_OR_NOTHING, {&b, &c, &d});
  EXPECT_EQ(group->AssignGroupStrategy(), 0) << "no group plan";
  EXPECT_EQ(LastKVErrorCode(), -1);
  ASSERT_EQ(group->AssignStrategy(kCrew, kTheGroup, 0), 1);
  ASSERT_EQ(group->AssignStrategy(kShoving, 2, 1), 1);
  // Handing out kCrew gives b kTaunting and c kShoving, and d's own kShoving plan is gone. The
  // group keeps kCrew.
  EXPECT_EQ(group->AssignGroupStrategy(), 1);
  EXPECT_EQ(PlanIds(*group), (std::vector<unsigned short>{kTaunting, kShoving, 0}));
  EXPECT_EQ(group->id, kCrew);
}

TEST_F(GroupStrategy, FindingTheFirstMemberMeetingAGoal) {
  Group* group = MakeActiveGroup(KVN_ALL_OR_NOTHING, {&c, &b});
  // c at index 0 is not wicked, so the first match is index 1. No match, or the unknown criterion
  // 77, gives -1.
  EXPECT_EQ(group->FindCriterionMatch(kWicked), 1);
  EXPECT_EQ(group->FindCriterionMatch(kNobody), -1);
  EXPECT_EQ(group->FindCriterionMatch(77), -1);
}

TEST_F(GroupStrategy, PickingAPlanHandsItOutAndKeepsTheMembersInOrder) {
  struct Case {
    const char* name;
    ItemScores* item;
    const char* thought;
  };
  ItemScores purse{};
  const std::vector<Case> cases = {
      {"against a being", nullptr, "We'll try Crew on this person. "},
      {"for an item", &purse, "We'll try Crew to obtain an item in this person's possession. "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Group* group = MakeActiveGroup(KVN_ALL_OR_NOTHING, {&c, &b});
    // For hazing at importance 6 the group picks kCrew and hands b, the wicked member, kTaunting
    // and c kShoving, yet the order stays c, b. An item, when given, shows in the thought and in
    // GetObjItem.
    EXPECT_EQ(group->PickStrategy(::Goal{kHazing, 6, 0}, victim.GetCoreAddress(), test.item), 1);
    EXPECT_EQ(Thought(), test.thought);
    EXPECT_EQ(group->id, kCrew);
    EXPECT_EQ(group->GetObjItem(), test.item);
    EXPECT_EQ(Members(*group), (std::vector<Agent*>{&c, &b}));
    EXPECT_EQ(PlanIds(*group), (std::vector<unsigned short>{kShoving, kTaunting}));
    EXPECT_EQ(group->GetActionList()->action.GetObjective(), nullptr) << "targets reset";
  }
}

TEST_F(GroupStrategy, APlanIsNotPickedOverAMoreImportantOneOrBeyondTheGroupsWits) {
  Group* group = MakeActiveGroup(KVN_ALL_OR_NOTHING, {&c, &b});
  ASSERT_EQ(group->AssignStrategy(kMugging, kTheGroup, 0), 1);
  group->importance = 6;
  // A held kMugging at importance 6 is not replaced by a hazing goal of equal importance, and the
  // members tried in a new order are put back.
  EXPECT_EQ(group->PickStrategy(::Goal{kHazing, 6, 0}, victim.GetCoreAddress(), nullptr), 0);
  EXPECT_EQ(group->id, kMugging);
  EXPECT_EQ(Members(*group), (std::vector<Agent*>{&c, &b})) << "put back after the trial";

  group->End();
  // After End clears the plan, a seemedIntelligence of 101 still makes the pick fail.
  group->GetCoreAddress()->seemedIntelligence = 101;
  EXPECT_EQ(group->PickStrategy(::Goal{kHazing, 6, 0}, victim.GetCoreAddress(), nullptr), 0);
}

} // namespace
} // namespace kvn::test
