// Group: looking at another being, as an agent does, with enrolment of those
// who meet the group's member criterion.
#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "foundation/definition_lists.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "personality/attitude_tree.h"
#include "social/group_enrolment.h"

namespace {

// Item plans below this importance are not worth starting.
constexpr signed char kLeastItemImportance = 2;
// Groups look up item plans under this goal whatever the engine's item
// acquisition setting says.
constexpr unsigned short kGroupItemGoalId = 1;

Goal GoalOf(const _GoalDefNode& definition) {
  return Goal{definition.id, definition.importance, 0};
}

// The other as the group sees it: with the group's attitude toward it and
// its attitude toward the group.
_Core CandidateCopy(Group& group, _Core& other) {
  _Core copy = other;
  copy.initialAttitude = group.AttitudeTo(other);
  copy.attitudeChangeUnit = GetAttitude(group.GetID(), other.attitudes, KVN_VIEW_VALUE1);
  return copy;
}

bool MeetsMemberCriterion(Group& group, Agent& other, const _Core& candidate) {
  if (group.memberCriterion == 0 || group.IsGroupMember(other.GetID())) return false;
  _GoalDefNode* criterion = GetGoalNode(group.memberCriterion);
  if (!criterion) return false;
  _Core tested = candidate;
  return group.VerifyCriteria(criterion, &tested, nullptr, 0) != 0;
}

// Every goal that starts plans and that the other meets.
int GeneralPass(Group& group, _Core& other, const _Core& candidate) {
  int result = 0;
  for (_GoalDefNode* goal = kvn::Definitions().goals; goal; goal = goal->next) {
    if (goal->importance == 0) continue;
    // Each goal gets its own copy: relative criteria rewrite the copy they test.
    _Core tested = candidate;
    if (!group.VerifyCriteria(goal, &tested, nullptr, 0)) continue;
    if (group.PickStrategy(GoalOf(*goal), &other, nullptr)) result = 1;
  }
  return result;
}

int ItemPass(Group& group, _Core& other, ItemScores** items, unsigned short itemCount) {
  _GoalDefNode* acquisition = GetGoalNode(kGroupItemGoalId);
  if (!acquisition) return 0;
  int result = 0;
  for (unsigned short i = 0; items && i < itemCount; ++i) {
    if (!items[i]) continue;
    const signed char importance = group.ItemAcquisitionImportance(*items[i]);
    if (!group.IsNewStrategyMoreImportant(importance) || importance <= kLeastItemImportance)
      continue;
    if (group.PickStrategy(GoalOf(*acquisition), &other, items[i])) result = 1;
  }
  return result;
}

} // namespace

int Group::Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId,
                void* param) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!other) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  _Core& othersCore = *other->GetCoreAddress();
  const bool impressionCreated = CreateNewAttitude(othersCore) != 0;
  const _Core candidate = CandidateCopy(*this, othersCore);

  // Whether or not the host lets the other in, the group has made its move.
  if (MeetsMemberCriterion(*this, *other, candidate)) {
    kvn::Enrol(*this, *other, param);
    return 1;
  }

  int result = 0;
  if (goalId != 0) {
    _GoalDefNode* goal = GetGoalNode(goalId);
    if (goal && goal->importance == 0) {
      result = ScanForCriterion(other, items, itemCount, goal);
    } else if (goal && PickStrategy(GoalOf(*goal), &othersCore, nullptr)) {
      return 1;
    }
  } else if (groupKind != KVN_GROUP_FOUNDED) {
    result = GeneralPass(*this, othersCore, candidate);
    if (ItemPass(*this, othersCore, items, itemCount)) result = 1;
  }

  if (result == 0) {
    kvn::SetLastThought(
        kvn::kThoughtGroupNothingToDo,
        kvn::AttitudeWord(GetAttitude(othersCore.id, core.attitudes, KVN_VIEW_VALUE1)));
    // A being that led to nothing leaves no first impression behind.
    if (impressionCreated) kvn::RemoveAttitude(othersCore.id, &core.attitudes);
  }
  return result;
}
