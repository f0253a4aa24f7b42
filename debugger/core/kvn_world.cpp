/*
 * Binds the thirteen interaction functions to their labels and gives a host two setup steps:
 * putting the world back to a fresh state between games, and starting the engine with the
 * debugger's settings.
 */
#include "core/kvn_world.h"

#include "core/interactions.h"
#include "core/kept_turns.h"

namespace kvtest {
namespace {

// Adapts a one-parameter interaction to the two-parameter labelled-action signature, dropping the
// second argument.
template <int (*Interaction)(void*)>
int CallInteraction(void* param, void*) {
  return Interaction(param);
}

struct LabelledInteraction {
  const char* label;
  KvnLabelledActionFn function;
};

// Each label must match the name the tables use; every entry is registered with nullptr as its
// extra argument.
constexpr LabelledInteraction kInteractions[] = {
    {"Leave", CallInteraction<Leave>},
    {"Attack", CallInteraction<Attack>},
    {"NonLethalAttack", CallInteraction<NonLethalAttack>},
    {"GroupNonLethalAttack", CallInteraction<GroupNonLethalAttack>},
    {"TakeItem", CallInteraction<TakeItem>},
    {"Steal", CallInteraction<Steal>},
    {"GiveItem", CallInteraction<GiveItem>},
    {"GatherGang", CallInteraction<GatherGang>},
    {"Statement", CallInteraction<Statement>},
    {"Request", CallInteraction<Request>},
    {"Deal", CallInteraction<Deal>},
    {"Tease", CallInteraction<Tease>},
    {"Threat", CallInteraction<Threat>},
};

} // namespace

void RegisterInteractionLabels() {
  for (const LabelledInteraction& interaction : kInteractions)
    RegisterActionFunction(interaction.label, interaction.function, nullptr);
}

void ResetWorldForNewGame() {
  ClearWorld();
  ForgetKeptTurns();
  ClearMessageList();
  Settings() = DebuggerSettings{};
  // rescan makes the next turn begin with a scan; AutoNumber at 0 restarts agent identifiers.
  TheWorld().rescan = true;
  Agent::AutoNumber = 0;
}

bool StartWorldEngine(const std::string& folder) {
  // A folder the engine rejects returns false before the engine is started.
  if (!SetDefinitionsDirectory(folder.c_str())) return false;
  const bool started = StartEngine();
  // The settings are handed over even when StartEngine fails.
  HandSettingsToEngine();
  return started;
}

} // namespace kvtest
