// A group in the full-state forms: its agent part, then the tag "KVGS" and
// version; groupKind, actionsMode (1 byte each), memberLimit, leaderIndex
// (2 each), activityMode (1), memberCriterion (2), whether it asks a member
// check (1), the number of members (2), and for each member its population
// place (2), whether it holds a plan (1) and that plan.
#include <memory>
#include <new>

#include "actions/plan_state.h"
#include "agents/agent_state.h"
#include "social/group_enrolment.h"
#include "social/group_member_table.h"

namespace kvn {
namespace {

constexpr char kGroupStateTag[] = "KVGS";
// A member's place and whether it holds a plan.
constexpr std::size_t kMemberFixedSize = 3;

// Holds everything read from a buffer until the whole read succeeds, so a failed restore leaves
// the group untouched. It owns the read arrays and plans until CommitGroupState takes them.
struct GroupState {
  AgentState agent;
  unsigned char groupKind = 0;
  unsigned char actionsMode = 0;
  unsigned short memberLimit = 0;
  unsigned short leaderIndex = 0;
  unsigned char activityMode = 0;
  unsigned short memberCriterion = 0;
  bool asksMemberCheck = false;
  std::unique_ptr<Agent*[]> members;
  std::unique_ptr<Strategy*[]> memberPlans;
  unsigned short memberCount = 0;

  GroupState() = default;
  GroupState(const GroupState&) = delete;
  GroupState& operator=(const GroupState&) = delete;
  ~GroupState() {
    // memberCount is nonzero only while this state owns the plans, so the destructor discards
    // exactly those.
    for (unsigned short i = 0; memberPlans && i < memberCount; ++i) PlanDeleter{}(memberPlans[i]);
  }
};

void WriteGroupState(StateWriter& out, Group& group, PopulationPlaces& places) {
  WriteAgentState(out, group, places);
  out.Tag(kGroupStateTag);
  out.U8(group.groupKind);
  out.U8(group.actionsMode);
  out.U16(group.memberLimit);
  out.U16(group.leaderIndex);
  out.U8(group.activityMode);
  out.U16(group.memberCriterion);
  // Only whether a check is set is saved; restoring sets the default check, whatever check the
  // group had.
  out.U8(group.newMemberCheck ? 1 : 0);
  out.U16(group.memberCount);
  for (unsigned short i = 0; i < group.memberCount; ++i) {
    out.U16(places.PlaceOf(group.members[i] ? group.members[i]->GetCoreAddress() : nullptr));
    Strategy* plan = group.memberPlans ? group.memberPlans[i] : nullptr;
    out.U8(plan ? 1 : 0);
    if (plan) WritePlanState(out, *plan, places);
  }
}

// Every member must be an agent of the population: a group without one of
// its members is not the group that was saved.
bool ReadGroupState(StateReader& in, const PopulationPlaces& places, GroupState& state) {
  if (!ReadAgentState(in, places, state.agent) || !ReadStateTag(in, kGroupStateTag)) return false;
  state.groupKind = in.U8();
  state.actionsMode = in.U8();
  state.memberLimit = in.U16();
  state.leaderIndex = in.U16();
  state.activityMode = in.U8();
  state.memberCriterion = in.U16();
  state.asksMemberCheck = in.U8() != 0;
  const unsigned short count = in.U16();
  // The fixed three bytes per member are checked before anything is allocated, so a bad count
  // cannot ask for arrays the data could not fill.
  if (!in.Holds(count, kMemberFixedSize)) return false;
  // With no members the arrays stay null and memberCount stays 0, so the committed group has null
  // tables.
  if (count == 0) return true;
  // The () sets every slot to null, so plans not yet read are null when the destructor runs.
  state.members.reset(new (std::nothrow) Agent*[count]());
  state.memberPlans.reset(new (std::nothrow) Strategy*[count]());
  if (!state.members || !state.memberPlans) return false;
  // Set before the loop, so a read that fails midway still lets the destructor discard the plans
  // read so far.
  state.memberCount = count;
  for (unsigned short i = 0; i < count; ++i) {
    state.members[i] = places.AgentAt(in.U16());
    // A place naming no agent fails the reader, and the Ok check below ends the read.
    if (!state.members[i]) in.Fail();
    const std::uint8_t hasPlan = in.U8();
    // The plan flag must be 0 or 1.
    if (hasPlan > 1) in.Fail();
    if (!in.Ok()) return false;
    if (!hasPlan) continue;
    state.memberPlans[i] = ReadPlanState(in, places).release();
    if (!state.memberPlans[i]) return false;
  }
  return true;
}

void CommitGroupState(Group& group, GroupState& state) {
  // The group's old tables and plans go before the read ones take their place.
  FreeMemberTables(group);
  CommitAgentState(group, state.agent);
  group.groupKind = state.groupKind;
  group.actionsMode = state.actionsMode;
  group.memberLimit = state.memberLimit;
  group.leaderIndex = state.leaderIndex;
  group.activityMode = state.activityMode;
  group.memberCriterion = state.memberCriterion;
  group.newMemberCheck = state.asksMemberCheck ? DefaultMemberCheck() : nullptr;
  group.memberCount = state.memberCount;
  // The group now owns the arrays; zeroing memberCount keeps the state's destructor from
  // discarding plans the group holds.
  group.members = state.members.release();
  group.memberPlans = state.memberPlans.release();
  state.memberCount = 0;
}

} // namespace
} // namespace kvn

std::size_t GetGroupStateSize(Group* group) {
  if (!group) return 0;
  kvn::StateWriter counter;
  // Sizing writes into a counter with an empty population, because only the byte count is used.
  kvn::PopulationPlaces nowhere(nullptr, 0, nullptr, nullptr);
  kvn::WriteGroupState(counter, *group, nowhere);
  return counter.Size();
}

std::size_t FillGroupStateBuffer(Group* group, unsigned char* buffer, std::size_t capacity,
                                 Agent** population, unsigned short count, ItemScores*** items,
                                 unsigned short* itemCounts) {
  kvn::PopulationPlaces places(population, count, items, itemCounts);
  return kvn::FillState(group, buffer, capacity, GetGroupStateSize(group),
                        [&](kvn::StateWriter& out) { kvn::WriteGroupState(out, *group, places); });
}

int RestoreGroupState(Group* group, const unsigned char* state, std::size_t length,
                      Agent** population, unsigned short count, ItemScores*** items,
                      unsigned short* itemCounts) {
  const kvn::PopulationPlaces places(population, count, items, itemCounts);
  // read lives outside both lambdas so that the commit lambda receives what the read lambda
  // filled.
  kvn::GroupState read;
  return kvn::RestoreState(
      group, state, length,
      [&](kvn::StateReader& in) { return kvn::ReadGroupState(in, places, read); },
      [&] { kvn::CommitGroupState(*group, read); });
}
