// Keeping what a character agreed to in words.
#pragma once

#include "core/character.h"

namespace kvtest {

// The character takes on the promised action: an item is handed over at once,
// any other action becomes the character's one-action plan of the given
// importance. Returns 0 when there is nothing to keep or the plan is not
// taken up (the objective of the character's action then has its say).
int KeepPromise(Action* promised, Character* keeper, unsigned char importance);

} // namespace kvtest
