/*
 * Builds the summaries a front end shows for one character: its plan, state, gang and attitudes,
 * gathered into a CharacterDigest or formatted as short texts. Names of other beings come from
 * BeingName, which searches the world's characters first and then its groups.
 */
#include "core/character_digest.h"

#include <algorithm>

#include "core/interaction_helpers.h"
#include "core/text_format.h"
#include "core/world.h"
#include "engine/personality/attitude_words.h"

namespace kvtest {
namespace {

constexpr const char* kNoPlan = "no plan";
constexpr const char* kPlan = "plan";
constexpr const char* kNext = ", next ";
constexpr const char* kOn = " on ";
constexpr const char* kOneAction = "one action";
constexpr const char* kAwake = "awake";
constexpr const char* kUnconscious = "unconscious";
constexpr const char* kDead = "dead";
constexpr const char* kUserControlled = "user-controlled";
constexpr const char* kUnknownBeing = "#%u";

// Walks the attitude tree in order, lower branch first, so rows arrive in the tree's own order
// before AttitudesOf re-sorts them.
void CollectAttitudes(const _Attitude* node, std::vector<AttitudeRow>& rows) {
  if (!node) return;
  CollectAttitudes(node->lower, rows);
  // value1: the value the engine reads by default.
  rows.push_back({node->id, BeingName(node->id), node->value1, kvn::AttitudeWord(node->value1)});
  CollectAttitudes(node->higher, rows);
}

// Empty when there is no next action; a plan without a strategy definition counts as a single
// action.
std::string StrategyName(Character& character) {
  if (!character.GetNextAction()) return {};
  if (_StrategyDefNode* definition = GetStrategyNode(character.Strategy::GetID()))
    return definition->name;
  return kOneAction;
}

// The first group in the world's list that has the character as a member; empty when none does.
std::string GangOf(Character& character) {
  for (_GroupNode* node = TheWorld().groups; node; node = node->next)
    if (node->group->IsGroupMember(character.GetID())) return node->name;
  return {};
}

} // namespace

// Characters are searched before groups, so a character wins when both share an id; an id of 7
// found in neither gives "#7".
std::string BeingName(unsigned short id) {
  if (Character* character = FindCharacter(id)) return character->name;
  for (_GroupNode* node = TheWorld().groups; node; node = node->next)
    if (node->group->GetID() == id) return node->name;
  return Format(kUnknownBeing, static_cast<unsigned>(id));
}

std::vector<AttitudeRow> AttitudesOf(Character& character) {
  std::vector<AttitudeRow> rows;
  CollectAttitudes(character.GetCoreAddress()->attitudes, rows);
  // Stable, so rows equal in both value and name keep their tree order; values 5, 5, -2 toward
  // "Bob", "Al", "Cy" come out as Al, Bob, Cy.
  std::stable_sort(rows.begin(), rows.end(), [](const AttitudeRow& a, const AttitudeRow& b) {
    return a.value != b.value ? a.value > b.value : a.toward < b.toward;
  });
  return rows;
}

CharacterDigest DigestOf(Character& character) {
  CharacterDigest digest;
  digest.plan = StrategyName(character);
  if (_ActionNode* next = character.GetNextAction()) {
    digest.nextStep = ActionName(next->action.GetID());
    // A step gets its objective when it is executed; until then the plan's
    // objective is the one it is aimed at.
    _Core* objective = next->action.GetObjective();
    if (!objective) objective = character.Strategy::GetObjective();
    if (objective) digest.objective = BeingName(objective->id);
    // Objective and importance stay at their defaults when there is no next action.
    digest.importance = character.GetImportance();
  }
  digest.failures = character.failureCount;
  // Thoughts are keyed by the character's id; a character with none keeps an empty thought.
  const auto thought = TheWorld().thoughts.find(character.id);
  if (thought != TheWorld().thoughts.end()) digest.thought = thought->second;
  digest.state = StateText(character);
  digest.gang = GangOf(character);
  digest.attitudes = AttitudesOf(character);
  return digest;
}

std::string PlanText(Character& character) {
  _ActionNode* next = character.GetNextAction();
  if (!next) return kNoPlan;
  std::string text = kPlan;
  if (_StrategyDefNode* definition = GetStrategyNode(character.Strategy::GetID()))
    text += std::string(" ") + Quoted(definition->name);
  text += kNext + Quoted(ActionName(next->action.GetID()));
  if (Character* objective = ObjectiveCharacter(&next->action))
    text += kOn + std::string(objective->name);
  return text;
}

std::string StateText(Character& character) {
  std::string text;
  auto add = [&text](const char* word) { text += text.empty() ? word : std::string(", ") + word; };
  // Death is checked before consciousness, so a dead character never shows as unconscious; an
  // unconscious user-controlled one gives "unconscious, user-controlled".
  if (character.IsDead())
    add(kDead);
  else if (!character.conscious)
    add(kUnconscious);
  if (character.userControlled) add(kUserControlled);
  return text.empty() ? kAwake : text;
}

} // namespace kvtest
