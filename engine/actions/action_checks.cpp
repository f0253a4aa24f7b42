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

} // namespace kvn

// The checks need both beings; without them an action fails every check and
// the missing reference is reported.
int Action::MeannessCheck(int which, int trueMeanness, signed char meannessAdjust) {
  if (!initiator || !objective) {
    kvn::SetLastKVErrorCode(KVN_NULL_POINTER_PROPERTY);
    return 0;
  }
  signed char d = static_cast<signed char>(
      initiator->meanness - (trueMeanness ? objective->meanness : objective->seemedMeanness));
  d = static_cast<signed char>(d - meannessAdjust / 2);
  if (which == kvn::kStrongerObjectiveCheck && initiator->intelligence > kCleverIntelligence &&
      d < 0)
    return 0;
  d = static_cast<signed char>(d + initiator->courage);
  if (d < requiredCourage) return 0;
  initiator->courage = d;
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
  const int wealth = trueWealth ? objective->wealth : objective->seemedWealth;
  return GetDealValue() >= wealth / kWealthShare ? 1 : 0;
}

signed char Action::GetDealValue() {
  if ((!reported1 && !reported2) || !initiator || !objective) {
    kvn::SetLastKVErrorCode(KVN_NULL_POINTER_PROPERTY);
    return 0;
  }
  if (objItem) return kvn::ItemWorth(*initiator, *objItem);
  return PersonalEvaluate(reported2 ? *reported2 : *reported1, *initiator);
}
