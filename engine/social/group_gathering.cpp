// Group: gathering members, one enrolment step of the group plan per turn.
#include "actions/action.h"
#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "agents/working_slots.h"
#include "events/history.h"
#include "events/personal_log.h"
#include "foundation/observer.h"
#include "foundation/settings.h"
#include "kvn.h"
#include "social/group_enrolment.h"

namespace {

constexpr unsigned char kEnrolmentFailed = KVN_FUNCTION_FAILED;
constexpr unsigned char kNothingToGather = KVN_NOT_EXECUTABLE;

// The candidate is the being the step was aimed at. A target search names
// it by population index; a step without criterion was aimed at the plan's
// objective, which is then looked up in the population.
Agent* CandidateOf(const Action& step, Agent** population, unsigned short count) {
  if (!population || !step.objective) return nullptr;
  const unsigned short match = kvn::Slots().lastMatchIndex;
  if (match < count && population[match] && population[match]->GetCoreAddress() == step.objective)
    return population[match];
  for (unsigned short i = 0; i < count; ++i)
    if (population[i] && population[i]->GetCoreAddress() == step.objective) return population[i];
  return nullptr;
}

// Probing the step later finds this and passes the candidate over without
// asking the host again.
void RememberRefusal(Group& group, unsigned short stepId, unsigned short candidateId) {
  if (!kvn::Settings().historyUse) return;
  kvn::History().Register(group.GetID(), stepId, candidateId, 0, KVN_EVENT_FAILED_ACTION);
}

// The members take up their parts: acting as one, the group adopts the
// strategy of its first step; otherwise every member gets the strategy of
// the step it was paired with.
void CompleteGathering(Group& group) {
  if (!group.AssignInitiatorsInGroupStrategy(&group)) return;
  if (group.actionsMode != KVN_COMMON_EFFORT && !group.AssignGroupStrategy()) return;
  group.activityMode = KVN_GROUP_EXECUTING;
  kvn::SetLastThought(kvn::kThoughtGroupComplete);
  if (!kvn::Observing()) return;
  KvnDecisionEvent event = kvn::DecisionEvent(KVN_DECISION_GROUP_COMPLETE);
  event.agent = group.GetID();
  event.strategy = static_cast<Strategy&>(group).id;
  event.goal = group.goal.id;
  event.other = group.objective ? group.objective->id : 0;
  kvn::Report(event);
}

} // namespace

// A group that is full is complete even with gathering steps left: every
// member already fills a step, the founder included.
unsigned char Group::ExecuteMemberSelection(void* param, Agent** population, unsigned short count,
                                            ItemScores*** items, unsigned short* itemCounts) {
  _ActionNode* step = GetNextAction();
  if (!step) return kNothingToGather;
  if (!AssignTargetForNextAction(population, count, items, itemCounts)) return kEnrolmentFailed;

  Agent* candidate = CandidateOf(step->action, population, count);
  if (!candidate) return kEnrolmentFailed;
  // The host's check may call back into the engine; the step is not read after it.
  const unsigned short stepId = step->action.id;
  const kvn::Enrolment answer = kvn::Enrol(*this, *candidate, param);
  if (answer == kvn::Enrolment::kRefused) RememberRefusal(*this, stepId, candidate->GetID());
  if (answer != kvn::Enrolment::kEnrolled) return kEnrolmentFailed;

  SkipNextAction(0);
  if (!GetNextAction() || memberCount >= memberLimit) CompleteGathering(*this);
  failureCount = 0;
  gotoCount = 0;
  return KVN_EXECUTED;
}
