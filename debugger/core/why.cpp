/*
 * Builds the "Why?" tree for a character. The trace library explains the kept decision records for
 * that character, limited to one target when a target is given. A line on the plan the character
 * follows now is placed first. When the kept decisions were cut short, a note saying so is placed
 * last.
 */
#include "core/why.h"

#include <string>

#include "core/character.h"
#include "core/decision_log.h"
#include "core/world.h"

namespace kvtest {
namespace {

constexpr const char* kCut =
    "(The world is large: only the first decisions of its last scan pass were kept.)";

std::string NameOf(const _Core* being) {
  // A null objective reads as "nobody".
  if (!being) return "nobody";
  if (const Character* character = FindCharacter(being->id)) return character->name;
  // A being with no matching character is named by its number.
  return "being " + std::to_string(being->id);
}

// What the character follows as the turn stands.
std::string PlanNow(Character& who) {
  const std::string name = who.name;
  if (who.IsDead()) return name + " is dead.";
  // Goal id 0 means no goal is set.
  if (who.GetGoal().id == 0) return name + " follows no plan.";
  // Used when the strategy id has no definition node.
  std::string plan = "a one-action plan";
  if (const _StrategyDefNode* definition = GetStrategyNode(who.Strategy::GetID()))
    plan =
        "'" + std::string(definition->name) + "' (strategy " + std::to_string(definition->id) + ")";
  std::string text = name + " follows " + plan + ", importance " +
                     std::to_string(who.GetImportance()) + ", against " +
                     NameOf(who.GetObjective());
  if (_ActionNode* next = who.GetNextAction()) {
    const _ActionDefNode* action = GetActionNode(next->action.GetID());
    // The step order is shown even when the action has no definition; only the name is then left
    // out.
    text += "; next step " + std::to_string(who.GetNextActionOrder());
    if (action) text += " ('" + std::string(action->name) + "')";
  }
  return text + ".";
}

} // namespace

kvn::trace::Explanation ExplainWhy(Character& who, Character* target) {
  const std::vector<kvn::trace::DecisionRecord> records = KeptDecisions();
  kvn::trace::Explanation why =
      kvn::trace::ExplainLastDecisions(records, who.id, target ? target->id : 0, who.name);
  // Inserted at the front so the current plan leads the tree, before the scanned goals.
  why.children.insert(why.children.begin(), {PlanNow(who), {}});
  if (KeptDecisionsCut()) why.children.push_back({kCut, {}});
  return why;
}

} // namespace kvtest
