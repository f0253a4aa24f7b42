/*
 * Tests how a Group derives its core from its members, a and b, in a gathering group of three
 * places. Meanness and wealth are summed and held within -100 to 100, and the other scores are
 * averaged with truncation toward zero. Intelligence and attitudes come from the leader, or the
 * cleverest member when there is no leader, and the dead flag follows the activity mode.
 */
#include <gtest/gtest.h>

#include "kvn.h"

namespace {

// A group kind under which intelligence comes from the cleverest member and no attitudes are
// copied.
constexpr unsigned char kLeaderless = 2;

struct Scores {
  signed char meanness, wealth, beauty, foreignness, seemedIntelligence, intelligence, courage;
};

void Give(Agent& agent, const Scores& s) {
  _Core& core = *agent.GetCoreAddress();
  core.seemedMeanness = core.meanness = s.meanness;
  core.seemedWealth = core.wealth = s.wealth;
  core.beauty = s.beauty;
  core.foreignness = s.foreignness;
  core.seemedIntelligence = s.seemedIntelligence;
  core.intelligence = s.intelligence;
  core.courage = s.courage;
}

class GroupCore : public ::testing::Test {
protected:
  void SetUp() override {
    group.memberLimit = 3;
    group.SetActivityMode(KVN_GROUP_GATHERING);
    group.GetCoreAddress()->wickedness = 33;
    // Fields in Scores order: meanness, wealth, beauty, foreignness, seemedIntelligence,
    // intelligence, courage.
    Give(a, {60, -70, 15, -15, 21, 40, 40});
    Give(b, {60, -50, 20, -20, 30, 70, 60});
    a.SetAttitudeTo(500, 42, 2);
    b.SetAttitudeTo(600, 17, 2);
  }
  void Enrol() {
    // AddMember returns the new member's index, 0 and then 1.
    ASSERT_EQ(group.AddMember(&a, -1), 0);
    ASSERT_EQ(group.AddMember(&b, -1), 1);
  }

  Agent a, b;
  Group group;
};

TEST_F(GroupCore, StrengthAndWealthAddUpWhileTheRestIsAveraged) {
  Enrol();
  const _Core& core = *group.GetCoreAddress();
  EXPECT_EQ(core.meanness, 100) << "60 + 60, limited";
  EXPECT_EQ(core.seemedMeanness, 100);
  EXPECT_EQ(core.wealth, -100) << "-70 - 50, limited";
  EXPECT_EQ(core.seemedWealth, -100);
  // Courage 40 and 60 average to 50.
  EXPECT_EQ(core.courage, 50);
  EXPECT_EQ(core.beauty, 17) << "35 / 2, truncated";
  EXPECT_EQ(core.foreignness, -17) << "-35 / 2, truncated toward zero";
  // Seemed intelligence 21 and 30 average to 25, truncated. Real intelligence follows the leader
  // instead.
  EXPECT_EQ(core.seemedIntelligence, 25);
  EXPECT_EQ(core.wickedness, 33) << "alignment is not the members' to set";
  EXPECT_EQ(core.dead, 0);
  const _Core original = group.GetOriginalCore();
  EXPECT_EQ(original.meanness, 100);
  EXPECT_EQ(original.courage, 50);
}

TEST_F(GroupCore, TheLeaderLendsItsMindAndAttitudes) {
  Enrol();
  group.SetLeader(1);
  group.CalcCore();
  // b's intelligence of 70 wins over a's 40.
  EXPECT_EQ(group.GetCoreAddress()->intelligence, 70);
  EXPECT_EQ(group.AttitudeTo(600), 17);
  // The leader b has no attitude to 500, and a's 42 is not used.
  EXPECT_EQ(group.AttitudeTo(500), -127);
  EXPECT_NE(group.GetCoreAddress()->attitudes, b.GetCoreAddress()->attitudes) << "a copy";
}

TEST_F(GroupCore, ALeaderlessGroupTakesItsCleverestMindAndNoAttitudes) {
  group.groupKind = kLeaderless;
  Enrol();
  // b is the cleverest at 70, and no attitudes are kept.
  EXPECT_EQ(group.GetCoreAddress()->intelligence, 70);
  EXPECT_EQ(group.GetCoreAddress()->attitudes, nullptr);
}

TEST_F(GroupCore, AnInactiveGroupIsDead) {
  group.SetActivityMode(0);
  Enrol();
  // Mode 0 marks the core dead even with members. Gathering mode plus a recalculation clears it
  // again.
  EXPECT_EQ(group.GetCoreAddress()->dead, 1);
  EXPECT_EQ(group.GetOriginalCore().dead, 1);
  group.SetActivityMode(KVN_GROUP_GATHERING);
  group.CalcCore();
  EXPECT_EQ(group.GetCoreAddress()->dead, 0);
}

TEST_F(GroupCore, AGroupWithoutMembersKeepsItsCore) {
  group.SetActivityMode(0);
  group.GetCoreAddress()->meanness = 12;
  // With no members, CalcCore leaves the core as set, and dead stays 0 even in mode 0.
  group.CalcCore();
  EXPECT_EQ(group.GetCoreAddress()->meanness, 12);
  EXPECT_EQ(group.GetCoreAddress()->dead, 0);
}

} // namespace
