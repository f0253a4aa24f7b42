#include "social/group_enrolment.h"

namespace kvn {

ActionFn& DefaultMemberCheck() {
  static ActionFn check = nullptr;
  return check;
}

bool CanTakeIn(Group& group, Agent* agent) {
  return agent && agent != &group && group.memberCount < group.memberLimit &&
         !group.IsGroupMember(agent->GetID());
}

// The host is not asked about someone the group could not take in anyway.
Enrolment Enrol(Group& group, Agent& candidate, void* hostData) {
  if (!CanTakeIn(group, &candidate)) return Enrolment::kNoRoom;
  if (group.newMemberCheck && !group.newMemberCheck(hostData)) return Enrolment::kRefused;
  return group.AddMember(&candidate, -1) >= 0 ? Enrolment::kEnrolled : Enrolment::kNoRoom;
}

} // namespace kvn

void SetDefaultMemberCheckFn(int (*check)(void*)) { kvn::DefaultMemberCheck() = check; }
