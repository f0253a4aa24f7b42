// Opinion and personal evaluation of actions.
#include "personality/opinion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "personality/attitude_tree.h"
#include "personality/impressions.h"

namespace kvn {

// The subtraction is done in int, so -128 and 127 give 255 instead of wrapping.
unsigned char ScoreDistance(signed char a, signed char b) {
  return static_cast<unsigned char>(std::abs(a - b));
}

signed char ItemWorth(const _Core& being, const ItemScores& item) {
  constexpr int kPlainLiking = 30;
  const int attitude = ItemAttitude(being, item);
  // An attitude of 50 gives a strength of 20, one of 25 gives 25, and one of -40 gives 40. A
  // truncated tenth of that (2, 2 and 4) is added to the wealth.
  const int strength =
      attitude > kPlainLiking ? attitude - kPlainLiking : (attitude < 0 ? -attitude : attitude);
  return static_cast<signed char>(item.wealth + strength / 10);
}

} // namespace kvn

namespace {

constexpr int kScoreLimit = 100;
constexpr int kFullWeight = 100; // an action aimed at the evaluator itself
constexpr int kBlurPerIntelligence = 8;

// A lie check judges meanness by what the being is and wealth and intelligence
// by how they seem.
constexpr unsigned char kLieCheckToggles = KVN_TRUE_MEANNESS;

// A being the evaluator has no attitude toward weighs 0, so an action aimed at it changes nothing.
int AttitudeOrZero(unsigned short id, _Attitude* root) {
  signed char attitude = GetAttitude(id, root, KVN_VIEW_VALUE1);
  return attitude == KVN_NO_VALUE ? 0 : attitude;
}

// Compared by id, not by address; a null first argument is never the same.
bool Same(const _Core* a, const _Core& b) { return a && a->id == b.id; }

// Scales a value by 1 + r/100. The factor is held in single precision, which
// decides truncations: 50 scaled by -0.2f comes out as 39, not 40.
void Blur(signed char& value, int m) {
  // The percentage comes from Random(-m, m). The scaled value is truncated toward zero, then
  // narrowed to 8 bits.
  const float f = static_cast<float>(Random(-m, m) * 0.01);
  value = static_cast<signed char>(
      static_cast<int>(std::trunc(value + value * static_cast<double>(f))));
}

// Two scores stand apart when their distance is at least a tenth of their sum.
bool Stands(int x, int y) { return (x + y) / 10 <= std::abs(x - y); }

// Each of the five scores must stand apart from its claimed value, and foreignness must lie within
// 9. Under Stands, 50 against 56 fails (106 / 10 = 10 > 6), while 50 against 70 passes (12 <= 20).
bool ItemClaimStands(const ItemScores& seen, const ItemScores& claimed) {
  constexpr int kMaxForeignnessDistance = 9;
  return Stands(seen.meanness, claimed.meanness) &&
         kvn::ScoreDistance(seen.foreignness, claimed.foreignness) <= kMaxForeignnessDistance &&
         Stands(seen.wealth, claimed.wealth) && Stands(seen.beauty, claimed.beauty) &&
         Stands(seen.auxScore1, claimed.auxScore1) && Stands(seen.auxScore2, claimed.auxScore2);
}

// The initiator and an item claimed about are needed; an action without them
// is reported as not standing.
bool ClaimStands(const Action& action, const ItemScores* item) {
  // The checks read the initiator's own scores. These are blurred only when the initiator is the
  // core passed as observed.
  const _Core* initiator = action.initiator;
  if (!initiator) return false;
  if (initiator->seemedIntelligence <= action.minIntelligence) return false;
  if (initiator->courage < action.requiredCourage) return false;
  if (!Stands(initiator->wickedness, action.actualWickedness)) return false;
  if (!Stands(initiator->anarchy, action.actualAnarchy)) return false;
  // Without an item, only the initiator's checks decide; with one, the action must name an item as
  // well.
  if (!item) return true;
  return action.objItem && ItemClaimStands(*item, *action.objItem);
}

} // namespace

