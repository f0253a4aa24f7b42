// Remembered failures: a plan that was given up against a being is not tried
// on that being again while the history is in use.
#include "agents/failed_strategy_key.h"
#include "foundation/settings.h"
#include "kvn.h"

int Agent::WasStrategyFailure(Strategy* candidate) {
  if (!kvn::Settings().historyUse || !candidate || !candidate->objective) return 0;
  return kvn::IsFailedStrategyRegistered(kvn::MakeFailedStrategyKey(*this, *candidate)) ? 1 : 0;
}
