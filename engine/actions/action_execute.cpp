// Action: execution through the host's action function, after the checks
// that decide whether the initiator is willing and able.
#include "actions/action.h"
#include "events/history.h"
#include "events/personal_log.h"
#include "foundation/errors.h"
#include "foundation/settings.h"
#include "personality/attitude_tree.h"

namespace {

constexpr int kNoSuddenChange = 100;

int AttitudeOrZero(const _Core& from, const _Core& to) {
  const signed char attitude = GetAttitude(to.id, from.attitudes, KVN_VIEW_VALUE1);
  return attitude == KVN_NO_VALUE ? 0 : attitude;
}

// Runs the checks in their order; the first that fails gives the result.
// The meanness checks change the initiator's courage in place.
KvnExecutionResult FirstFailedCheck(Action& action, int probe, unsigned char toggles,
                                    signed char meannessAdjust) {
  using namespace kvn;
  _Core& initiator = *action.initiator;
  const _Core& objective = *action.objective;
  if (probe && Settings().historyUse &&
      History().IsEventRegistered(initiator.id, action.id, objective.id,
                                  action.objItem ? action.objItem->id : 0, KVN_EVENT_FAILED_ACTION))
    return KVN_FAILED_BEFORE;
  if (initiator.intelligence < action.minIntelligence) return KVN_NOT_INTELLIGENT_ENOUGH;
  if (action.type != atVital && action.ForeignnessCheck() < action.type) return KVN_TOO_FOREIGN;

  const int attitude = AttitudeOrZero(initiator, objective);
  if (attitude > action.maxAttitude) return KVN_ATTITUDE_ABOVE_MAXIMUM;
  if (attitude < action.minAttitude) return KVN_ATTITUDE_BELOW_MINIMUM;

  // An alignment conflict holds the initiator back unless a sudden change
  // overcomes it: the roll has to stay within its sudden change probability.
  const int roll = Settings().suddenChangeUse ? Random(0, 100) : kNoSuddenChange;
  const bool holdsBack = initiator.suddenChangeProb < roll;
  const int wickedness = AlignmentConflict(action.actualWickedness, initiator.wickedness);
  if (wickedness != 0 && holdsBack) return wickedness > 0 ? KVN_TOO_WICKED : KVN_TOO_GOOD;
  const int anarchy = AlignmentConflict(action.actualAnarchy, initiator.anarchy);
  if (anarchy != 0 && holdsBack) return anarchy > 0 ? KVN_TOO_CHAOTIC : KVN_TOO_LAWFUL;

  if (action.type == atCommercial && !action.WealthCheck(toggles & KVN_TRUE_WEALTH))
    return KVN_DEAL_NOT_WORTH_IT;
  if (ReadsMeannessAdjustment(action)) {
    const int trueMeanness = toggles & KVN_TRUE_MEANNESS;
    if (!action.MeannessCheck(kStrongerObjectiveCheck, trueMeanness, meannessAdjust))
      return KVN_OBJECTIVE_TOO_STRONG;
    if (!action.MeannessCheck(kCourageCheck, trueMeanness, meannessAdjust))
      return KVN_LACKS_COURAGE;
  }
  return KVN_EXECUTED;
}

} // namespace

bool kvn::ReadsMeannessAdjustment(const Action& action) {
  return !action.forced && action.type == atVital && action.actualAttitudeChange < 0;
}

// Every check and the marking of the objective need the objective, so an
// action without one is not executable, like one without initiator.
// A probe leaves the initiator as it found it, whatever the checks did.
unsigned char Action::Execute(void* param, int probe, unsigned char toggles,
                              signed char meannessAdjust) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!ready || !initiator || !objective) {
    kvn::SetLastKVErrorCode(KVN_NULL_POINTER_PROPERTY);
    return KVN_NOT_EXECUTABLE;
  }
  const _Core before = *initiator;
  const unsigned char failed =
      forced ? KVN_EXECUTED : FirstFailedCheck(*this, probe, toggles, meannessAdjust);
  if (probe) {
    *initiator = before;
    return failed;
  }
  if (failed != KVN_EXECUTED) return failed;

  UpdateObjective();
  initiator->lastActionId = id;
  if (!actionFn) return KVN_NOT_EXECUTABLE;
  return actionFn(param) ? KVN_EXECUTED : KVN_FUNCTION_FAILED;
}
