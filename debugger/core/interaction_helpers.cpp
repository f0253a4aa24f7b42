/*
 * Holds the checks and lookups shared by the interaction functions. CheckInteraction validates the
 * parameter block and, when a group acts, diverts to CheckPartyAction, which runs the group fight
 * itself and lets a conscious objective answer. Afterthought makes the objective of a character's
 * next action respond, stores that thought in the world and prints it. The remaining helpers turn
 * engine lookups and possibly-null engine strings into characters and std::string values.
 */
#include "core/interaction_helpers.h"

#include "core/common_texts.h"
#include "core/front_end.h"
#include "core/interactions.h"
#include "core/text_format.h"
#include "core/world.h"

namespace kvtest {
namespace {

constexpr const char* kParametersMissing = "Can't execute action: parameter(s) missing!";
constexpr const char* kActionIsNull = "Action is NULL!";
constexpr const char* kCannotByParty = " cannot be executed by a party";
constexpr const char* kInitiatorMissing = "Can't execute action: initiator is missing!";
constexpr const char* kNoParticipants =
    "Can't execute action: could not obtain participants' address(es)";
constexpr const char* kAfterAction = "After %s's action, %s thinks about %s:";
constexpr const char* kUnconsciousThinks = "Unconscious, %s thinks about %s:";

constexpr std::size_t kActionNameLength = 21;

// A party fights together; the objective, if still standing, answers the party.
int CheckPartyAction(InteractionParam* param) {
  Action* action = param->action;
  const unsigned short id = action->GetID();
  // Only the knock-down and killing actions have a party version. For any other id the refusal is
  // printed only when a definition exists, and the action fails either way.
  if (id == kKnockDownActionId) {
    GroupNonLethalAttack(param);
  } else if (id == kKillActionId) {
    GroupAttack(param);
  } else {
    if (GetActionNode(id)) PrintLine(ActionName(id) + kCannotByParty);
    return 0;
  }
  _Core* objective = action->GetObjective();
  if (!objective) return 1;
  // A dead objective makes the party action fail even though the fight already ran; with no
  // objective at all it succeeds.
  if (objective->dead) return 0;
  Character* target = FindCharacter(objective->id);
  if (target && target->conscious) target->CalcResponse(*action);
  return 1;
}

} // namespace

int CheckInteraction(InteractionParam* param) {
  if (!param) {
    PrintLine(kParametersMissing);
    return 0;
  }
  if (!param->action) {
    PrintLine(kActionIsNull);
    return 0;
  }
  // A group's block need not carry an initiator, so the party branch must come before the
  // initiator test.
  if (param->group) return CheckPartyAction(param);
  if (!param->initiator) {
    PrintLine(kInitiatorMissing);
    return 0;
  }
  if (!param->action->GetObjective() || !param->initiator->GetCoreAddress()) {
    PrintLine(kNoParticipants);
    return 0;
  }
  return 1;
}

void Afterthought(Character& x) {
  _ActionNode* next = x.GetNextAction();
  if (!next) return;
  _Core* objective = next->action.GetObjective();
  if (!objective) return;
  Character* thinker = FindCharacter(objective->id);
  if (!thinker) return;
  thinker->CalcResponse(next->action);
  // The response is calculated first, but a thinker that is dead afterwards has its thought
  // neither stored nor printed.
  if (thinker->IsDead()) return;
  const std::string thought = LastThought();
  // Keyed by the thinker's id, replacing any earlier thought.
  TheWorld().thoughts[thinker->id] = thought;
  if (thinker->conscious)
    PrintLine(Format(kAfterAction, x.name, thinker->name, x.name));
  else
    PrintLine(Format(kUnconsciousThinks, thinker->name, x.name));
  PrintLine(Format(kQuotedText, thought.c_str()));
}

Character* ObjectiveCharacter(Action* action) {
  if (!action) return nullptr;
  _Core* objective = action->GetObjective();
  return objective ? FindCharacter(objective->id) : nullptr;
}

std::string ActionName(unsigned short actionId) {
  _ActionDefNode* definition = GetActionNode(actionId);
  return definition ? Cut(definition->name, kActionNameLength) : std::string();
}

std::string LastThought() {
  const char* thought = GetLastThought();
  return thought ? thought : "";
}

std::string VerbalOutput() {
  const char* output = GetVerbalOutput();
  return output ? output : "";
}

} // namespace kvtest
