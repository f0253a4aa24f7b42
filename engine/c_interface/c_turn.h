// What the C interface's turn shares with its action functions and its
// other calls.
#pragma once

#include "c_interface/c_handles.h"

namespace kvn::c {

// The pointer the act pass hands the engine for each actor: the engine gives
// it to the action function unchanged.
struct TurnBlock {
  kvn_population* population;
  kvn_character* actor;
  void* turnData;
};

// Whether a turn is under way: characters and items must not go away then,
// since the engine still points at them.
bool PlayingTurn();
kvn_status RefuseDuringTurn(const char* what);

bool DefinitionsLoaded();
kvn_status NotLoaded();

} // namespace kvn::c
