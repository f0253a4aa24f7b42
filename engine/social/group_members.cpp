// Group: taking members in, letting them go and putting them in order.
#include <new>

#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "social/group_enrolment.h"
#include "social/group_member_table.h"

namespace {

// The first `count` entries must name each of the first `count` members
// exactly once, or members would be lost or doubled.
bool IsReordering(const int* order, unsigned short count, bool* seen) {
  for (unsigned short i = 0; i < count; ++i) seen[i] = false;
  for (unsigned short i = 0; i < count; ++i) {
    if (order[i] < 0 || order[i] >= count || seen[order[i]]) return false;
    seen[order[i]] = true;
  }
  return true;
}

} // namespace

int Group::AddMember(Agent* agent, int position) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!kvn::CanTakeIn(*this, agent)) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return -1;
  }
  const unsigned short at = (position < 0 || position >= memberCount)
                                ? memberCount
                                : static_cast<unsigned short>(position);
  if (!kvn::InsertMemberSlot(*this, agent, at)) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return -1;
  }
  kvn::SetLastThought(kvn::kThoughtGroupNewMember);
  CalcCore();
  return at;
}

// The leader stays the same agent while others leave. When the leader itself
// leaves, whoever moves into its place leads; when it left from the last
// place, the new last member does.
void Group::RemoveMember(unsigned short index) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (memberCount == 0 || index >= memberCount) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return;
  }
  kvn::RemoveMemberSlot(*this, index);
  if (index < leaderIndex) --leaderIndex;
  if (leaderIndex >= memberCount) leaderIndex = memberCount > 0 ? memberCount - 1 : 0;
}

// The leader is the same agent before and after: its index follows it. An
// order that would lose or double a member changes nothing.
void Group::SetActionsOrder(int* order, int count) {
  kvn::SetLastKVErrorCode(KVN_OK);
  const int n = count == 0 ? memberCount : count;
  if (!order || n < 0 || n > memberCount) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return;
  }
  const auto slots = static_cast<unsigned short>(n);
  bool* seen = new (std::nothrow) bool[slots + 1];
  if (!seen) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return;
  }
  const bool valid = IsReordering(order, slots, seen);
  delete[] seen;
  if (!valid) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return;
  }
  if (!kvn::PermuteMemberSlots(*this, order, slots)) kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
}
