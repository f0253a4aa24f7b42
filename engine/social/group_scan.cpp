// Group: looking at another being, as an agent does, with enrolment of those
// who meet the group's member criterion.
#include "agents/scanning.h"
#include "agents/thought_texts.h"
#include "kvn.h"
#include "social/group_enrolment.h"

namespace {

// Groups look up item plans under this goal whatever the engine's item
// acquisition setting says, with the goal's own importance.
constexpr unsigned short kGroupItemGoalId = 1;

int PickForGroup(Agent& group, Goal goal, _Core* objective, ItemScores* item) {
  return static_cast<Group&>(group).PickStrategy(goal, objective, item);
}

Goal GroupItemGoal(Agent&, signed char) {
  const _GoalDefNode* acquisition = GetGoalNode(kGroupItemGoalId);
  if (!acquisition) return Goal{};
  return Goal{acquisition->id, acquisition->importance, 0};
}

// Whether or not the host lets the other in, the group has made its move.
bool EnrolsMember(Agent& mind, Agent& other, const _Core& seen, void* param) {
  Group& group = static_cast<Group&>(mind);
  if (group.memberCriterion == 0 || group.IsGroupMember(other.GetID())) return false;
  _GoalDefNode* criterion = GetGoalNode(group.memberCriterion);
  if (!criterion) return false;
  _Core tested = seen;
  if (!group.VerifyCriteria(criterion, &tested, nullptr, 0)) return false;
  kvn::Enrol(group, other, param);
  return true;
}

// A group founded around a strategy looks for members only.
bool LooksForPlans(Agent& mind) { return static_cast<Group&>(mind).groupKind != KVN_GROUP_FOUNDED; }

constexpr kvn::ScanStyle kGroupStyle{
    .pickStrategy = PickForGroup,
    .itemGoal = GroupItemGoal,
    .takesIn = EnrolsMember,
    .looksForPlans = LooksForPlans,
    .nothingToDoThought = kvn::kThoughtGroupNothingToDo,
};

} // namespace

int Group::Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId,
                void* param) {
  return kvn::ScanOther(*this, other, items, itemCount, goalId, kGroupStyle, param);
}
