// Target assignment: who (and which item) each step of a plan is aimed at,
// for the step about to be executed and for every step of a plan on trial.
#include "actions/action.h"
#include "agents/tac_population.h"
#include "agents/working_slots.h"
#include "foundation/errors.h"
#include "foundation/observer.h"
#include "foundation/settings.h"
#include "kvn.h"

namespace kvn {
namespace {

constexpr unsigned short kInitiatorActionId = 0;
// Steps of the "<initiator>" entry and of this type are aimed without the
// possibility test.
constexpr unsigned char kProbelessType = 5;
constexpr unsigned char kReferenceToReported = 0x80;
constexpr unsigned char kSecondReported = 0x01;

struct Targets {
  _Core* objective;
  ItemScores* item;
};

// A step without criteria reuses the targets of another step of the plan, or
// of one of its reported actions, or else the plan's own.
Targets ReferencedTargets(Strategy& plan, unsigned char reference) {
  const Targets planTargets{plan.objective, plan.objItem};
  if (reference == 0) return planTargets;
  _ActionNode* node = plan.FindAction(reference);
  if (!node) return planTargets;
  Action* source = &node->action;
  if (reference & kReferenceToReported)
    source = (reference & kSecondReported) ? node->action.reported2 : node->action.reported1;
  if (!source) return planTargets;
  return Targets{source->objective, source->objItem};
}

// A second reported action by the "<initiator>" entry hands its objective on
// as the initiator of the first; any other speaks for the step's objective.
void HandOnSecondReported(Action& step, Action& second, bool aimed) {
  if (aimed && second.id == kInitiatorActionId)
    Slots().referenceCore = second.objective;
  else
    second.InitTargets(step.objective, nullptr, nullptr);
}

} // namespace
} // namespace kvn

int Agent::AssignTargetsForAction(Action* action, Agent** population, unsigned short count,
                                  ItemScores*** items, unsigned short* itemCounts,
                                  Strategy* owner) {
  using namespace kvn;
  if (!action) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  WorkingSlots& slots = Slots();
  _Core* initiator = slots.referenceCore ? slots.referenceCore : &core;
  probeOnly = (action->id == kInitiatorActionId || action->type == kProbelessType) ? 1 : 0;
  slots.strategyOwner = owner;
  Strategy& plan = owner ? *owner : *this;

  // A one-action plan's step keeps the targets it was adopted with. The owner
  // slot is cleared here too: the plan on trial may be gone before the next
  // criteria test reads the slot.
  if (plan.goal.id == KVN_ONE_ACTION_PLAN_GOAL) {
    action->InitTargets(initiator, nullptr, nullptr);
    slots.strategyOwner = nullptr;
    probeOnly = 0;
    return 1;
  }

  currentAction = action;
  const unsigned char criteria = action->targetAssignmentCriteria;
  if (criteria == 0) {
    const Targets targets = ReferencedTargets(plan, action->refTAC);
    action->InitTargets(initiator, targets.objective, targets.item);
    slots.strategyOwner = nullptr;
    probeOnly = 0;
    return 1;
  }
  int match = -1;
  if (population && count != 0) {
    const ObservedPurpose purpose(KVN_PURPOSE_TARGET_SEARCH);
    match = FindCriterionMatch(population, count, items, itemCounts, criteria,
                               static_cast<signed char>(action->refTAC));
    slots.lastMatchIndex = static_cast<unsigned short>(match);
  }
  slots.strategyOwner = nullptr;
  probeOnly = 0;
  if (match < 0 && Observing()) {
    TheObservation().unaimedStep = action;
    TheObservation().unaimedCriterion = criteria;
  }
  return match >= 0 ? 1 : 0;
}

int Agent::AssignTargetForNextAction(Agent** population, unsigned short count, ItemScores*** items,
                                     unsigned short* itemCounts) {
  using namespace kvn;
  _ActionNode* next = GetNextAction();
  if (!next) {
    SetLastKVErrorCode(KVN_NULL_POINTER_PROPERTY);
    return 0;
  }
  Action& step = next->action;
  if (!AssignTargetsForAction(&step, population, count, items, itemCounts, nullptr)) return 0;
  if (!step.reported1) return 1;
  if (Action* second = step.reported2) {
    const bool aimed =
        AssignTargetsForAction(second, population, count, items, itemCounts, nullptr) != 0;
    HandOnSecondReported(step, *second, aimed);
    if (!aimed) return 0;
  }
  const int aimed =
      AssignTargetsForAction(step.reported1, population, count, items, itemCounts, nullptr);
  Slots().referenceCore = nullptr;
  return aimed;
}

int Agent::PrimeAllActionTargets(Strategy* candidate) {
  using namespace kvn;
  if (!candidate) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  WorkingSlots& slots = Slots();
  TacPopulation& tac = TacAssumptionPopulation();
  const bool solo = Settings().soloAssumptionMode != 0;
  for (_ActionNode* node = candidate->actionList; node; node = node->next) {
    Action& step = node->action;
    if (solo) {
      step.InitTargets(&core, candidate->objective, nullptr);
      if (!step.reported1) continue;
      step.reported1->InitTargets(candidate->objective, nullptr, nullptr);
      if (step.reported2) step.reported2->InitTargets(candidate->objective, nullptr, nullptr);
      continue;
    }
    auto aim = [&](Action* action) {
      return AssignTargetsForAction(action, tac.beings, tac.count, tac.items, tac.itemCounts,
                                    candidate) != 0;
    };
    slots.referenceCore = nullptr;
    if (!aim(&step)) return 0;
    if (Action* second = step.reported2) {
      if (!aim(second)) return 0;
      HandOnSecondReported(step, *second, true);
    }
    if (step.reported1 && !aim(step.reported1)) {
      slots.referenceCore = nullptr;
      return 0;
    }
    slots.referenceCore = nullptr;
  }
  return 1;
}
