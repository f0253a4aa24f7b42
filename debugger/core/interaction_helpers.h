// What every interaction shares: the checks of the parameter block, looking
// up participants and names, and the objective's afterthought.
#pragma once

#include <string>

#include "core/character.h"
#include "core/interaction_param.h"

namespace kvtest {

// Checks the block and handles a party acting; 0 means the interaction fails.
int CheckInteraction(InteractionParam* param);

// The objective of X's current action reacts and says what it thinks.
void Afterthought(Character& x);

// The character that is the objective of the action, or null.
Character* ObjectiveCharacter(Action* action);

// At most 21 characters of the definition's name; empty without a definition.
std::string ActionName(unsigned short actionId);

// The engine's last thought and verbal output; empty when there is none.
std::string LastThought();
std::string VerbalOutput();

} // namespace kvtest
