/*
 * Tests the member table of a bare Group, without the fixture: adding and inserting, refusals,
 * removal with leader succession, reordering through SetActionsOrder, lookups, dismantling and
 * disposal. Each member's plan is marked with its goal id, so the checks can see plans move
 * together with their members. FailingAllocation makes one allocation fail inside a call, showing
 * that an out-of-memory case leaves the table and plans untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvn.h"
#include "social/group_member_table.h"
#include "support/failing_allocation.h"

namespace {

// The groupKind for which GetLeader and GetLeaderCoreAddress return null even while members
// remain.
constexpr unsigned char kLeaderless = 2;

// A plan a member can hold; its goal id tells which member it was given to.
Strategy* PlanMarked(unsigned short mark) { return new Strategy(Goal{mark, 1, 0}, mark); }

class GroupMembership : public ::testing::Test {
protected:
  // Four places, so the tests can fill the table and then overflow it.
  void SetUp() override { group.memberLimit = 4; }

  // The members in table order, and the marks of their plans (0 = none).
  std::vector<Agent*> Members() {
    std::vector<Agent*> result;
    for (unsigned short i = 0; i < group.GetMembersQty(); ++i) result.push_back(group.GetMember(i));
    return result;
  }
  std::vector<unsigned short> PlanMarks() {
    std::vector<unsigned short> result;
    for (unsigned short i = 0; i < group.GetMembersQty(); ++i)
      result.push_back(group.memberPlans[i] ? group.memberPlans[i]->GetID() : 0);
    return result;
  }
  // Adds the agents in order, then gives member i a plan marked i + 1. A failed ASSERT inside this
  // helper returns from Fill only, not from the calling test.
  void Fill(std::initializer_list<Agent*> agents) {
    for (Agent* agent : agents) ASSERT_GE(group.AddMember(agent, -1), 0);
    for (unsigned short i = 0; i < group.GetMembersQty(); ++i)
      kvn::SetMemberPlan(group, i, PlanMarked(static_cast<unsigned short>(i + 1)));
  }

  Agent a, b, c, d, e;
  Group group;
};

TEST_F(GroupMembership, AddingAppendsOrInsertsWithAnEmptyPlanSlot) {
  Fill({&a, &b});
  // Index 0 inserts at the front and index 9, past the end, appends at 3. Inserted members start
  // with plan mark 0, while existing plans shift with their members.
  EXPECT_EQ(group.AddMember(&c, 0), 0);
  EXPECT_EQ(group.AddMember(&d, 9), 3);
  EXPECT_EQ(Members(), (std::vector<Agent*>{&c, &a, &b, &d}));
  EXPECT_EQ(PlanMarks(), (std::vector<unsigned short>{0, 1, 2, 0}));
  EXPECT_STREQ(GetLastThought(), "Our group got a new member");
  // An insertion does not move the leader index: whoever is now first leads.
  EXPECT_EQ(group.GetLeaderIndex(), 0);
  EXPECT_EQ(group.GetLeader(), &c);
}

TEST_F(GroupMembership, AnAgentThatCannotJoinIsRefused) {
  Fill({&a, &b, &c});
  struct Case {
    const char* name;
    Agent* agent;
  };
  // The group converts to Agent*, so it can be offered as its own member; null and a duplicate are
  // refused the same way.
  for (const Case& refused :
       {Case{"null", nullptr}, Case{"already a member", &b}, Case{"the group itself", &group}}) {
    SCOPED_TRACE(refused.name);
    EXPECT_EQ(group.AddMember(refused.agent, -1), -1);
    EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
  }
  // After the refusals the fourth place is still free. The fifth agent then meets memberLimit 4.
  EXPECT_EQ(group.AddMember(&d, -1), 3);
  EXPECT_EQ(group.AddMember(&e, -1), -1) << "the group is full";
  EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
  EXPECT_EQ(Members(), (std::vector<Agent*>{&a, &b, &c, &d}));
}

TEST_F(GroupMembership, AddingWithoutMemoryChangesNothing) {
  Fill({&a, &b});
  {
    // One failing allocation inside AddMember makes it report KVN_OUT_OF_MEMORY, which is still
    // readable after the scope closes, and leaves members and plans as they were.
    kvn::test::FailingAllocation failure(1);
    EXPECT_EQ(group.AddMember(&c, 0), -1);
    EXPECT_TRUE(failure.Happened());
  }
  EXPECT_EQ(LastKVErrorCode(), KVN_OUT_OF_MEMORY);
  EXPECT_EQ(Members(), (std::vector<Agent*>{&a, &b}));
  EXPECT_EQ(PlanMarks(), (std::vector<unsigned short>{1, 2}));
}

// Starts from a, b, c, d with plans 1 to 4. Removing index 1 before leader 2 shifts c to index 1,
// and the leader follows it. Removing the leader at 1 lets c move into place 1 and lead. Removing
// the leader at the last place 3 makes the new last member, c, lead.
TEST_F(GroupMembership, RemovingKeepsTheLeaderOrChoosesASuccessor) {
  struct Case {
    const char* name;
    unsigned short leader;
    unsigned short removed;
    Agent* expectedLeader;
    std::vector<unsigned short> expectedPlans;
  };
  const std::vector<Case> cases = {
      {"before the leader", 2, 1, &c, {1, 3, 4}},
      {"after the leader", 1, 3, &b, {1, 2, 3}},
      {"the leader: the next moves into its place", 1, 1, &c, {1, 3, 4}},
      {"the leader from the last place: the new last leads", 3, 3, &c, {1, 2, 3}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Group group;
    group.memberLimit = 4;
    for (Agent* agent : {&a, &b, &c, &d}) group.AddMember(agent, -1);
    for (unsigned short i = 0; i < 4; ++i)
      kvn::SetMemberPlan(group, i, PlanMarked(static_cast<unsigned short>(i + 1)));
    group.SetLeader(test.leader);
    group.RemoveMember(test.removed);
    // A successful removal leaves the error code at 0.
    EXPECT_EQ(LastKVErrorCode(), 0);
    EXPECT_EQ(group.GetMembersQty(), 3);
    EXPECT_EQ(group.GetLeader(), test.expectedLeader);
    std::vector<unsigned short> marks;
    for (unsigned short i = 0; i < 3; ++i) marks.push_back(group.memberPlans[i]->GetID());
    EXPECT_EQ(marks, test.expectedPlans);
  }
}

TEST_F(GroupMembership, RemovingAnUnknownIndexOrFromAnEmptyGroupFails) {
  // Removal from an empty group, or at 2 with two members, fails without change. Removing both
  // members frees the table and leaves no leader.
  group.RemoveMember(0);
  EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
  Fill({&a, &b});
  group.RemoveMember(2);
  EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
  EXPECT_EQ(Members(), (std::vector<Agent*>{&a, &b}));
  group.RemoveMember(0);
  group.RemoveMember(0);
  EXPECT_EQ(group.GetMembersQty(), 0);
  EXPECT_EQ(group.members, nullptr);
  EXPECT_EQ(group.GetLeader(), nullptr);
}

TEST_F(GroupMembership, ReorderingMovesPlansWithTheirMembersAndTheLeaderWithItself) {
  Fill({&a, &b, &c, &d});
  group.SetLeader(1);
  // Each entry gives the old index for that new position: {1, 2, 3, 0} moves a to the end, and
  // leader b keeps leading at its new index.
  int all[] = {1, 2, 3, 0};
  group.SetActionsOrder(all, 0);
  EXPECT_EQ(Members(), (std::vector<Agent*>{&b, &c, &d, &a}));
  EXPECT_EQ(PlanMarks(), (std::vector<unsigned short>{2, 3, 4, 1}));
  EXPECT_EQ(group.GetLeader(), &b);

  int leading[] = {1, 0};
  // A count of 2 reorders only the first two places, so {1, 0} swaps c and b and leaves d and a in
  // place.
  group.SetActionsOrder(leading, 2);
  EXPECT_EQ(Members(), (std::vector<Agent*>{&c, &b, &d, &a}));
  EXPECT_EQ(group.GetLeader(), &b);
}

TEST_F(GroupMembership, AnOrderThatWouldLoseOrDoubleMembersChangesNothing) {
  Fill({&a, &b, &c});
  struct Case {
    const char* name;
    std::vector<int> order;
    int count;
  };
  // Each bad order is rejected before anything moves: a duplicate, an index out of range, a
  // leading part naming a member beyond its length ({2, 0} with count 2), or more entries than
  // members.
  const std::vector<Case> cases = {
      {"a member twice", {0, 0, 1}, 0},
      {"an index past the members", {0, 1, 3}, 0},
      {"a negative index", {-1, 0, 1}, 0},
      {"a leading part naming a later member", {2, 0}, 2},
      {"more entries than members", {0, 1, 2, 3}, 4},
  };
  for (Case test : cases) {
    SCOPED_TRACE(test.name);
    group.SetActionsOrder(test.order.data(), test.count);
    EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
    EXPECT_EQ(Members(), (std::vector<Agent*>{&a, &b, &c}));
  }
  group.SetActionsOrder(nullptr, 0);
  EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);

  int order[] = {2, 1, 0};
  {
    // An allocation failure during a valid reversal reports KVN_OUT_OF_MEMORY and leaves members
    // and plans in their old order.
    kvn::test::FailingAllocation failure(1);
    group.SetActionsOrder(order, 0);
  }
  EXPECT_EQ(LastKVErrorCode(), KVN_OUT_OF_MEMORY);
  EXPECT_EQ(Members(), (std::vector<Agent*>{&a, &b, &c}));
  EXPECT_EQ(PlanMarks(), (std::vector<unsigned short>{1, 2, 3}));
}

TEST_F(GroupMembership, LookupsByIndexAndId) {
  EXPECT_EQ(group.GetLeaderCoreAddress(), nullptr);
  Fill({&a, &b});
  EXPECT_EQ(group.GetMemberCoreAddress(1), b.GetCoreAddress());
  EXPECT_EQ(group.GetMemberCoreAddress(2), nullptr);
  EXPECT_EQ(group.GetLeaderCoreAddress(), a.GetCoreAddress());
  EXPECT_EQ(group.IsGroupMember(b.GetID()), 1);
  EXPECT_EQ(group.IsGroupMember(c.GetID()), 0);
  // SetLeader(2) with two members fails and keeps leader index 0.
  group.SetLeader(2);
  EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
  EXPECT_EQ(group.GetLeaderIndex(), 0);
  group.groupKind = kLeaderless;
  EXPECT_EQ(group.GetLeader(), nullptr);
  EXPECT_EQ(group.GetLeaderCoreAddress(), nullptr);
}

TEST_F(GroupMembership, DismantlingFreesPlansAndTablesButLeavesTheAgents) {
  Fill({&a, &b});
  group.SetGoal(Goal{9, 5, 0});
  group.SetActivityMode(2);
  group.SetLeader(1);
  // Dismantle frees both tables and resets the mode and leader index. Because members held plans,
  // the group goal is cleared too, while the agents survive.
  group.Dismantle();
  EXPECT_EQ(group.ActivityMode(), 0);
  EXPECT_EQ(group.GetMembersQty(), 0);
  EXPECT_EQ(group.GetLeaderIndex(), 0);
  EXPECT_EQ(group.members, nullptr);
  EXPECT_EQ(group.memberPlans, nullptr);
  EXPECT_EQ(group.GetGoal().id, 0) << "handed-out plans end the group plan too";
  EXPECT_FALSE(a.IsDead());
}

TEST_F(GroupMembership, AGroupStillGatheringKeepsItsPlanWhenDismantled) {
  ASSERT_EQ(group.AddMember(&a, -1), 0);
  group.SetGoal(Goal{9, 5, 0});
  // With no member plans handed out, Dismantle keeps the group goal, id 9.
  group.Dismantle();
  EXPECT_EQ(group.GetGoal().id, 9);
  EXPECT_EQ(group.GetMembersQty(), 0);
}

TEST_F(GroupMembership, DisposingEndsEveryPlan) {
  Fill({&a, &b});
  group.SetGoal(Goal{9, 5, 0});
  // DisposeStrategies ends the group plan and every member plan but keeps the members.
  group.DisposeStrategies();
  EXPECT_EQ(group.GetGoal().id, 0);
  EXPECT_EQ(PlanMarks(), (std::vector<unsigned short>{0, 0}));
  EXPECT_EQ(group.GetMembersQty(), 2);
}

TEST(Group, DestroyingAGroupWithPlansFreesThem) {
  Agent a;
  auto* group = new Group();
  ASSERT_EQ(group->AddMember(&a, -1), 0);
  kvn::SetMemberPlan(*group, 0, PlanMarked(1));
  // Deleting a group that still holds a member plan frees that plan, not the member.
  delete group;
  EXPECT_FALSE(a.IsDead());
}

TEST(Group, StartsInactiveWithRoomForOne) {
  Group group;
  EXPECT_EQ(group.groupKind, 0);
  EXPECT_EQ(group.actionsMode, 0);
  EXPECT_EQ(group.memberLimit, 1);
  EXPECT_EQ(group.ActivityMode(), 0);
  EXPECT_EQ(group.GetMembersQty(), 0);
  EXPECT_EQ(group.GetMemberCriterion(), 0);
  EXPECT_EQ(group.newMemberCheck, nullptr);
}

} // namespace
