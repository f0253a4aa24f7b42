// Action: the willingness and ability checks and the value of a deal.
#include "actions/action.h"
#include "foundation/errors.h"
#include "personality/opinion.h"

namespace {

constexpr int kConflictDistance = 50;
constexpr int kCleverIntelligence = 9;
constexpr signed char kGreatestTolerance = 4;
constexpr int kWealthShare = 5; // a deal must be worth a fifth of the objective's wealth

} // namespace

namespace kvn {

int AlignmentConflict(signed char actionScore, signed char beingScore) {
  if (actionScore == 0) return 0;
  const int difference = actionScore - beingScore;
  if (difference > kConflictDistance && actionScore > 0) return 1;
  if (difference < -kConflictDistance && actionScore < 0) return -1;
  return 0;
}

MeannessMeasure MeasureMeanness(const Action& action, int trueMeanness,
                                signed char meannessAdjust) {
  const _Core& objective = *action.objective;
  signed char margin = static_cast<signed char>(
      action.initiator->meanness - (trueMeanness ? objective.meanness : objective.seemedMeanness));
  margin = static_cast<signed char>(margin - meannessAdjust / 2);
  return MeannessMeasure{margin, static_cast<signed char>(margin + action.initiator->courage)};
}

int DealThreshold(const Action& action, int trueWealth) {
  const int wealth = trueWealth ? action.objective->wealth : action.objective->seemedWealth;
  return wealth / kWealthShare;
}

} // namespace kvn

// The checks need both beings; without them an action fails every check and
// the missing reference is reported.
int Action::MeannessCheck(int which, int trueMeanness, signed char meannessAdjust) {
  if (!initiator || !objective) {
    kvn::SetLastKVErrorCode(KVN_NULL_POINTER_PROPERTY);
    return 0;
  }
  const kvn::MeannessMeasure measure = kvn::MeasureMeanness(*this, trueMeanness, meannessAdjust);
  if (which == kvn::kStrongerObjectiveCheck && initiator->intelligence > kCleverIntelligence &&
      measure.margin < 0)
    return 0;
  if (measure.courage < requiredCourage) return 0;
  initiator->courage = measure.courage;
  return 1;
}

// A quotient of 0 counts as the greatest tolerance, as does anything above it.
signed char Action::ForeignnessCheck() {
  if (!initiator || !objective) {
    kvn::SetLastKVErrorCode(KVN_NULL_POINTER_PROPERTY);
    return 0;
  }
  int distance = kvn::ScoreDistance(initiator->foreignness, objective->foreignness);
  if (distance == 0) distance = 1;
  const int tolerance = initiator->intelligence / distance;
  if (tolerance == 0 || tolerance > kGreatestTolerance) return kGreatestTolerance;
  return static_cast<signed char>(tolerance);
}

int Action::WealthCheck(int trueWealth) {
  if (!objective) return 1;
  return GetDealValue() >= kvn::DealThreshold(*this, trueWealth) ? 1 : 0;
}

signed char Action::GetDealValue() {
  if ((!reported1 && !reported2) || !initiator || !objective) {
    kvn::SetLastKVErrorCode(KVN_NULL_POINTER_PROPERTY);
    return 0;
  }
  if (objItem) return kvn::ItemWorth(*initiator, *objItem);
  return PersonalEvaluate(reported2 ? *reported2 : *reported1, *initiator);
}
