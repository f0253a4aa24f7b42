// Group: construction, leader, accessors and breaking up.
#include "social/group_member_table.h"

#include "foundation/errors.h"
#include "kvn.h"

// A new group takes at most one member, has no member tables and starts inactive.
Group::Group()
    : groupKind(KVN_GROUP_PLAIN),
      actionsMode(KVN_ALL_OR_NOTHING),
      memberLimit(1),
      leaderIndex(0),
      memberCount(0),
      activityMode(KVN_GROUP_INACTIVE),
      members(nullptr),
      memberPlans(nullptr),
      memberCriterion(0),
      newMemberCheck(nullptr) {}

Group::~Group() { Dismantle(); }

// Plans are disposed before the member tables are freed, and the counters are reset last, so the
// accessors then see an empty, inactive group.
void Group::Dismantle() {
  DisposeStrategies();
  kvn::FreeMemberTables(*this);
  activityMode = KVN_GROUP_INACTIVE;
  memberCount = 0;
  leaderIndex = 0;
}

// A group that never handed out plans keeps its own: it is still gathering.
void Group::DisposeStrategies() {
  if (!kvn::HasMemberPlans(*this)) return;
  // The group's own plan is ended and its current action cleared before the member plans are
  // freed.
  End();
  currentAction = nullptr;
  kvn::FreeMemberPlans(*this);
}

void Group::SetLeader(unsigned short index) {
  kvn::SetLastKVErrorCode(KVN_OK);
  // An index beyond the members is refused with an error, and the leader stays as it was.
  if (index >= memberCount) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return;
  }
  leaderIndex = index;
}

unsigned short Group::GetLeaderIndex() { return leaderIndex; }

Agent* Group::GetLeader() {
  // A leaderless group reports no leader whatever leaderIndex holds; an index that has fallen
  // outside the members also gives null.
  if (groupKind == KVN_GROUP_LEADERLESS || leaderIndex >= memberCount) return nullptr;
  return members[leaderIndex];
}

_Core* Group::GetLeaderCoreAddress() {
  Agent* leader = GetLeader();
  return leader ? leader->GetCoreAddress() : nullptr;
}

unsigned short Group::GetMembersQty() { return memberCount; }

Agent* Group::GetMember(unsigned short index) {
  // An index beyond the members gives null instead of reading the table.
  return index < memberCount ? members[index] : nullptr;
}

_Core* Group::GetMemberCoreAddress(unsigned short index) {
  Agent* member = GetMember(index);
  return member ? member->GetCoreAddress() : nullptr;
}

int Group::IsGroupMember(unsigned short id) {
  // A linear search by id; every slot below memberCount must hold an agent.
  for (unsigned short i = 0; i < memberCount; ++i)
    if (members[i]->GetID() == id) return 1;
  return 0;
}

unsigned char Group::ActivityMode() { return activityMode; }
void Group::SetActivityMode(unsigned char mode) { activityMode = mode; }
unsigned short Group::GetMemberCriterion() { return memberCriterion; }
void Group::SetMemberCriterion(unsigned short goalId) { memberCriterion = goalId; }
// Replaces the check that Enrol asks; null lets candidates in without asking.
void Group::SetNewMemberChkFn(int (*check)(void*)) { newMemberCheck = check; }
