// How the objective of a verbal action answers it: deals, requests, told
// stories and threats, the tolerated difference of wealth, the item to offer
// in a deal, and insults.
#include <cmath>

#include "foundation/errors.h"
#include "kvn.h"
#include "personality/impressions.h"

namespace {

// Strength ratio up to which a wealth difference is tolerated; MaxDiffWealth scales the margin
// left below it by the attitude.
constexpr double kToleratedMeannessRatio = 1.4;
// Above this ratio, AcceptDiffWealth not only refuses but also lowers the judge's attitude toward
// the other.
constexpr float kOffendingRatio = 2.0f;
// AcceptThreat compares the victim's evaluations with this bound: a punishment above it is
// bearable and is refused.
constexpr int kIndifferentThreshold = -50;
// A punishment evaluated at or below this is unbearable.
constexpr int kUnbearableThreshold = -80;

// Acceptance strengths and tolerances are signed bytes; a sum beyond their
// range is held at its end instead of wrapping into the opposite answer.
signed char ClampToByte(int value) {
  if (value > 127) return 127;
  if (value < -128) return -128;
  return static_cast<signed char>(value);
}

int Limit(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

// Maps a summed evaluation to an answer: zero agrees, any negative sum refuses, and a positive sum
// is its own strength, held at 127.
signed char Strength(int sum) {
  if (sum == 0) return KVN_AGREES;
  if (sum < 0) return KVN_REFUSED;
  return ClampToByte(sum);
}

// Looks up the other's id in the judge's attitudes and takes the value that KVN_VIEW_VALUE1
// selects.
int AttitudeOf(const _Core& judge, const _Core& other) {
  return GetAttitude(other.id, judge.attitudes, KVN_VIEW_VALUE1);
}

// A being's meanness for comparing strength: the true value, or the seemed
// one when the true value is unknown (0).
int StrengthOf(const _Core& core) {
  return core.meanness != 0 ? core.meanness : core.seemedMeanness;
}

// A being without any strength divides as the weakest possible one.
int NonZero(int value) { return value != 0 ? value : 1; }

} // namespace

signed char MaxDiffWealth(_Core* judge, _Core* other) {
  if (!judge || !other) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  int attitude = AttitudeOf(*judge, *other);
  if (attitude <= 0) return 0; // "no attitude" (-127) included
  // The strength ratio is an integer division. Judge 30 against other 20 gives 1, so with attitude
  // 50 the tolerance is trunc(0.4 × 50) = 20. Judge 60 against 20 gives 3, and trunc(−1.6 × 50) =
  // −80; products beyond the byte range are clamped.
  int ratio = StrengthOf(*judge) / NonZero(StrengthOf(*other));
  return ClampToByte(static_cast<int>(std::trunc((kToleratedMeannessRatio - ratio) * attitude)));
}

int AcceptDiffWealth(_Core* judge, _Core* other, short difference) {
  // A non-positive difference is accepted before the arguments are checked, so it succeeds even
  // with null beings.
  if (difference <= 0) return 1;
  if (!judge || !other) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  int attitude = AttitudeOf(*judge, *other);
  int strengthJudge = StrengthOf(*judge);
  int strengthOther = NonZero(StrengthOf(*other));
  float ratio;
  // Without a positive attitude, only the strength ratio counts. Otherwise each unit of attitude
  // absorbs one unit of difference on top of the integer strength ratio. For example, difference
  // 20, attitude 40 and strengths 30 and 20 give 0.5 + 1 = 1.5, which is above 1.4, so the
  // difference is refused but gives no offence.
  if (attitude <= 0)
    ratio = static_cast<float>(strengthJudge) / static_cast<float>(strengthOther);
  else
    ratio = static_cast<float>(difference) / static_cast<float>(attitude) +
            static_cast<float>(strengthJudge / strengthOther);
  if (ratio <= kToleratedMeannessRatio) return 1;
  // Offence lowers the judge's attitude toward the other by twice the judge's attitude change
  // unit.
  if (ratio > kOffendingRatio)
    ModifyAttitude(other->id, static_cast<short>(-2 * judge->attitudeChangeUnit), judge->attitudes,
                   KVN_ATTITUDE_BOTH);
  return 0;
}

signed char AcceptRequest(Action* request, _Core* requester) {
  if (!request || !requester || !request->initiator || !request->objective) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  _Core& initiator = *request->initiator;
  // The request's initiator judges it. Its evaluation, limited to ±100, plus the wealth difference
  // it tolerates toward the requester, again limited to ±100, becomes the answer through Strength.
  int evaluation = Limit(PersonalEvaluate(*request, initiator), -100, 100);
  int tolerance = MaxDiffWealth(&initiator, requester);
  return Strength(Limit(evaluation + tolerance, -100, 100));
}

signed char AcceptDealProposal(Action* deal) {
  if (!deal || !deal->reported2) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  Action* offer = deal->reported1;
  Action* demand = deal->reported2;
  // reported1 is what the proposer offers and reported2 what it asks; a deal that offers nothing
  // is treated as a plain request by the proposer.
  if (!offer) return AcceptRequest(demand, deal->initiator);
  _Core* initiator = deal->initiator;
  _Core* objective = deal->objective;
  if (!initiator || !objective) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  // For item actions, the demand is aimed from the objective to the initiator and the offer the
  // other way.
  if (demand->objItem) demand->InitTargets(objective, initiator, nullptr);
  if (offer->objItem) offer->InitTargets(initiator, objective, nullptr);
  _Core* receiver = offer->objective;
  _Core* giver = offer->initiator;
  if (!receiver || !giver) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  // The offer's receiver judges both halves. A positive total is accepted outright with that
  // strength, and equal values agree. Otherwise the wealth difference tolerated toward the giver
  // may still lift the sum: offered 10, asked −30 and tolerance 25 give strength 5.
  int offered = PersonalEvaluate(*offer, *receiver);
  int asked = PersonalEvaluate(*demand, *receiver);
  if (offered + asked > 0) return ClampToByte(offered + asked);
  if (offered == asked) return KVN_AGREES;
  return Strength(offered + asked + MaxDiffWealth(receiver, giver));
}

unsigned char AcceptStatement(Action* statement, _Core* listener) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!statement || !statement->initiator || !statement->objective) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 2;
  }
  // The told action runs against copies of the teller's and the concerned being's cores, not
  // against the beings themselves.
  _Core teller = *statement->initiator;
  _Core concerned = *statement->objective;
  if (listener) CalcOpinion(listener, &teller, nullptr, 1);
  Action told(statement);
  told.InitTargets(&teller, &concerned, nullptr);
  unsigned char verdict = told.Execute(nullptr, 1, 0, 0);
  // Only a story that is believed, and told to a listener, shapes the listener's attitude toward
  // the action.
  if (verdict == KVN_BELIEVED && listener) PersonalAttitude2Action(told, *listener, 1);
  return verdict;
}

