// The full state of a group: a gang in the middle of gathering, and one whose
// members follow plans of their own, come back whole into a new group, so
// that they play on as the saved one would have.
#include <gtest/gtest.h>

#include <vector>

#include "group_fixture.h"
#include "kvn.h"

namespace kvn::test {
namespace {

using Bytes = std::vector<unsigned char>;

class GroupState : public GroupTest {
protected:
  void SetUp() override {
    GroupTest::SetUp();
    Load(Definitions());
    SetDefaultMemberCheckFn(HostCheck);
  }

  Bytes Save(Group& group) {
    Bytes state(GetGroupStateSize(&group));
    EXPECT_EQ(
        FillGroupStateBuffer(&group, state.data(), state.size(), population, 5, nullptr, nullptr),
        state.size());
    return state;
  }
  Group& Restored(const Bytes& state, unsigned short count = 5) {
    auto* group = new Group();
    groups.push_back(group);
    const Bytes exact(state);
    restoreResult =
        RestoreGroupState(group, exact.data(), exact.size(), population, count, nullptr, nullptr);
    return *group;
  }

  int restoreResult = -1;
};

TEST_F(GroupState, AGatheringGangPlaysOnAsTheSavedOne) {
  Group* gang = CreateGroup(&founder, kGang, victim.GetCoreAddress(), nullptr);
  ASSERT_NE(gang, nullptr);
  groups.push_back(gang);
  ASSERT_EQ(Run(*gang), 0);
  gang->failureCount = 1;
  const Bytes state = Save(*gang);

  Group& copy = Restored(state);
  ASSERT_EQ(restoreResult, 1);
  EXPECT_EQ(Save(copy), state);
  EXPECT_EQ(copy.GetID(), gang->GetID());
  EXPECT_EQ(copy.GetLeader(), &founder);
  EXPECT_EQ(copy.GetMembersQty(), 2);
  EXPECT_EQ(copy.GetMember(1), &b);
  EXPECT_EQ(copy.newMemberCheck, HostCheck);
  EXPECT_EQ(copy.failureCount, 1);

  // The copy enrols the next member as the gang itself would have.
  EXPECT_EQ(Run(copy), 0);
  EXPECT_EQ(copy.GetMember(2), &c);
  EXPECT_EQ(copy.ActivityMode(), KVN_GROUP_EXECUTING);
  EXPECT_EQ(copy.id, kMugging);
}

TEST_F(GroupState, MembersKeepTheirOwnPlans) {
  Group* group = MakeActiveGroup(KVN_IN_TURN, {&b, &c});
  GiveMemberPlan(*group, 0, kTaunting);
  group->memberPlans[0]->SkipNextAction(0);
  GiveMemberPlan(*group, 1, kShoving);
  group->SetNewMemberChkFn(nullptr);
  const Bytes state = Save(*group);

  Group& copy = Restored(state);
  ASSERT_EQ(restoreResult, 1);
  EXPECT_EQ(Save(copy), state);
  ASSERT_NE(copy.memberPlans[0], nullptr);
  EXPECT_EQ(copy.memberPlans[0]->id, kTaunting);
  EXPECT_EQ(copy.memberPlans[0]->GetNextActionOrder(), 2);
  EXPECT_EQ(copy.memberPlans[1]->GetObjective(), victim.GetCoreAddress());
  EXPECT_EQ(copy.newMemberCheck, nullptr);
}

// A group without one of its members is not the group that was saved: a
// population that lacks one, or bytes cut short, leave the group as it was.
TEST_F(GroupState, AStateItCannotTakeWholeLeavesTheGroupAlone) {
  Group* group = MakeActiveGroup(KVN_IN_TURN, {&b, &d});
  const Bytes state = Save(*group);
  Group& target = Restored(Save(*MakeActiveGroup(KVN_COMMON_EFFORT, {&c})));
  ASSERT_EQ(restoreResult, 1);
  const Bytes before = Save(target);

  const Bytes exact(state);
  EXPECT_EQ(RestoreGroupState(&target, exact.data(), exact.size(), population, 3, nullptr, nullptr),
            0)
      << "d is the fourth being";
  EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
  for (std::size_t length : {std::size_t{0}, std::size_t{5}, state.size() / 2, state.size() - 1}) {
    const Bytes cut(state.begin(), state.begin() + static_cast<long>(length));
    EXPECT_EQ(RestoreGroupState(&target, cut.data(), cut.size(), population, 5, nullptr, nullptr),
              0);
  }
  EXPECT_EQ(Save(target), before);
  EXPECT_EQ(target.GetMember(0), &c);
}

} // namespace
} // namespace kvn::test
