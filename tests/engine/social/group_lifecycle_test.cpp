/*
 * Drives groups through their whole life with the shared GroupTest fixture: founding by
 * CreateGroup, gathering members one Run at a time, acting, and ending. Each test reads the
 * outcome from several places: the group's fields, the host's counters and answers, the last
 * thought, History and the decision observer. Because each Run moves the group only one step on,
 * the number and order of Run calls is part of every check. The Run results expected here are 0,
 * 1, 2 and 19, and each test pins which situation yields which.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "events/history.h"
#include "events/personal_log.h"
#include "foundation/settings.h"
#include "group_fixture.h"
#include "kvn.h"

namespace kvn::test {
namespace {

// The groupKind that CreateGroup gives a group founded from a known strategy; an unknown strategy
// leaves 0.
constexpr unsigned char kFounded = 3;
// The groupKind under which a group keeps acting after its first member dies, unlike kind 0.
constexpr unsigned char kLeaderless = 2;

class GroupLifecycle : public GroupTest {
protected:
  // Definitions are loaded before any group is made. HostCheck is set as the default candidate
  // check so that CreateGroup copies it into newMemberCheck.
  void SetUp() override {
    GroupTest::SetUp();
    Load(Definitions());
    SetDefaultMemberCheckFn(HostCheck);
  }
  // Founds a kGang group led by founder against victim and adds it to the fixture's groups list;
  // on a null result nothing is added.
  Group* Found() {
    Group* group = CreateGroup(&founder, kGang, victim.GetCoreAddress(), nullptr);
    if (group) groups.push_back(group);
    return group;
  }
};

TEST_F(GroupLifecycle, AGangGathersActsAsOneAndBreaksUpWhenItsLeaderDies) {
  Group* gang = Found();
  ASSERT_NE(gang, nullptr);
  EXPECT_EQ(gang->groupKind, kFounded);
  EXPECT_EQ(gang->actionsMode, KVN_COMMON_EFFORT) << "three identical steps";
  EXPECT_EQ(gang->memberLimit, 3);
  EXPECT_EQ(gang->GetNextActionOrder(), 2) << "the founder fills the first step";
  EXPECT_EQ(gang->ActivityMode(), 1);
  EXPECT_EQ(gang->newMemberCheck, HostCheck);
  EXPECT_EQ(gang->GetLeader(), &founder);
  EXPECT_EQ(gang->GetCoreAddress()->dead, 0);

  // Each Run while gathering enrols at most one candidate, b then c, and HostCheck is asked once
  // for each.
  EXPECT_EQ(Run(*gang), 0);
  EXPECT_EQ(gang->GetMember(1), &b);
  EXPECT_EQ(Thought(), "Our group got a new member");
  EXPECT_EQ(Run(*gang), 0);
  EXPECT_EQ(gang->GetMember(2), &c);
  EXPECT_EQ(host.checkCalls, 2);
  // When the third member joins, memberLimit 3 is reached and the activity mode moves from 1 to 2.
  EXPECT_EQ(gang->ActivityMode(), 2);
  EXPECT_EQ(Thought(), "At last we can use our plan...");
  EXPECT_EQ(gang->GetID(), gang->GetCoreAddress()->id);
  EXPECT_EQ(gang->id, kMugging) << "the strategy its steps name";

  EXPECT_EQ(gang->AddMember(&d, -1), -1) << "a fourth member does not fit";
  EXPECT_EQ(LastKVErrorCode(), -1);

  gang->GetCoreAddress()->wickedness = 40;
  // The common-effort step runs once through HostAct for the whole group. The victim records the
  // group itself, not a member, as its initiator.
  EXPECT_EQ(Run(*gang), 0);
  EXPECT_EQ(host.actCalls, 1);
  EXPECT_EQ(victim.GetCoreAddress()->lastReceivedActionId, kKnockDown);
  EXPECT_EQ(victim.GetCoreAddress()->lastInitiator, gang->GetCoreAddress());
  // The deed's actual wickedness, 10, is milder than the group's, yet it pulls.
  EXPECT_EQ(gang->GetCoreAddress()->wickedness, 34);
  EXPECT_EQ(Run(*gang), 2) << "the plan is done";

  // After the leader dies, the next Run returns 2 and dismantles the group: mode 0 and no members,
  // while the other members stay alive.
  founder.Die();
  EXPECT_EQ(Run(*gang), 2);
  EXPECT_EQ(gang->ActivityMode(), 0);
  EXPECT_EQ(gang->GetMembersQty(), 0);
  EXPECT_FALSE(b.IsDead());
}

// Founding, each candidate asked, and completion, as a decision observer hears of them.
TEST_F(GroupLifecycle, TheObserverHearsOfTheFoundingEachAnswerAndTheCompletion) {
  // The lambda gets the vector back through the void* context and keeps only the founding, asking,
  // completion and plan-adoption kinds.
  std::vector<KvnDecisionEvent> events;
  SetDecisionObserver(
      [](const KvnDecisionEvent* event, void* seen) {
        const int kind = event->kind;
        if (kind == KVN_DECISION_GROUP_FOUNDED || kind == KVN_DECISION_MEMBER_ASKED ||
            kind == KVN_DECISION_GROUP_COMPLETE || kind == KVN_DECISION_PLAN_ADOPTED)
          static_cast<std::vector<KvnDecisionEvent>*>(seen)->push_back(*event);
      },
      &events);
  // Only the first check is given an answer, 0. So b is refused, and c and d after it are
  // enlisted.
  host.checkAnswers = {0};
  Group* gang = Found();
  ASSERT_NE(gang, nullptr);
  Run(*gang);
  Run(*gang);
  Run(*gang);
  // Detaching the observer here stops later decisions from reaching the vector while it is
  // checked.
  SetDecisionObserver(nullptr, nullptr);

  struct Expected {
    int kind;
    unsigned short other;
    int reason;
  } expected[] = {
      {KVN_DECISION_GROUP_FOUNDED, founder.GetID(), 0},
      {KVN_DECISION_PLAN_ADOPTED, victim.GetID(), 0},
      {KVN_DECISION_MEMBER_ASKED, b.GetID(), KVN_MEMBER_REFUSED},
      {KVN_DECISION_MEMBER_ASKED, c.GetID(), KVN_MEMBER_ENLISTED},
      {KVN_DECISION_MEMBER_ASKED, d.GetID(), KVN_MEMBER_ENLISTED},
      // Complete, acting as one, the gang takes up the strategy its steps name.
      {KVN_DECISION_PLAN_ADOPTED, victim.GetID(), 0},
      {KVN_DECISION_GROUP_COMPLETE, victim.GetID(), 0},
  };
  // Every event names the gang as agent; other is the candidate for asks, and the victim for plan
  // and completion events.
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, expected[i].kind) << "event " << i;
    EXPECT_EQ(events[i].agent, gang->GetID()) << "event " << i;
    EXPECT_EQ(events[i].other, expected[i].other) << "event " << i;
    EXPECT_EQ(events[i].reason, expected[i].reason) << "event " << i;
  }
  // The founding event carries the founding strategy, with the victim's id as value. The second
  // adoption and the completion both carry kMugging.
  EXPECT_EQ(events[0].strategy, kGang);
  EXPECT_EQ(events[0].value, victim.GetID());
  EXPECT_EQ(events[5].strategy, kMugging);
  EXPECT_EQ(events[6].strategy, kMugging);
}

// A refusal returns 1 and leaves the founder alone. It registers a failed-action event under the
// gang, kMugging and b, so the next Run skips b and asks c.
TEST_F(GroupLifecycle, ARefusedCandidateIsRememberedAndPassedOver) {
  Group* gang = Found();
  ASSERT_NE(gang, nullptr);
  host.checkAnswers = {0};
  EXPECT_EQ(Run(*gang), 1);
  EXPECT_EQ(gang->GetMembersQty(), 1);
  EXPECT_EQ(
      History().IsEventRegistered(gang->GetID(), kMugging, b.GetID(), 0, KVN_EVENT_FAILED_ACTION),
      1);
  EXPECT_EQ(Run(*gang), 0);
  EXPECT_EQ(gang->GetMember(1), &c) << "b is not asked about again";
  EXPECT_EQ(host.checkCalls, 2);
}

TEST_F(GroupLifecycle, WithoutHistoryARefusalIsNotRemembered) {
  // With historyUse 0 the refusal still returns 1, but no initiator log is made for the gang.
  Settings().historyUse = 0;
  Group* gang = Found();
  ASSERT_NE(gang, nullptr);
  host.checkAnswers = {0};
  EXPECT_EQ(Run(*gang), 1);
  EXPECT_EQ(History().GetInitiatorLog(gang->GetID()), nullptr);
}

TEST_F(GroupLifecycle, WithoutACheckCandidatesJoinUnasked) {
  // With no check function, two Runs fill all three places and HostCheck is never called.
  SetDefaultMemberCheckFn(nullptr);
  Group* gang = Found();
  ASSERT_NE(gang, nullptr);
  EXPECT_EQ(Run(*gang), 0);
  EXPECT_EQ(Run(*gang), 0);
  EXPECT_EQ(gang->GetMembersQty(), 3);
  EXPECT_EQ(host.checkCalls, 0);
}

TEST_F(GroupLifecycle, AGroupOfUnlikeStepsIsCompleteOnceFullAndHandsOutParts) {
  // kCrew has unlike steps (actionsMode 0) and two places, and the founder fills the first step.
  Group* crew = CreateGroup(&founder, kCrew, victim.GetCoreAddress(), nullptr);
  ASSERT_NE(crew, nullptr);
  groups.push_back(crew);
  EXPECT_EQ(crew->actionsMode, 0);
  EXPECT_EQ(crew->memberLimit, 2);
  EXPECT_EQ(crew->GetNextActionOrder(), 1);
  // Wickedness 80 makes b the one member meeting the wicked step. On completion b is moved first
  // with kTaunting, while the founder, second with kShoving, stays leader.
  b.GetCoreAddress()->wickedness = 80;

  EXPECT_EQ(Run(*crew), 0) << "the wicked recruit fills the group, a step still left";
  EXPECT_EQ(crew->ActivityMode(), 2);
  EXPECT_EQ(crew->GetMember(0), &b) << "the wicked member takes the taunting";
  EXPECT_EQ(crew->memberPlans[0]->GetID(), kTaunting);
  EXPECT_EQ(crew->GetMember(1), &founder);
  EXPECT_EQ(crew->memberPlans[1]->GetID(), kShoving);
  EXPECT_EQ(crew->GetLeader(), &founder);
}

TEST_F(GroupLifecycle, AnUnknownFoundingStrategyLeavesAGroupWithNothingToGather) {
  // An unknown strategy id still yields a group with kind 0 and mode 1, whose first Run returns 2.
  // A null founder makes CreateGroup fail with error -1.
  Group* group = CreateGroup(&founder, 999, victim.GetCoreAddress(), nullptr);
  ASSERT_NE(group, nullptr);
  groups.push_back(group);
  EXPECT_EQ(group->groupKind, 0);
  EXPECT_EQ(group->ActivityMode(), 1);
  EXPECT_EQ(Run(*group), 2);
  EXPECT_EQ(CreateGroup(nullptr, kGang, nullptr, nullptr), nullptr);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

TEST_F(GroupLifecycle, ActingAsOneTheGroupThinksInThePlural) {
  // maxFailures 1 lets a single failed step decide the outcome.
  Settings().maxFailures = 1;
  struct Case {
    const char* name;
    unsigned char failureGoto;
    unsigned char expected;
    const char* thought;
  };
  const Case cases[] = {
      {"a failure jump", 1, 1, "We can't do it like that. I must act another way... "},
      {"no jump: the plan is given up", 0, 19,
       "We'll never be able to complete this plan. No use to go on... "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case builds a fresh common-effort group of b and c, with a robbery goal and one
    // kKnockDown step run through HostAct.
    Group* group = MakeActiveGroup(KVN_COMMON_EFFORT, {&b, &c});
    group->SetGoal(::Goal{kRobbery, 5, 0});
    Action step;
    step.Init(atUndefined, 0, 0, 0, 0, 0, 0, kKnockDown, -100, 100, HostAct);
    // A failure goto of 1 makes Run return 1 with the plural retry thought; 0 makes it return 19
    // with the plural give-up thought.
    step.SetFailureGoto(test.failureGoto);
    group->AppendAction(&step);
    // The host is reset in each case, so that counters and answers from the previous case do not
    // carry over.
    host = Host{{0}, {}, 0, 0};
    EXPECT_EQ(Run(*group), test.expected);
    EXPECT_EQ(Thought(), test.thought);
  }
}

TEST_F(GroupLifecycle, ActingAsOneNoBystanderJudgesTheGroup) {
  // d holds attitude 50 to the victim, yet after the group acts d's attitude to the group is still
  // -127, the same value an unjudged group shows in the scan tests.
  Settings().soloActionMode = 0;
  d.SetAttitudeTo(victim.GetID(), 50, 2);
  Group* group = MakeActiveGroup(KVN_COMMON_EFFORT, {&b, &c});
  ASSERT_EQ(group->AssignStrategy(kMugging, 65535, 0), 1);
  EXPECT_EQ(Run(*group), 0);
  EXPECT_EQ(d.AttitudeTo(group->GetID()), -127);
}

TEST_F(GroupLifecycle, AHostMayBreakUpTheGroupWhileItActsAsOne) {
  Group* group = MakeActiveGroup(KVN_COMMON_EFFORT, {&b, &c});
  ASSERT_EQ(group->AssignStrategy(kMugging, 65535, 0), 1);
  // The host dismantles the named group during its act. That Run still returns 0, the mode becomes
  // 0, and the following Run returns 2.
  host.breakUp = group;
  EXPECT_EQ(Run(*group), 0);
  EXPECT_EQ(group->ActivityMode(), 0);
  EXPECT_EQ(Run(*group), 2);
}

TEST_F(GroupLifecycle, OnlyALeaderlessGroupOutlivesItsFirstMember) {
  // The group is built by hand, without CreateGroup, once per kind, and its first member dies
  // before Run. Kind 0 ends with 2 and mode 0; the leaderless kind acts with 0 and keeps both
  // members listed.
  for (unsigned char kind : {static_cast<unsigned char>(0), kLeaderless}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Agent first, second;
    auto* group = new Group();
    groups.push_back(group);
    group->groupKind = kind;
    group->memberLimit = 2;
    group->SetActivityMode(2);
    group->actionsMode = KVN_COMMON_EFFORT;
    group->AddMember(&first, -1);
    group->AddMember(&second, -1);
    group->SetObjective(victim.GetCoreAddress());
    ASSERT_EQ(group->AssignStrategy(kMugging, 65535, 0), 1);
    first.Die();
    const unsigned char result = Run(*group);
    if (kind == kLeaderless) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(group->GetMembersQty(), 2);
    } else {
      EXPECT_EQ(result, 2);
      EXPECT_EQ(group->ActivityMode(), 0);
    }
  }
}

} // namespace
} // namespace kvn::test
