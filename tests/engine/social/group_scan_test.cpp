/*
 * Tests Group::Scan, through which an active all-or-nothing group meets another being and may ask
 * it to join, pick a plan against it, or do nothing. SetUp gives the group c as its only member,
 * room for three and HostCheck as its candidate check. It also makes b the wicked being, with
 * wickedness 80.
 */
#include <gtest/gtest.h>

#include <string>

#include "group_fixture.h"
#include "kvn.h"

namespace kvn::test {
namespace {

constexpr unsigned char kFounded = 3;
constexpr char kNothingDone[] =
    "We feel indifferent towards this person. Nothing we could or wanted to do with that. ";

class GroupScan : public GroupTest {
protected:
  void SetUp() override {
    GroupTest::SetUp();
    Load(Definitions());
    b.GetCoreAddress()->wickedness = 80;
    group = MakeActiveGroup(KVN_ALL_OR_NOTHING, {&c});
    group->memberLimit = 3;
    group->SetNewMemberChkFn(HostCheck);
  }
  int Scan(Agent& other) { return group->Scan(&other, nullptr, 0, 0, &host); }

  Group* group = nullptr;
};

TEST_F(GroupScan, BeingsMeetingTheMemberCriterionAreAskedToJoin) {
  group->SetMemberCriterion(kWicked);
  EXPECT_EQ(group->GetMemberCriterion(), kWicked);
  host.checkAnswers = {0};
  EXPECT_EQ(Scan(b), 1) << "refused, yet the scan did something";
  EXPECT_EQ(group->GetMembersQty(), 1);
  // The second scan asks b again, now without a refusal, so b joins after two checks in all.
  EXPECT_EQ(Scan(b), 1);
  EXPECT_EQ(group->GetMember(1), &b);
  EXPECT_EQ(host.checkCalls, 2);
}

TEST_F(GroupScan, AGroupAdoptsAPlanForAGoalTheOtherMeets) {
  ASSERT_EQ(group->AddMember(&b, -1), 1);
  EXPECT_EQ(Scan(victim), 1);
  EXPECT_EQ(group->id, kCrew);
  EXPECT_EQ(Thought(), "We'll try Crew on this person. ");
}

TEST_F(GroupScan, NothingToDoLeavesNoFirstImpression) {
  ASSERT_EQ(group->AddMember(&b, -1), 1);
  group->groupKind = kFounded;
  EXPECT_EQ(Scan(victim), 0) << "a founded group follows its founding plan only";
  EXPECT_EQ(Thought(), kNothingDone);
  // The attitude stays at -127 when nothing was done.
  EXPECT_EQ(group->AttitudeTo(victim.GetID()), -127);
  EXPECT_EQ(group->Scan(nullptr, nullptr, 0, 0, &host), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

} // namespace
} // namespace kvn::test
