// What the player-character window tells the user before the choice: what
// CHARACTER'S DECISION would do, and for an action the user ordered, the
// check the character would fail if it were not ordered.
#pragma once

#include <string>

#include "core/player_choice.h"

class Character;

namespace kvtest {

// With an action and an objective chosen, CHARACTER'S DECISION carries the
// choice out as GO FOR IT does; without, the character follows its own plan.
std::string CharactersDecisionText(Character& controlled, const PlayerChoice& choice);

// The first willingness or ability check the chosen action would fail, with
// what it compared; empty when it would pass them all (or nothing is chosen).
// The order skips these checks: this says what the character would refuse.
std::string ForcedCheckText(Character& controlled, const PlayerChoice& choice);

} // namespace kvtest
