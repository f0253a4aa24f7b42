#include "agents/scanning.h"

#include "agents/thoughts.h"
#include "foundation/definition_lists.h"
#include "foundation/errors.h"
#include "foundation/settings.h"
#include "personality/attitude_tree.h"

namespace kvn {
namespace {

// Wishes of this importance or less start no plan.
constexpr signed char kLeastItemImportance = 2;

Goal GoalOf(const _GoalDefNode& definition) {
  return Goal{definition.id, definition.importance, 0};
}

// The other as the mind sees it: with the mind's attitude toward it and its
// attitude toward the mind.
_Core SeenBy(Agent& mind, _Core& other) {
  _Core seen = other;
  seen.initialAttitude = mind.AttitudeTo(other);
  seen.attitudeChangeUnit = GetAttitude(mind.GetID(), other.attitudes, KVN_VIEW_VALUE1);
  return seen;
}

// Every goal that starts plans and that the other meets.
int GeneralPass(Agent& mind, _Core& other, const _Core& seen, const ScanStyle& style) {
  int result = 0;
  for (_GoalDefNode* goal = Definitions().goals; goal; goal = goal->next) {
    if (goal->importance == 0) continue;
    // Each goal gets its own copy: relative criteria rewrite the copy they test.
    _Core tested = seen;
    if (!mind.VerifyCriteria(goal, &tested, nullptr, 0)) continue;
    if (style.pickStrategy(mind, GoalOf(*goal), &other, nullptr)) result = 1;
  }
  return result;
}

int ItemPass(Agent& mind, _Core& other, ItemScores** items, unsigned short itemCount,
             const ScanStyle& style) {
  int result = 0;
  for (unsigned short i = 0; items && i < itemCount; ++i) {
    if (!items[i]) continue;
    const signed char importance = mind.ItemAcquisitionImportance(*items[i]);
    if (!mind.IsNewStrategyMoreImportant(importance) || importance <= kLeastItemImportance)
      continue;
    const Goal goal = style.itemGoal(mind, importance);
    if (goal.id != 0 && style.pickStrategy(mind, goal, &other, items[i])) result = 1;
  }
  return result;
}

int PickForAgent(Agent& agent, Goal goal, _Core* objective, ItemScores* item) {
  return agent.PickStrategy(goal, objective, item);
}

Goal AgentItemGoal(Agent&, signed char importance) {
  return Goal{Settings().goalItemAcquisitionId, static_cast<unsigned char>(importance), 0};
}

constexpr ScanStyle kAgentAlone{.pickStrategy = PickForAgent, .itemGoal = AgentItemGoal};

} // namespace

int ScanOther(Agent& mind, Agent* other, ItemScores** items, unsigned short itemCount,
              unsigned short goalId, const ScanStyle& style, void* param) {
  SetLastKVErrorCode(KVN_OK);
  if (!other) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  _Core& othersCore = *other->GetCoreAddress();
  const bool impressionCreated = mind.CreateNewAttitude(othersCore) != 0;
  const _Core seen = SeenBy(mind, othersCore);
  if (style.takesIn && style.takesIn(mind, *other, seen, param)) return 1;

  int result = 0;
  if (goalId != 0) {
    _GoalDefNode* goal = GetGoalNode(goalId);
    if (goal && goal->importance == 0) {
      result = mind.ScanForCriterion(other, items, itemCount, goal);
    } else if (goal && style.pickStrategy(mind, GoalOf(*goal), &othersCore, nullptr)) {
      return 1;
    }
  } else if (!style.looksForPlans || style.looksForPlans(mind)) {
    result = GeneralPass(mind, othersCore, seen, style);
    if (ItemPass(mind, othersCore, items, itemCount, style)) result = 1;
  }

  if (result == 0) {
    SetLastThought(style.nothingToDoThought,
                   AttitudeWord(GetAttitude(othersCore.id, mind.core.attitudes, KVN_VIEW_VALUE1)));
    // A being that led to nothing leaves no first impression behind.
    if (impressionCreated) RemoveAttitude(othersCore.id, &mind.core.attitudes);
  }
  return result;
}

} // namespace kvn

int Agent::Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId) {
  return kvn::ScanOther(*this, other, items, itemCount, goalId, kvn::kAgentAlone, nullptr);
}
