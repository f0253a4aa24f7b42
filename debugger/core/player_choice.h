// What the user decides for a user-controlled character at its turn, and
// carrying that decision out.
#pragma once

#include <string>
#include <vector>

#include "kvn.h"

class Character;
class InventoryItem;

namespace kvtest {

// One row of the choice: an action definition, its objective and an item.
struct ActionChoice {
  _ActionDefNode* action = nullptr;
  Character* objective = nullptr;
  InventoryItem* item = nullptr; // one of the objective's items, or none
};

struct PlayerChoice {
  enum class Kind {
    kCarryOut, // the choice below; without an action and an objective the character decides
    kNothing,  // the character drops its plan
  };
  Kind kind = Kind::kCarryOut;
  ActionChoice main;
  // What a verbal main action talks about; ignored for other actions.
  ActionChoice reported1;
  ActionChoice reported2;
};

// The action definitions a user may choose from: the built-in entry 0 first,
// then at most 49 definitions of the actions table.
std::vector<_ActionDefNode*> PlayerActionDefinitions();

bool IsVerbalDefinition(const _ActionDefNode& definition);

// A character as the objective lists show it: its name, marked when dead or
// when it is the controlled character.
std::string ObjectiveLabel(Character& character, const Character& controlled);

// An item as the item lists show it: its number and description.
std::string ItemLabel(const InventoryItem& item);

// The action the choice names, aimed as chosen and not yet forced; null
// without an action and an objective, or when it cannot be made. The caller
// releases it with GlobalFree.
Action* MakeChosenAction(Character& controlled, const PlayerChoice& choice);

// Gives the controlled character a one-action plan from the choice. Without an
// action and an objective nothing happens and the character decides itself.
void CarryOutPlayerChoice(Character& controlled, const PlayerChoice& choice);

// The character drops its plan and does nothing this turn.
void DoNothing(Character& controlled);

// Applies whatever the front end returned.
void ApplyPlayerChoice(Character& controlled, const PlayerChoice& choice);

} // namespace kvtest