unsigned char AcceptThreat(Action* threat, unsigned short goalId, Agent* threatened) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!threat || !threat->initiator || !threat->objective || !threat->reported1 ||
      !threat->reported2) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return KVN_THREAT_INVALID;
  }
  _Core* threatener = threat->initiator;
  _Core* victim = threat->objective;
  Action* punishment = threat->reported1;
  Action* condition = threat->reported2;

  _Core* punisher = punishment->initiator;
  _Core* punished = punishment->objective;
  // The punishment's targets are reset and aimed again at its own initiator and objective before
  // the victim judges it as a told story.
  punishment->ResetTargets();
  punishment->InitTargets(punisher, punished, nullptr);

  unsigned char belief = AcceptStatement(punishment, victim);
  // AcceptStatement sets an error code on bad input, so a code other than OK means the punishment
  // could not be judged.
  if (LastKVErrorCode() != KVN_OK) return KVN_THREAT_INVALID;
  if (belief != KVN_BELIEVED) return KVN_THREAT_HOLLOW;

  int costOfGivingIn = PersonalEvaluate(*condition, *victim);
  // Traced: condition −60 accepts at once. Condition −20 with punishment −30 refuses, since −30 is
  // above −50. Condition −20 with punishment −90 accepts, since −90 is at most both −20 and −80.
  // Condition −20 with punishment −60 reaches the strategy step and then refuses, since −60 is
  // above −80.
  if (costOfGivingIn < kIndifferentThreshold) return KVN_THREAT_ACCEPTED;
  int costOfPunishment = PersonalEvaluate(*punishment, *victim);
  if (costOfPunishment > kIndifferentThreshold) return KVN_THREAT_REFUSED;
  if (costOfPunishment <= costOfGivingIn && costOfPunishment <= kUnbearableThreshold)
    return KVN_THREAT_ACCEPTED;
  // In the middle band, a threatened agent that has a goal picks a strategy against the threatener
  // for that goal at its defined importance; the answer still depends only on the punishment's
  // cost.
  if (threatened && goalId != 0) {
    if (_GoalDefNode* goal = GetGoalNode(goalId))
      threatened->PickStrategy(Goal{goalId, goal->importance, 0}, threatener, nullptr);
  }
  return costOfPunishment > kUnbearableThreshold ? KVN_THREAT_REFUSED : KVN_THREAT_ACCEPTED;
}

// A deal offers the item the judge likes least among those within the bounds.
short SelectItemForDealProposal(ItemScores** items, short count, _Core& judge, signed char low,
                                signed char high) {
  if (!items || count <= 0) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return -1;
  }
  short chosen = -1;
  int chosenAttitude = 0;
  for (short i = 0; i < count; ++i) {
    // Null entries are skipped rather than treated as errors.
    if (!items[i]) continue;
    int attitude = kvn::ItemAttitude(judge, *items[i]);
    if (attitude < low || attitude > high) continue;
    // Items outside [low, high] are skipped. Among the rest, the first one with the lowest
    // attitude wins, since a tie does not replace it, and −1 means that no item fits.
    if (chosen < 0 || attitude < chosenAttitude) {
      chosen = i;
      chosenAttitude = attitude;
    }
  }
  return chosen;
}
