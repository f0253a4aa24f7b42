/*
 * Implements the GroupTest fixture. Host callbacks answer from scripts, and a definition set of
 * goals, actions and strategies is loaded through tables. Helpers build active groups and give
 * members plans aimed at the victim. TearDown deletes the groups before ending the agents,
 * restores the settings saved in SetUp, clears the member check, history, dynamic population and
 * slots, and then runs the base teardown.
 */
#include "group_fixture.h"

#include "agents/working_slots.h"
#include "events/history.h"
#include "social/group_member_table.h"

namespace kvn::test {
namespace {

int Answer(const std::vector<int>& answers, int& calls) {
  // Each call is counted even after the script runs out, and answers 1 from then on.
  const auto call = static_cast<std::size_t>(calls++);
  return call < answers.size() ? answers[call] : 1;
}

db::GoalRecord Goal(unsigned char id, unsigned char importance) {
  db::GoalRecord r = UnboundGoal(id, importance);
  for (short* user : {&r.LUSER1, &r.HUSER1, &r.LUSER2, &r.HUSER2, &r.LUSER3, &r.HUSER3})
    *user = -32766;
  return r;
}

db::ActionRecord Deed(unsigned short id, const std::string& verb, short wickedness = 0) {
  db::ActionRecord r = MakeAction(id, verb);
  // Wickedness defaults to 0, so only knock down is wicked.
  r.WICKEDNESS = wickedness;
  return r;
}

} // namespace

int HostAct(void* host) {
  if (!host) return 1;
  auto& h = *static_cast<Host*>(host);
  // breakUp is cleared first, so only the first action call dismantles the group. That call still
  // takes its scripted answer.
  if (Group* group = h.breakUp) {
    h.breakUp = nullptr;
    group->Dismantle();
  }
  return Answer(h.actAnswers, h.actCalls);
}

int HostCheck(void* host) {
  if (!host) return 1;
  auto& h = *static_cast<Host*>(host);
  return Answer(h.checkAnswers, h.checkCalls);
}

// TearDown copies this back, so a test that changes Settings() leaves no trace for the next one.
void GroupTest::SetUp() { savedSettings_ = Settings(); }

void GroupTest::TearDown() {
  // Groups are deleted before the agents are ended.
  for (Group* group : groups) delete group;
  Settings() = savedSettings_;
  SetDefaultMemberCheckFn(nullptr);
  History().Clear();
  FreeDynamicTACAssumptionPopulation();
  Slots().Clear();
  for (Agent* agent : population) agent->End();
  DefinitionsTest::TearDown();
}

DefinitionSet GroupTest::Definitions() {
  // Goals with this criterion admit wickedness 50 to 100, and the nobody goal admits only 100.
  db::GoalRecord wicked = Goal(kWicked, 0);
  wicked.LWICKEDNESS = 50;
  wicked.HWICKEDNESS = 100;
  db::GoalRecord nobody = Goal(kNobody, 0);
  nobody.LWICKEDNESS = 100;
  nobody.HWICKEDNESS = 100;
  DefinitionSet set;
  // Robbery has importance 5 and hazing 6.
  set.goals = {Goal(kAnyone, 0), wicked, nobody, Goal(kRobbery, 5), Goal(kHazing, 6)};
  // The "<initiator>" entry stands in for squad steps, which name strategies.
  set.actions = {Deed(0, "<initiator>"), Deed(kKnockDown, "knock down", 20), Deed(kTaunt, "taunt"),
                 Deed(kShove, "shove"), Deed(kKick, "kick")};
  set.strategies = {
      MakeStrategy(
          kGang, "Gang", kRobbery, 5,
          {Step(kMugging, kAnyone, 2), Step(kMugging, kAnyone, 2), Step(kMugging, kAnyone, 2)}),
      MakeStrategy(kCrew, "Crew", kHazing, 6, {Step(kTaunting, kWicked), Step(kShoving, kAnyone)}),
      MakeStrategy(kMugging, "Mugging", kRobbery, 5, {Step(kKnockDown)}),
      MakeStrategy(kTaunting, "Taunting", kRobbery, 5, {Step(kTaunt), Step(kTaunt)}),
      MakeStrategy(kShoving, "Shoving", kRobbery, 5, {Step(kShove)}),
      MakeStrategy(kHopeless, "Hopeless", kRobbery, 5, {Step(kKick, kNobody)}),
  };
  return set;
}

// HostAct is the action function passed to Load, and loading must report 1.
void GroupTest::Load(const DefinitionSet& set) { ASSERT_EQ(set.Load(HostAct), 1); }

Group* GroupTest::MakeActiveGroup(unsigned char actionsMode, const std::vector<Agent*>& members) {
  auto* group = new Group();
  groups.push_back(group);
  // The limit equals the member count, so the group is full.
  group->memberLimit = static_cast<unsigned short>(members.size());
  group->SetActivityMode(2);
  group->actionsMode = actionsMode;
  // Each member must get an index of 0 or more.
  for (Agent* member : members) EXPECT_GE(group->AddMember(member, -1), 0);
  // The group's objective is set only after every member has joined.
  group->SetObjective(victim.GetCoreAddress());
  return group;
}

void GroupTest::GiveMemberPlan(Group& group, unsigned short member, unsigned short strategyId) {
  // The plan is created, aimed at the victim and only then handed to the member.
  Strategy* plan = CreateStrategy(nullptr, strategyId);
  ASSERT_NE(plan, nullptr);
  plan->SetObjective(victim.GetCoreAddress());
  SetMemberPlan(group, member, plan);
}

} // namespace kvn::test
