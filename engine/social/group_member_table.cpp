/*
 * Keeps a group's member table and plan table in step, so that slot i of each always belongs to
 * the same member. Insertion and reordering build fresh arrays and swap them in only after both
 * allocations succeed, while removal shifts the slots in place. Plans held in the table are
 * released through DiscardPlan.
 */
#include "social/group_member_table.h"

#include <new>

#include "agents/plan_adoption.h"

namespace kvn {

bool InsertMemberSlot(Group& group, Agent* agent, unsigned short position) {
  const unsigned short count = group.memberCount;
  if (position > count) position = count;
  // Both new arrays are one slot longer and must both exist before the old ones are touched, so a
  // failed allocation leaves the group as it was.
  Agent** members = new (std::nothrow) Agent*[count + 1];
  Strategy** plans = new (std::nothrow) Strategy*[count + 1];
  if (!members || !plans) {
    delete[] members;
    delete[] plans;
    return false;
  }
  // from walks the old slots and to walks the new ones; at to == position the agent goes in and
  // from stands still. With count 2 and position 1, the new order is old 0, agent, old 1.
  for (unsigned short from = 0, to = 0; to <= count; ++to) {
    if (to == position) {
      members[to] = agent;
      plans[to] = nullptr;
      continue;
    }
    members[to] = group.members[from];
    plans[to] = group.memberPlans[from];
    ++from;
  }
  delete[] group.members;
  delete[] group.memberPlans;
  group.members = members;
  group.memberPlans = plans;
  group.memberCount = static_cast<unsigned short>(count + 1);
  return true;
}

// Shrinking in place needs no memory, so a removal cannot fail; the tables
// go only with the last member.
void RemoveMemberSlot(Group& group, unsigned short index) {
  DiscardPlan(group.memberPlans[index]);
  // Only the removed slot's plan is discarded; the slots after it each move down one.
  for (unsigned short i = index; i + 1 < group.memberCount; ++i) {
    group.members[i] = group.members[i + 1];
    group.memberPlans[i] = group.memberPlans[i + 1];
  }
  group.memberCount = static_cast<unsigned short>(group.memberCount - 1);
  if (group.memberCount == 0) FreeMemberTables(group);
}

bool PermuteMemberSlots(Group& group, const int* order, unsigned short count) {
  Agent** members = new (std::nothrow) Agent*[group.memberCount];
  Strategy** plans = new (std::nothrow) Strategy*[group.memberCount];
  if (!members || !plans) {
    delete[] members;
    delete[] plans;
    return false;
  }
  for (unsigned short i = 0; i < group.memberCount; ++i) {
    // Slots at or past count keep what they held.
    const int from = i < count ? order[i] : i;
    members[i] = group.members[from];
    plans[i] = group.memberPlans[from];
  }
  delete[] group.members;
  delete[] group.memberPlans;
  group.members = members;
  group.memberPlans = plans;
  // The leader's new index is the i whose order[i] was the old leader index; a leader at or past
  // count keeps its index.
  for (unsigned short i = 0; i < count; ++i) {
    if (order[i] == group.leaderIndex) {
      group.leaderIndex = i;
      break;
    }
  }
  return true;
}

void SetMemberPlan(Group& group, unsigned short index, Strategy* plan) {
  // Passing the plan the slot already holds keeps it instead of discarding it.
  if (group.memberPlans[index] != plan) DiscardPlan(group.memberPlans[index]);
  group.memberPlans[index] = plan;
}

bool HasMemberPlans(const Group& group) {
  for (unsigned short i = 0; group.memberPlans && i < group.memberCount; ++i)
    if (group.memberPlans[i]) return true;
  return false;
}

void FreeMemberPlans(Group& group) {
  for (unsigned short i = 0; group.memberPlans && i < group.memberCount; ++i) {
    DiscardPlan(group.memberPlans[i]);
    group.memberPlans[i] = nullptr;
  }
}

void FreeMemberTables(Group& group) {
  FreeMemberPlans(group);
  delete[] group.members;
  delete[] group.memberPlans;
  group.members = nullptr;
  group.memberPlans = nullptr;
}

} // namespace kvn
