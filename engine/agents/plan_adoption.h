// Handing a finished plan over to the one who will follow it: an agent's
// strategy part, or a group's.
#pragma once

#include "kvn.h"

namespace kvn {

// Ends whatever plan `into` follows (freeing its actions), then moves every
// field of `from` into it: goal, identifier, objective, item, action list,
// cursor and summary scores. `from` is left empty without its list, so the
// caller frees the shell alone.
void AdoptPlan(Strategy& into, Strategy& from);

// Makes the candidate the agent's plan (AdoptPlan), frees the candidate's
// shell and puts currentAction on the new plan's next step, since the step it
// pointed at may have gone with the old plan or with a freed candidate.
void TakeOverPlan(Agent& agent, Strategy* candidate);

// Tells the decision observer that the agent's plan, if it has one, ends in
// this way; call it before the plan is ended.
void ReportPlanEnded(Agent& agent, KvnPlanEnd how);

// Ends a plan made by CreateStrategy or new and frees it: a candidate that
// was not adopted with its actions, or the empty shell AdoptPlan left. The
// strategy-owner slot is cleared when it still names the plan.
void DiscardPlan(Strategy* plan);

} // namespace kvn
