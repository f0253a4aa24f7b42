/*
 * Brings the engine up and down for the debugger. StartEngine loads the action library with
 * DefaultAction as the fallback and installs the member check. DefinitionTableWarnings reports
 * table-file problems. StopEngine frees the turn, lists, world and population in a fixed order and
 * only then announces that the world was replaced.
 */
#include "core/engine_session.h"

#include "core/decision_log.h"
#include "core/default_action.h"
#include "core/kept_turns.h"
#include "core/member_check.h"
#include "core/turn.h"
#include "core/world.h"
#include "core/world_changes.h"
#include "editor/tables/definition_check.h"
#include "kvn.h"

namespace kvtest {
namespace {

char kNotLoaded[] = "KV wasn't loaded properly";

} // namespace

bool StartEngine() {
  // Listening from the start, the log hears of the actions left unbound.
  StartDecisionLog();
  const bool loaded = InitActionLib(DefaultAction) != 0;
  if (!loaded) Stop(kNotLoaded);
  SetDefaultMemberCheckFn(ConfirmMember);
  return loaded;
}

std::vector<std::string> DefinitionTableWarnings() {
  const std::string directory = GetDefinitionsDirectory();
  kvn::tables::DefinitionSet tables;
  // When LoadDefinitionSet returns true there are no warnings; otherwise each problem
  // CheckTableFiles finds is prefixed with the directory.
  if (kvn::tables::LoadDefinitionSet(directory, tables)) return {};
  std::vector<std::string> warnings;
  for (const kvn::tables::DefinitionProblem& problem : kvn::tables::CheckTableFiles(tables))
    warnings.push_back(directory + problem.text);
  return warnings;
}

void StopEngine() {
  AbandonTurn();
  FreeLibLists();
  ClearWorld();
  ForgetKeptTurns();
  FreeDynamicTACAssumptionPopulation();
  StopDecisionLog();
  NotifyWorldChanged(WorldChange::kReplaced);
}

} // namespace kvtest
