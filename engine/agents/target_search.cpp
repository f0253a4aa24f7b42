// Target search: the first being of the population that a criterion goal
// accepts becomes the target of the step being aimed.
#include "actions/action.h"
#include "agents/goal_criteria.h"
#include "agents/population_read_ahead.h"
#include "agents/working_slots.h"
#include "foundation/errors.h"
#include "kvn.h"

namespace kvn {
namespace {

constexpr unsigned char kProbe = 1;

enum CandidateFilter : unsigned char {
  kEveryoneElse = 0,
  kEveryoneButPlanObjective = 1,
  kEveryoneNotInPlan = 2,
  kAgentItself = 4,
  kFilterFromReferenceTac = 255,
};

// Filters 1 and 2 look at the agent's own plan even while another is primed.
bool FilterAdmits(Agent& agent, Agent& candidate, unsigned char filter) {
  const bool itself = &candidate == &agent;
  switch (filter) {
    case kEveryoneElse: return !itself;
    case kEveryoneButPlanObjective:
      if (!agent.objective) return true;
      return !itself && agent.objective != &candidate.core;
    case kEveryoneNotInPlan: return !itself && !agent.IsListed(candidate.GetID());
    case kAgentItself: return itself;
    default: return true;
  }
}

// Whether the goal bounds the attitudes a candidate is seen with: the
// agent's toward it and its toward the agent.
bool BoundsSeenAttitudes(const _GoalDefNode& goal) {
  return BoundsScore(goal, &_Core::initialAttitude) ||
         BoundsScore(goal, &_Core::attitudeChangeUnit);
}

// The candidate is seen as the agent sees it: its copy carries the agent's
// attitude toward it and its attitude toward the agent, as in scanning. Only
// a goal that bounds them reads them, and looking them up for every being of
// the population is most of a search's work, so for other goals they are left out.
_Core CandidateCopy(Agent& agent, Agent& candidate, const _GoalDefNode& goal) {
  _Core copy = candidate.core;
  if (!BoundsSeenAttitudes(goal)) return copy;
  copy.initialAttitude = agent.AttitudeTo(candidate.core);
  copy.attitudeChangeUnit = GetAttitude(agent.GetID(), candidate.core.attitudes, KVN_VIEW_VALUE1);
  return copy;
}

bool ProbeAccepts(unsigned char result) {
  return result == KVN_EXECUTED || result == KVN_NOT_EXECUTABLE;
}

} // namespace
} // namespace kvn

int Agent::ScanForCriterion(Agent* candidate, ItemScores** items, unsigned short itemCount,
                            _GoalDefNode* goal) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!goal || !candidate || !currentAction) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  _Core copy = kvn::CandidateCopy(*this, *candidate, *goal);
  const unsigned short match = VerifyCriteria(goal, &copy, items, itemCount);
  if (match == 0) return 0;

  _Core* initiator = kvn::Slots().referenceCore ? kvn::Slots().referenceCore : &core;
  ItemScores* item = goal->id >= kvn::kFirstItemGoalId ? items[match - 1] : nullptr;
  currentAction->InitTargets(initiator, &candidate->core, item);
  if (probeOnly) return 1;
  return kvn::ProbeAccepts(currentAction->Execute(nullptr, kvn::kProbe, trueStats, 0)) ? 1 : 0;
}

int Agent::FindCriterionMatch(Agent** population, unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts, unsigned short goalId,
                              signed char filter) {
  _GoalDefNode* goal = GetGoalNode(goalId);
  if (!goal || !population) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return -1;
  }
  unsigned char which = static_cast<unsigned char>(filter);
  if (which == kvn::kFilterFromReferenceTac) which = currentAction ? currentAction->refTAC : 0;
  // A goal that bounds the seen attitudes reads each candidate's toward the agent.
  int found = -1;
  kvn::VisitReadingAhead(population, count, kvn::BoundsSeenAttitudes(*goal) ? GetID() : 0, 0,
                         [&](Agent* candidate, unsigned short i) {
                           if (!candidate || !kvn::FilterAdmits(*this, *candidate, which))
                             return true;
                           const bool hasItems = items && itemCounts;
                           if (!ScanForCriterion(candidate, hasItems ? items[i] : nullptr,
                                                 hasItems ? itemCounts[i] : 0, goal))
                             return true;
                           found = i;
                           return false;
                         });
  return found;
}
