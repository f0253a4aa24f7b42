// Action: execution through the host's action function, after the checks
// that decide whether the initiator is willing and able.
#include "actions/action.h"
#include "events/history.h"
#include "events/personal_log.h"
#include "foundation/errors.h"
#include "foundation/settings.h"
#include "personality/attitude_tree.h"

namespace {

constexpr unsigned char kTrueMeanness = 0x01;
constexpr unsigned char kTrueWealth = 0x02;
constexpr int kNoSuddenChange = 100;

int AttitudeOrZero(const _Core& from, const _Core& to) {
  const signed char attitude = GetAttitude(to.id, from.attitudes, 1);
  return attitude == kvn::kNoAttitude ? 0 : attitude;
}

// Runs the checks in their order; the first that fails gives the result.
// The meanness checks change the initiator's courage in place.
kvn::ExecuteResult FirstFailedCheck(Action& action, int probe, unsigned char toggles,
                                    signed char meannessAdjust) {
  using namespace kvn;
  _Core& initiator = *action.initiator;
  const _Core& objective = *action.objective;
  if (probe && Settings().historyUse &&
      History().IsEventRegistered(initiator.id, action.id, objective.id,
                                  action.objItem ? action.objItem->id : 0, kEventFailedAction))
    return kAlreadyRegistered;
  if (initiator.intelligence < action.minIntelligence) return kNotIntelligentEnough;
  if (action.type != atVital && action.ForeignnessCheck() < action.type) return kTooForeign;

  const int attitude = AttitudeOrZero(initiator, objective);
  if (attitude > action.maxAttitude) return kAttitudeAboveMaximum;
  if (attitude < action.minAttitude) return kAttitudeBelowMinimum;

  // An alignment conflict holds the initiator back unless a sudden change
  // overcomes it: the roll has to stay within its sudden change probability.
  const int roll = Settings().suddenChangeUse ? Random(0, 100) : kNoSuddenChange;
  const bool holdsBack = initiator.suddenChangeProb < roll;
  const int wickedness = AlignmentConflict(action.actualWickedness, initiator.wickedness);
  if (wickedness != 0 && holdsBack) return wickedness > 0 ? kTooWicked : kTooGood;
  const int anarchy = AlignmentConflict(action.actualAnarchy, initiator.anarchy);
  if (anarchy != 0 && holdsBack) return anarchy > 0 ? kTooChaotic : kTooLawful;

  if (action.type == atCommercial && !action.WealthCheck(toggles & kTrueWealth))
    return kDealNotWorthIt;
  if (action.type == atVital && action.actualAttitudeChange < 0) {
    const int trueMeanness = toggles & kTrueMeanness;
    if (!action.MeannessCheck(kStrongerObjectiveCheck, trueMeanness, meannessAdjust))
      return kObjectiveTooStrong;
    if (!action.MeannessCheck(kCourageCheck, trueMeanness, meannessAdjust)) return kLacksCourage;
  }
  return kExecuted;
}

} // namespace

// Every check and the marking of the objective need the objective, so an
// action without one is not executable, like one without initiator.
// A probe leaves the initiator as it found it, whatever the checks did.
unsigned char Action::Execute(void* param, int probe, unsigned char toggles,
                              signed char meannessAdjust) {
  kvn::SetLastKVErrorCode(kvn::kSuccess);
  if (!ready || !initiator || !objective) {
    kvn::SetLastKVErrorCode(kvn::kNullPointerProperty);
    return kvn::kNotExecutable;
  }
  const _Core before = *initiator;
  const unsigned char failed =
      forced ? kvn::kExecuted : FirstFailedCheck(*this, probe, toggles, meannessAdjust);
  if (probe) {
    *initiator = before;
    return failed;
  }
  if (failed != kvn::kExecuted) return failed;

  UpdateObjective();
  initiator->lastActionId = id;
  if (!actionFn) return kvn::kNotExecutable;
  return actionFn(param) ? kvn::kExecuted : kvn::kFunctionFailed;
}
