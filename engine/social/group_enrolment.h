// Who may join a group and how the host is asked before someone does.
#pragma once

#include "kvn.h"

namespace kvn {

// The check CreateGroup gives every group it makes; null lets anyone in
// without asking. One for the whole engine.
ActionFn& DefaultMemberCheck();

// Whether the group has room for the agent and does not count it already.
// Taking an agent in twice, or the group into itself, would make it count
// and lead itself twice over.
bool CanTakeIn(Group& group, Agent* agent);

enum class Enrolment {
  kEnrolled,
  kRefused, // the host's check said no
  kNoRoom,  // the group could not take the candidate in
};

// Asks the group's check, with the host's data, about a candidate the group
// can take in, and appends the candidate when the answer is yes.
Enrolment Enrol(Group& group, Agent& candidate, void* hostData);

} // namespace kvn
