/*
 * Decides whether a candidate joins a group. Capacity and duplicates are checked first, then the
 * group's host check, and only then is the candidate appended. Each answer is reported when an
 * observer is watching. The engine-wide default check lives in a function-local static that
 * SetDefaultMemberCheckFn replaces.
 */
#include "social/group_enrolment.h"

#include "foundation/observer.h"

namespace kvn {

ActionFn& DefaultMemberCheck() {
  static ActionFn check = nullptr;
  return check;
}

bool CanTakeIn(Group& group, Agent* agent) {
  // A null agent, the group itself, a full group or an id already counted each fail.
  return agent && agent != &group && group.memberCount < group.memberLimit &&
         !group.IsGroupMember(agent->GetID());
}

namespace {

Enrolment Reported(Group& group, Agent& candidate, Enrolment answer) {
  // The event is built only while someone observes; the answer passes through unchanged either
  // way.
  if (!Observing()) return answer;
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_MEMBER_ASKED);
  event.purpose = KVN_PURPOSE_MEMBER_CHECK;
  event.agent = group.GetID();
  event.other = candidate.GetID();
  event.result = answer == Enrolment::kEnrolled ? 1 : 0;
  event.reason = answer == Enrolment::kEnrolled  ? KVN_MEMBER_ENLISTED
                 : answer == Enrolment::kRefused ? KVN_MEMBER_REFUSED
                                                 : KVN_MEMBER_NO_ROOM;
  Report(event);
  return answer;
}

} // namespace

// The host is not asked about someone the group could not take in anyway.
Enrolment Enrol(Group& group, Agent& candidate, void* hostData) {
  if (!CanTakeIn(group, &candidate)) return Reported(group, candidate, Enrolment::kNoRoom);
  if (group.newMemberCheck && !group.newMemberCheck(hostData))
    return Reported(group, candidate, Enrolment::kRefused);
  // A negative result from AddMember is reported as no room.
  return Reported(group, candidate,
                  group.AddMember(&candidate, -1) >= 0 ? Enrolment::kEnrolled : Enrolment::kNoRoom);
}

} // namespace kvn

void SetDefaultMemberCheckFn(int (*check)(void*)) { kvn::DefaultMemberCheck() = check; }
