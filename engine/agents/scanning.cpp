#include "agents/scanning.h"

#include "agents/goal_criteria.h"
#include "agents/strategy_choice.h"
#include "agents/thoughts.h"
#include "foundation/definition_lists.h"
#include "foundation/errors.h"
#include "foundation/observer.h"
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
// attitude toward the mind. The latter is looked up in the other's tree, the
// one a scan has not touched yet, so where the scan can wait it is looked up
// only once a goal bounds it (nothing a scan does changes it meanwhile).
class SeenOther {
public:
  SeenOther(Agent& mind, _Core& other, bool lookUpNow) : mind_(mind), other_(other), seen_(other) {
    seen_.initialAttitude = mind.AttitudeTo(other);
    if (lookUpNow) LookUpOthersView();
  }

  const _Core& Core() const { return seen_; }
  // The copy a goal is tested on.
  _Core For(const _GoalDefNode& goal) {
    if (!othersViewKnown_ && BoundsScore(goal, &_Core::attitudeChangeUnit)) LookUpOthersView();
    return seen_;
  }

private:
  void LookUpOthersView() {
    seen_.attitudeChangeUnit = GetAttitude(mind_.GetID(), other_.attitudes, KVN_VIEW_VALUE1);
    othersViewKnown_ = true;
  }

  Agent& mind_;
  _Core& other_;
  _Core seen_;
  bool othersViewKnown_ = false;
};

const _GoalDefNode* LastPlanGoal() {
  const _GoalDefNode* last = nullptr;
  for (const _GoalDefNode* goal = Definitions().goals; goal; goal = goal->next)
    if (goal->importance != 0) last = goal;
  return last;
}

// Every goal that starts plans and that the other meets. When no plan could
// outrank the mind's, testing a goal changes nothing but the last error code,
// which only the last test leaves: the others are not made.
void ReportSkipped(Agent& mind, const _Core& other, KvnSkippedPass pass, int highest) {
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_PASS_SKIPPED);
  event.purpose = KVN_PURPOSE_SCAN;
  event.agent = mind.GetID();
  event.other = other.id;
  event.reason = pass;
  event.value = PlanWorth(mind);
  event.high = highest;
  Report(event);
}

void ReportItemJudged(Agent& mind, const _Core& other, const ItemScores& item,
                      signed char importance, bool sought) {
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_ITEM_JUDGED);
  event.purpose = KVN_PURPOSE_SCAN;
  event.agent = mind.GetID();
  event.other = other.id;
  event.item = item.id;
  event.value = importance;
  event.low = PlanWorth(mind);
  event.result = sought ? 1 : 0;
  Report(event);
}

[[gnu::always_inline]] inline int GeneralPass(Agent& mind, _Core& other, SeenOther& seen,
                                              const ScanStyle& style) {
  const _GoalDefNode* onlyTested =
      style.mayTakeUpPlan && !style.mayTakeUpPlan(mind) ? LastPlanGoal() : nullptr;
  if (onlyTested != nullptr && Observing())
    ReportSkipped(mind, other, KVN_SKIPPED_GOALS, Definitions().highestPlanImportance);
  int result = 0;
  for (_GoalDefNode* goal = Definitions().goals; goal; goal = goal->next) {
    if (goal->importance == 0) continue;
    if (onlyTested != nullptr && goal != onlyTested) continue;
    // Each goal gets its own copy: relative criteria rewrite the copy they test.
    _Core tested = seen.For(*goal);
    if (!mind.VerifyCriteria(goal, &tested, nullptr, 0)) continue;
    if (style.pickStrategy(mind, GoalOf(*goal), &other, nullptr)) result = 1;
  }
  return result;
}

// When not even the most wanted item could outrank the mind's plan, the
// items need not be judged.
[[gnu::always_inline]] inline int ItemPass(Agent& mind, _Core& other, ItemScores** items,
                                           unsigned short itemCount, const ScanStyle& style) {
  if (!mind.IsNewStrategyMoreImportant(HighestItemImportance())) {
    if (Observing() && items && itemCount != 0)
      ReportSkipped(mind, other, KVN_SKIPPED_ITEMS, HighestItemImportance());
    return 0;
  }
  int result = 0;
  for (unsigned short i = 0; items && i < itemCount; ++i) {
    if (!items[i]) continue;
    const signed char importance = mind.ItemAcquisitionImportance(*items[i]);
    const bool sought =
        mind.IsNewStrategyMoreImportant(importance) && importance > kLeastItemImportance;
    if (Observing()) ReportItemJudged(mind, other, *items[i], importance, sought);
    if (!sought) continue;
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

bool AgentMayTakeUpPlan(Agent& agent) {
  return agent.IsNewStrategyMoreImportant(Definitions().highestPlanImportance) != 0;
}

constexpr ScanStyle kAgentAlone{
    .pickStrategy = PickForAgent, .itemGoal = AgentItemGoal, .mayTakeUpPlan = AgentMayTakeUpPlan};

// Inlined in both of its places: every scan runs it.
[[gnu::always_inline]] inline int ScanWith(Agent& mind, Agent& other, ItemScores** items,
                                           unsigned short itemCount, unsigned short goalId,
                                           const ScanStyle& style, void* param) {
  _Core& othersCore = *other.GetCoreAddress();
  const bool impressionCreated = mind.CreateNewAttitude(othersCore) != 0;
  SeenOther seen(mind, othersCore, style.takesIn != nullptr);
  if (style.takesIn && style.takesIn(mind, other, seen.Core(), param)) return 1;

  int result = 0;
  if (goalId != 0) {
    _GoalDefNode* goal = GetGoalNode(goalId);
    if (goal && goal->importance == 0) {
      result = mind.ScanForCriterion(&other, items, itemCount, goal);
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

void ReportScan(KvnDecisionKind kind, Agent& mind, const Agent& other, unsigned short goalId,
                int result) {
  KvnDecisionEvent event = DecisionEvent(kind);
  event.purpose = KVN_PURPOSE_SCAN;
  event.agent = mind.GetID();
  event.other = other.core.id;
  event.goal = goalId;
  event.result = result;
  Report(event);
}

} // namespace

int ScanOther(Agent& mind, Agent* other, ItemScores** items, unsigned short itemCount,
              unsigned short goalId, const ScanStyle& style, void* param) {
  SetLastKVErrorCode(KVN_OK);
  if (!other) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  if (!Observing()) return ScanWith(mind, *other, items, itemCount, goalId, style, param);
  const ObservedAgent observed(mind.GetID());
  const ObservedPurpose purpose(KVN_PURPOSE_SCAN);
  ReportScan(KVN_DECISION_SCAN_BEGIN, mind, *other, goalId, 0);
  const int result = ScanWith(mind, *other, items, itemCount, goalId, style, param);
  ReportScan(KVN_DECISION_SCAN_END, mind, *other, goalId, result);
  return result;
}

} // namespace kvn

int Agent::Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId) {
  return kvn::ScanOther(*this, other, items, itemCount, goalId, kvn::kAgentAlone, nullptr);
}
