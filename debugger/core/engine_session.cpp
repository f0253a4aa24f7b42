#include "core/engine_session.h"

#include "core/default_action.h"
#include "core/kept_turns.h"
#include "core/member_check.h"
#include "core/world.h"
#include "kvn.h"

namespace kvtest {
namespace {

char kNotLoaded[] = "KV wasn't loaded properly";

} // namespace

bool StartEngine() {
  const bool loaded = InitActionLib(DefaultAction) != 0;
  if (!loaded) Stop(kNotLoaded);
  SetDefaultMemberCheckFn(ConfirmMember);
  return loaded;
}

void StopEngine() {
  FreeLibLists();
  ClearWorld();
  ForgetKeptTurns();
  FreeDynamicTACAssumptionPopulation();
}

} // namespace kvtest
