// Scanning: an agent looks at another being and the items it carries and
// decides whether any goal gives it a plan.
#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "foundation/definition_lists.h"
#include "foundation/errors.h"
#include "foundation/settings.h"
#include "kvn.h"
#include "personality/attitude_tree.h"

namespace {

// Wishes of this importance or less start no plan.
constexpr signed char kLeastItemImportance = 2;

Goal GoalOf(const _GoalDefNode& definition) {
  return Goal{definition.id, definition.importance, 0};
}

} // namespace

int Agent::Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!other) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  _Core& othersCore = *other->GetCoreAddress();
  _Core candidate = othersCore;
  const bool impressionCreated = CreateNewAttitude(candidate) != 0;
  candidate.initialAttitude = AttitudeTo(othersCore);
  candidate.attitudeChangeUnit = GetAttitude(core.id, othersCore.attitudes, KVN_VIEW_VALUE1);

  int result = 0;
  if (goalId != 0) {
    _GoalDefNode* goal = GetGoalNode(goalId);
    if (goal && goal->importance == 0) {
      result = ScanForCriterion(other, items, itemCount, goal);
    } else if (goal && PickStrategy(GoalOf(*goal), &othersCore, nullptr)) {
      return 1;
    }
  } else {
    for (_GoalDefNode* goal = kvn::Definitions().goals; goal; goal = goal->next) {
      if (goal->importance == 0) continue;
      // Each goal gets its own copy: relative criteria rewrite the copy they test.
      _Core tested = candidate;
      if (!VerifyCriteria(goal, &tested, nullptr, 0)) continue;
      if (PickStrategy(GoalOf(*goal), &othersCore, nullptr)) result = 1;
    }
    for (unsigned short i = 0; items && i < itemCount; ++i) {
      if (!items[i]) continue;
      const signed char importance = ItemAcquisitionImportance(*items[i]);
      if (!IsNewStrategyMoreImportant(importance) || importance <= kLeastItemImportance) continue;
      const Goal acquisition{kvn::Settings().goalItemAcquisitionId,
                             static_cast<unsigned char>(importance), 0};
      if (PickStrategy(acquisition, &othersCore, items[i])) result = 1;
    }
  }

  if (result == 0) {
    kvn::SetLastThought(
        kvn::kThoughtNothingToDo,
        kvn::AttitudeWord(GetAttitude(othersCore.id, core.attitudes, KVN_VIEW_VALUE1)));
    // A being that led to nothing leaves no first impression behind.
    if (impressionCreated) kvn::RemoveAttitude(othersCore.id, &core.attitudes);
  }
  return result;
}
