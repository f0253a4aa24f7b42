/*
 * Builds and applies the action a user picks for a controlled character. The main action is
 * created from a definition id and aimed from the controlled character at the chosen objective.
 * For a verbal action, up to two reported actions are created and attached the same way. The
 * result is forced and handed to the character as a one-action plan, or the character ends its
 * plan instead.
 */
#include "core/player_choice.h"

#include "core/character.h"

namespace kvtest {
namespace {

constexpr const char* kDeadMark = " <dead>";
constexpr const char* kSelfMark = " <self>";
constexpr const char* kItemSeparator = " - ";

// The player-character window lists at most this many definitions.
constexpr int kDefinitionCapacity = 50;
// The plan a user orders outweighs what the character would choose itself.
constexpr unsigned char kOrderedImportance = 11;

ItemScores* ScoresOf(InventoryItem* item) { return item ? &item->scores : nullptr; }

// A reported action needs an objective; a row without one is left out.
void AttachReported(Action& main, Character& controlled, const ActionChoice& row, bool first) {
  if (!row.action || !row.objective) return;
  Action* reported = CreateAction(row.action->id);
  if (!reported) return;
  // The speaker is the controlled character; the item passed is the chosen item's scores, or null
  // when no item was chosen.
  reported->InitTargets(controlled.GetCoreAddress(), row.objective->GetCoreAddress(),
                        ScoresOf(row.item));
  if (first)
    main.SetReported1(reported);
  else
    main.SetReported2(reported);
  GlobalFree(reported);
}

} // namespace

std::vector<_ActionDefNode*> PlayerActionDefinitions() {
  // The vector is sized to the capacity for the fill call and then shrunk to the count it reports.
  // A count of zero or less gives an empty list.
  std::vector<_ActionDefNode*> definitions(kDefinitionCapacity);
  const int count = FillBufferWithActionPtrs(definitions.data(), kDefinitionCapacity);
  definitions.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  return definitions;
}

bool IsVerbalDefinition(const _ActionDefNode& definition) {
  return definition.actionType == atVerbal;
}

std::string ObjectiveLabel(Character& character, const Character& controlled) {
  std::string label = character.name;
  if (character.IsDead()) label += kDeadMark;
  if (&character == &controlled) label += kSelfMark;
  return label;
}

std::string ItemLabel(const InventoryItem& item) {
  return std::to_string(item.number) + kItemSeparator + item.description;
}

Action* MakeChosenAction(Character& controlled, const PlayerChoice& choice) {
  if (!choice.main.action || !choice.main.objective) return nullptr;
  Action* main = CreateAction(choice.main.action->id);
  if (!main) return nullptr;
  // Reported rows are attached only for verbal definitions, and before the main action's targets
  // are set.
  if (IsVerbalDefinition(*choice.main.action)) {
    AttachReported(*main, controlled, choice.reported1, true);
    AttachReported(*main, controlled, choice.reported2, false);
  }
  main->InitTargets(controlled.GetCoreAddress(), choice.main.objective->GetCoreAddress(),
                    ScoresOf(choice.main.item));
  return main;
}

void CarryOutPlayerChoice(Character& controlled, const PlayerChoice& choice) {
  Action* main = MakeChosenAction(controlled, choice);
  if (!main) return;
  // The user's order skips the character's own willingness and ability checks.
  main->forced = 1;
  controlled.AdoptStrategyFromOneAction(main, kOrderedImportance);
  GlobalFree(main);
}

void DoNothing(Character& controlled) { controlled.End(); }

void ApplyPlayerChoice(Character& controlled, const PlayerChoice& choice) {
  // Any kind other than kNothing carries the choice out, and that in turn does nothing without an
  // action and an objective.
  if (choice.kind == PlayerChoice::Kind::kNothing)
    DoNothing(controlled);
  else
    CarryOutPlayerChoice(controlled, choice);
}

} // namespace kvtest
