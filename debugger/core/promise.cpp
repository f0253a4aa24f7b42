#include "core/promise.h"

#include "core/front_end.h"
#include "core/interaction_helpers.h"
#include "core/interactions.h"

namespace kvtest {
namespace {

constexpr const char* kNoPromiseAction = "Error - cannot find promise action";

} // namespace

int KeepPromise(Action* promised, Character* keeper, unsigned char importance) {
  if (!promised || !keeper) {
    PrintLine(kNoPromiseAction);
    return 0;
  }
  if (promised->GetObjItem()) {
    // The hand-over is the keeper's own deed, not a step of anyone's plan.
    InteractionParam handOver{keeper, nullptr, promised};
    GiveItem(&handOver);
    return 1;
  }
  if (!keeper->AdoptStrategyFromOneAction(promised, importance)) {
    Afterthought(*keeper);
    return 0;
  }
  return 1;
}

} // namespace kvtest
