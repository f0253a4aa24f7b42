// Action: execution through the host's action function, after the checks
// that decide whether the initiator is willing and able.
#include "actions/action.h"
#include "events/history.h"
#include "events/personal_log.h"
#include "foundation/errors.h"
#include "foundation/observer.h"
#include "foundation/settings.h"
#include "personality/attitude_tree.h"

namespace {

constexpr int kNoSuddenChange = 100;

int AttitudeOrZero(const _Core& from, const _Core& to) {
  const signed char attitude = GetAttitude(to.id, from.attitudes, KVN_VIEW_VALUE1);
  return attitude == KVN_NO_VALUE ? 0 : attitude;
}

// What a refusing check compared, for the decision observer.
KvnExecutionResult Refused(KvnExecutionResult code, KvnDecisionEvent* detail, int value, int low,
                           int high = 0) {
  if (detail) {
    detail->value = value;
    detail->low = low;
    detail->high = high;
  }
  return code;
}

// Runs the checks in their order; the first that fails gives the result.
// The meanness checks change the initiator's courage in place. With a
// detail, what the refusing check compared is written there.
KvnExecutionResult FirstFailedCheck(Action& action, int probe, unsigned char toggles,
                                    signed char meannessAdjust, KvnDecisionEvent* detail) {
  using namespace kvn;
  _Core& initiator = *action.initiator;
  const _Core& objective = *action.objective;
  if (probe && Settings().historyUse &&
      History().IsEventRegistered(initiator.id, action.id, objective.id,
                                  action.objItem ? action.objItem->id : 0, KVN_EVENT_FAILED_ACTION))
    return KVN_FAILED_BEFORE;
  if (initiator.intelligence < action.minIntelligence)
    return Refused(KVN_NOT_INTELLIGENT_ENOUGH, detail, initiator.intelligence,
                   action.minIntelligence);
  if (action.type != atVital) {
    const signed char tolerance = action.ForeignnessCheck();
    if (tolerance < action.type) return Refused(KVN_TOO_FOREIGN, detail, tolerance, action.type);
  }

  const int attitude = AttitudeOrZero(initiator, objective);
  if (attitude > action.maxAttitude)
    return Refused(KVN_ATTITUDE_ABOVE_MAXIMUM, detail, attitude, action.minAttitude,
                   action.maxAttitude);
  if (attitude < action.minAttitude)
    return Refused(KVN_ATTITUDE_BELOW_MINIMUM, detail, attitude, action.minAttitude,
                   action.maxAttitude);

  // An alignment conflict holds the initiator back unless a sudden change
  // overcomes it: the roll has to stay within its sudden change probability.
  const int roll = Settings().suddenChangeUse ? Random(0, 100) : kNoSuddenChange;
  const bool holdsBack = initiator.suddenChangeProb < roll;
  const int wickedness = AlignmentConflict(action.actualWickedness, initiator.wickedness);
  if (wickedness != 0 && holdsBack)
    return Refused(wickedness > 0 ? KVN_TOO_WICKED : KVN_TOO_GOOD, detail, action.actualWickedness,
                   initiator.wickedness);
  const int anarchy = AlignmentConflict(action.actualAnarchy, initiator.anarchy);
  if (anarchy != 0 && holdsBack)
    return Refused(anarchy > 0 ? KVN_TOO_CHAOTIC : KVN_TOO_LAWFUL, detail, action.actualAnarchy,
                   initiator.anarchy);

  const int trueWealth = toggles & KVN_TRUE_WEALTH;
  if (action.type == atCommercial && !action.WealthCheck(trueWealth))
    return detail ? Refused(KVN_DEAL_NOT_WORTH_IT, detail, action.GetDealValue(),
                            DealThreshold(action, trueWealth))
                  : KVN_DEAL_NOT_WORTH_IT;
  if (ReadsMeannessAdjustment(action)) {
    const int trueMeanness = toggles & KVN_TRUE_MEANNESS;
    const MeannessMeasure before =
        detail ? MeasureMeanness(action, trueMeanness, meannessAdjust) : MeannessMeasure{};
    if (!action.MeannessCheck(kStrongerObjectiveCheck, trueMeanness, meannessAdjust))
      return Refused(KVN_OBJECTIVE_TOO_STRONG, detail, before.margin, 0);
    const MeannessMeasure after =
        detail ? MeasureMeanness(action, trueMeanness, meannessAdjust) : MeannessMeasure{};
    if (!action.MeannessCheck(kCourageCheck, trueMeanness, meannessAdjust))
      return Refused(KVN_LACKS_COURAGE, detail, after.courage, action.requiredCourage);
  }
  return KVN_EXECUTED;
}

// The observer learns which step was refused and why; a refusal while a plan
// is only being tried is reported at once, one of a step being executed with
// the step's result.
void NoteRefusal(const Action& action, unsigned char result, int probe,
                 const KvnDecisionEvent& detail) {
  using namespace kvn;
  Observation& o = TheObservation();
  o.refusedStep = &action;
  o.refusal = detail;
  o.refusal.result = result;
  if (!probe) return;
  KvnDecisionEvent event = detail;
  event.kind = KVN_DECISION_STEP_REFUSED;
  event.purpose = o.purpose;
  event.agent = action.initiator ? action.initiator->id : 0;
  event.other = action.objective ? action.objective->id : 0;
  event.action = action.id;
  event.item = action.objItem ? action.objItem->id : 0;
  event.result = result;
  Report(event);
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
    if (kvn::Observing())
      NoteRefusal(*this, KVN_NOT_EXECUTABLE, probe, kvn::DecisionEvent(KVN_DECISION_STEP_REFUSED));
    return KVN_NOT_EXECUTABLE;
  }
  const _Core before = *initiator;
  const bool observing = kvn::Observing();
  KvnDecisionEvent detail =
      observing ? kvn::DecisionEvent(KVN_DECISION_STEP_REFUSED) : KvnDecisionEvent{};
  const unsigned char failed = forced ? KVN_EXECUTED
                                      : FirstFailedCheck(*this, probe, toggles, meannessAdjust,
                                                         observing ? &detail : nullptr);
  if (observing && failed != KVN_EXECUTED) {
    // The values are those the checks saw, before a probe puts the initiator back.
    NoteRefusal(*this, failed, probe, detail);
  }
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
