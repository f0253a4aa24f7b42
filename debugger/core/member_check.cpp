/*
 * Asks the user whether a candidate may join a group, naming the candidate and the recruiter. It
 * returns 1 for yes, and 0 for no, a null parameter or no candidate.
 */
#include "core/member_check.h"

#include "core/front_end.h"
#include "core/interaction_helpers.h"
#include "core/text_format.h"

namespace kvtest {
namespace {

constexpr const char* kEnlistQuestion = "Enlist %s to %s's group?";
constexpr const char* kCandidateCaption = "Candidate to party";
constexpr const char* kSomeone = "someone";

// The candidate is the objective of the group's next action.
Action* CandidateAction(InteractionParam* param) {
  // For a group the candidate comes from the group's next queued action, not param->action; with
  // none queued the result is 0.
  if (param->group) {
    _ActionNode* next = param->group->GetNextAction();
    return next ? &next->action : nullptr;
  }
  return param->action;
}

} // namespace

int ConfirmMember(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!param) return 0;
  Character* candidate = ObjectiveCharacter(CandidateAction(param));
  if (!candidate) return 0;
  // A null initiator is named "someone" in the question.
  const char* recruiter = param->initiator ? param->initiator->name : kSomeone;
  return AskYesNo(Format(kEnlistQuestion, candidate->name, recruiter), kCandidateCaption) ? 1 : 0;
}

} // namespace kvtest
