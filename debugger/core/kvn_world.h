// The debugger's world as a library (kvn_world) for hosts of their own: the
// characters with their items, the thirteen interactions, the turn and the
// characters file, exactly as kvtest plays them. A host installs a front end
// (core/front_end.h), starts the engine with StartWorldEngine, builds the
// world with the character sheet (core/character_sheet.h) or loads a
// characters file (core/main_commands.h), and plays turns (core/turn.h).
#pragma once

#include "core/character_digest.h"
#include "core/character_sheet.h"
#include "core/decision_log.h"
#include "core/engine_session.h"
#include "core/front_end.h"
#include "core/main_commands.h"
#include "core/settings.h"
#include "core/turn.h"
#include "core/world.h"

namespace kvtest {

// Registers the thirteen interaction functions under their labels, so that
// the tables bind to them whatever program the world runs in (kvtest itself
// also finds them among its own exports, as its tables' calling module).
void RegisterInteractionLabels();

// A world that starts as the first of the process: no characters, no
// history, the event counter at 0, agent identifiers from the start again,
// the debugger's default settings. Call it between games so that each is
// played exactly as it would be on its own.
void ResetWorldForNewGame();

// Starts the engine on the definitions in `folder` (StartEngine) and hands
// it the settings. Labels bind now: register the interactions first
// (RegisterInteractionLabels), then any function of the host's own that is
// to replace one. Returns whether the definitions were loaded.
bool StartWorldEngine(const std::string& folder);

} // namespace kvtest
