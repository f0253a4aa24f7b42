// A plan in the full-state forms: every field of the strategy part and every
// step as it is, reported actions included. Unlike the plan's saved image,
// nothing is rebuilt from the definitions: a one-action plan, or a plan whose
// definition changed, comes back as it was. A step's function is the one its
// definition has, as CreateAction gives it.
#pragma once

#include <memory>

#include "foundation/state_bytes.h"
#include "kvn.h"
#include "personality/reference_lookup.h"

namespace kvn {

void WritePlanState(StateWriter& out, Strategy& plan, PopulationPlaces& places);

// Frees a plan made by ReadPlanState with its steps.
struct PlanDeleter {
  void operator()(Strategy* plan) const;
};
using PlanHolder = std::unique_ptr<Strategy, PlanDeleter>;

// A new plan read from the form, or null when the form is not a plan's
// (the reader then failed) or memory ran out (the reader has not).
PlanHolder ReadPlanState(StateReader& in, const PopulationPlaces& places);

// The 1-based place of a step in the plan's list, 0 for none; kNoPlace for
// an action that is not a step of the list.
unsigned short StepPosition(const Strategy& plan, const Action* step);
// The step at a 1-based place, or null.
_ActionNode* StepAt(const Strategy& plan, unsigned short position);

} // namespace kvn