void CalcOpinion(_Core* observer, _Core* observed, ItemScores* item, unsigned char toggles) {
  // The observed being's scores and the item's are blurred in place, so a caller that needs them
  // afterwards must keep a copy, as LieCheck does.
  if (!observer || !observed) return;
  // From intelligence 13 on, a being perceives exactly.
  const int m = std::max(0, kScoreLimit - kBlurPerIntelligence * observer->intelligence);
  Blur((toggles & KVN_TRUE_MEANNESS) ? observed->meanness : observed->seemedMeanness, m);
  Blur(observed->foreignness, m);
  Blur((toggles & KVN_TRUE_WEALTH) ? observed->wealth : observed->seemedWealth, m);
  Blur((toggles & KVN_TRUE_INTELLIGENCE) ? observed->intelligence : observed->seemedIntelligence,
       m);
  for (signed char* value :
       {&observed->beauty, &observed->courage, &observed->wickedness, &observed->anarchy})
    Blur(*value, m);
  if (!item) return;
  for (signed char* value : {&item->meanness, &item->foreignness, &item->wealth, &item->beauty,
                             &item->auxScore1, &item->auxScore2, &item->beautyFactor})
    Blur(*value, m);
}

// An item action is valued by the item's worth, floored at 0 and negated for the evaluator who
// initiated it. Any other action is valued through its objective.
signed char PersonalEvaluate(Action& action, _Core& evaluator) {
  if (action.objItem) {
    int worth = kvn::ItemWorth(evaluator, *action.objItem);
    if (worth < 0) worth = 0;
    return static_cast<signed char>(Same(action.initiator, evaluator) ? -worth : worth);
  }
  if (!action.objective) return 0;
  const int weight = Same(action.objective, evaluator)
                         ? kFullWeight
                         : AttitudeOrZero(action.objective->id, evaluator.attitudes);
  // A change of 20, a unit of 5 and a weight of 100 give 20 x 5 x 100 x 0.001 = 10. The unit's
  // sign is dropped here but kept in PersonalAttitude2Action.
  int value = static_cast<int>(std::trunc(action.actualAttitudeChange *
                                          std::abs(evaluator.attitudeChangeUnit) * weight * 0.001));
  if (Same(action.initiator, evaluator)) value -= action.actualDifficulty;
  if (value > kScoreLimit) value = kScoreLimit;
  if (value < -kScoreLimit) value = -kScoreLimit;
  return static_cast<signed char>(value);
}

// The change is returned whether or not apply is set; only a nonzero apply writes it into the
// evaluator's attitude toward the initiator. Integer division truncates: a change of 3, a unit of
// 1 and a weight of 30 give 90 / 100 = 0.
short PersonalAttitude2Action(Action& action, _Core& evaluator, int apply) {
  if (!action.objective || !action.initiator) return 0;
  const int weight = Same(action.objective, evaluator)
                         ? kFullWeight
                         : AttitudeOrZero(action.objective->id, evaluator.attitudes);
  const short change =
      static_cast<short>(action.actualAttitudeChange * evaluator.attitudeChangeUnit * weight / 100);
  if (apply) ModifyAttitude(action.initiator->id, change, evaluator.attitudes, KVN_ATTITUDE_BOTH);
  return change;
}

int LieCheck(Action* action, _Core* observer, _Core* observed, ItemScores* item) {
  if (!action || !observer || !observed) return 0;
  // Both cores are copied whole before the check and written back after it, so only ClaimStands
  // sees the blurred scores.
  const _Core observerBefore = *observer;
  const _Core observedBefore = *observed;
  CalcOpinion(observer, observed, item, kLieCheckToggles);
  const bool stands = ClaimStands(*action, item);
  *observer = observerBefore;
  *observed = observedBefore;
  return stands ? 1 : 0;
}
