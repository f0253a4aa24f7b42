// The two tables of a group: its members and the plan each member follows.
// Both hold one slot per member, so a member and its plan arrive, move and
// leave together whatever the group does to its order.
#pragma once

#include "kvn.h"

namespace kvn {

// Puts the agent at the position (after the last member when the position is
// past it) with an empty plan slot. False when memory ran out; the group is
// then unchanged.
bool InsertMemberSlot(Group& group, Agent* agent, unsigned short position);

// Takes the member out with its plan; the others keep their order.
void RemoveMemberSlot(Group& group, unsigned short index);

// Slot i takes what slot order[i] held, for i below count; slots from count on
// stay, and the leader index follows the leader. The caller makes sure the
// first count entries are 0..count-1 in some order. False when memory ran
// out; the group is then unchanged.
bool PermuteMemberSlots(Group& group, const int* order, unsigned short count);

// Gives the member this plan, freeing the one it had.
void SetMemberPlan(Group& group, unsigned short index, Strategy* plan);

// Whether any member holds a plan of its own.
bool HasMemberPlans(const Group& group);

// Ends and frees every member's plan; the slots stay, empty.
void FreeMemberPlans(Group& group);

// Frees both tables with the plans still in them; the member agents are the
// host's and stay as they are.
void FreeMemberTables(Group& group);

} // namespace kvn
