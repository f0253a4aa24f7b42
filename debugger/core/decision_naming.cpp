/*
 * Turns the ids of a decision event into the names the debugger shows, each looked up in the world
 * or the loaded definitions at the moment the record is named. An id that is 0 or not found gives
 * an empty name.
 */
#include "core/decision_naming.h"

#include <string>

#include "core/world.h"
#include "trace/decision_names.h"

namespace kvtest {
namespace {

// A being is searched among the characters first, then among the world's listed groups, then among
// gangs whose founding the log has seen but the world does not list yet.
std::string BeingName(unsigned short id, const GangNames& foundedGangs) {
  if (id == 0) return "";
  if (const Character* character = FindCharacter(id)) return character->name;
  for (const _GroupNode* node = TheWorld().groups; node; node = node->next)
    if (node->group && node->group->GetID() == id) return node->name;
  const auto founded = foundedGangs.find(id);
  return founded != foundedGangs.end() ? founded->second : "";
}

std::string GoalName(unsigned short id) {
  const _GoalDefNode* goal = id != 0 ? GetGoalNode(id) : nullptr;
  return goal ? goal->description : "";
}

std::string StrategyName(unsigned short id) {
  const _StrategyDefNode* strategy = id != 0 ? GetStrategyNode(id) : nullptr;
  return strategy ? strategy->name : "";
}

std::string ActionName(unsigned short id) {
  const _ActionDefNode* action = id != 0 ? GetActionNode(id) : nullptr;
  return action ? action->name : "";
}

// An item is looked for with its owner first: item ids are only unique per owner.
std::string ItemName(unsigned short itemId, unsigned short ownerId) {
  if (itemId == 0) return "";
  if (Character* owner = FindCharacter(ownerId))
    if (const InventoryItem* item = owner->GetItem(itemId)) return item->description;
  return "";
}

// What the event's value identifies, where it is an identifier.
std::string ValueName(const KvnDecisionEvent& e, const GangNames& foundedGangs) {
  // The value is read as a 16-bit id; only the kinds and reasons below make it one, and every
  // other case names nothing.
  const auto id = static_cast<unsigned short>(e.value);
  switch (e.kind) {
    case KVN_DECISION_CRITERIA_TESTED:
      if (e.reason == KVN_BOUND_INCLUDED_GOAL || e.reason == KVN_BOUND_CIRCULAR_INCLUSION)
        return GoalName(id);
      return "";
    case KVN_DECISION_STRATEGY_CONSIDERED:
      return e.reason == KVN_STRATEGY_NO_TARGET ? GoalName(id) : "";
    case KVN_DECISION_STEP_EXECUTED: return e.result == KVN_NO_TARGET ? GoalName(id) : "";
    case KVN_DECISION_GROUP_FOUNDED: return BeingName(id, foundedGangs);
    default: return "";
  }
}

std::string Comparison(const KvnDecisionEvent& e) {
  if (e.kind != KVN_DECISION_CRITERIA_TESTED) return "";
  const _GoalDefNode* goal = GetGoalNode(e.goal);
  if (!goal) return "";
  // Comparison types beyond the known ones compare absolutely.
  const int type = goal->compType <= 4 ? goal->compType : 0;
  return kvn::trace::NameOf(kvn::trace::ComparisonNames(), type);
}

} // namespace

void NameDecision(kvn::trace::DecisionRecord& record, const GangNames& foundedGangs) {
  const KvnDecisionEvent& e = record.event;
  // Each name is filled on its own, so a record gets whatever part of its ids the world still
  // knows.
  record.agentName = BeingName(e.agent, foundedGangs);
  record.otherName = BeingName(e.other, foundedGangs);
  record.goalName = GoalName(e.goal);
  record.strategyName = StrategyName(e.strategy);
  record.actionName = ActionName(e.action);
  // The item is looked up with the event's other being as its owner.
  record.itemName = ItemName(e.item, e.other);
  record.valueName = ValueName(e, foundedGangs);
  record.comparison = Comparison(e);
}

} // namespace kvtest
