/*
 * Tests the acceptance functions for requests, deals, wealth differences and threats, as well as
 * item choice for deals and insults. Each test builds a fresh Beings, whose destructor frees both
 * attitude trees, so attitudes added in one case never reach the next. Invalid input is checked
 * through the returned value and through LastKVErrorCode giving -1. A random draw is pinned with
 * SetRandomClock and released with ResetRandomClock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kvn.h"

namespace {

// A being whose scores are exact: no blur from opinions (intelligence 13+),
// attitude change unit 10, alignment and meanness neutral.
_Core Being(unsigned short id) {
  _Core core{};
  core.id = id;
  core.type = 5;
  core.attitudeChangeUnit = 10;
  core.intelligence = core.seemedIntelligence = 13;
  core.courage = 50;
  core.meanness = core.seemedMeanness = 10;
  return core;
}

// A verbal action of the given attitude change and difficulty, no alignment.
Action Verbal(signed char attitudeChange, signed char difficulty, _Core& initiator,
              _Core& objective) {
  // Only the difficulty and the attitude change vary between the actions the tests make; every
  // other constructor argument is the same.
  Action action(atVerbal, difficulty, 0, 0, -100, -100, attitudeChange, 50, -100, 100, nullptr);
  // The third target is left null.
  action.InitTargets(&initiator, &objective, nullptr);
  return action;
}

// The initiator has id 2 and the objective id 4. The attitudes tests add with AddAttitude live in
// these cores' trees.
struct Beings {
  _Core initiator = Being(2);
  _Core objective = Being(4);
  ~Beings() {
    DelAttitudeTree(&initiator.attitudes);
    DelAttitudeTree(&objective.attitudes);
  }
};

TEST(AcceptRequest, NeutralEvaluationAndNoToleranceAcceptsWithStrengthOne) {
  Beings b;
  Action request = Verbal(0, 0, b.objective, b.initiator); // the objective is asked to act
  EXPECT_EQ(AcceptRequest(&request, &b.initiator), 1);
}

TEST(AcceptRequest, RefusedWhenTheRequestCostsMoreThanTolerated) {
  Beings b;
  Action request = Verbal(0, 30, b.objective, b.initiator); // costs its difficulty
  EXPECT_EQ(AcceptRequest(&request, &b.initiator), 0);
  // A null request also gives 0, so only the error code tells it apart from a refusal.
  EXPECT_EQ(AcceptRequest(nullptr, &b.initiator), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

TEST(AcceptDealProposal, SumsTheTwoEvaluationsOfTheReceiver) {
  struct Case {
    signed char offerChange, demandDifficulty;
    int expected;
  } cases[] = {
      {40, 10, 30}, // 40 + (-10)
      {-30, 30, 1}, // equal evaluations
  };
  // The offer runs from the initiator to the objective and the demand runs back. The second case
  // shows that two equal evaluations give 1 rather than their sum of -60.
  for (const Case& c : cases) {
    Beings b;
    Action deal = Verbal(0, 0, b.initiator, b.objective);
    Action offer = Verbal(c.offerChange, 0, b.initiator, b.objective);
    Action demand = Verbal(0, c.demandDifficulty, b.objective, b.initiator);
    deal.SetReported1(&offer);
    deal.SetReported2(&demand);
    EXPECT_EQ(AcceptDealProposal(&deal), c.expected) << int(c.offerChange);
  }
}

TEST(AcceptDealProposal, AVeryGoodDealStaysAccepted) {
  Beings b;
  b.objective.attitudeChangeUnit = 100;
  Action deal = Verbal(0, 0, b.initiator, b.objective);
  Action offer = Verbal(100, 0, b.initiator, b.objective); // worth 100 to the receiver
  // The demand is the objective acting on itself with a change of 100, so it is worth 100 as well.
  Action demand = Verbal(100, 0, b.objective, b.objective);
  deal.SetReported1(&offer);
  deal.SetReported2(&demand);
  EXPECT_EQ(AcceptDealProposal(&deal), 127); // 200 is held at the byte's end, not wrapped
}

TEST(AcceptDealProposal, WithoutSecondReportedActionIsInvalid) {
  Beings b;
  Action deal = Verbal(0, 0, b.initiator, b.objective);
  // A deal with no reported actions gives 0, like a refusal, and sets the error code.
  EXPECT_EQ(AcceptDealProposal(&deal), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

TEST(MaxDiffWealth, ToleranceGrowsWithAttitudeAndShrinksWithOwnStrength) {
  struct Case {
    signed char attitude;
    signed char judgeMeanness, otherMeanness;
    int expected;
  } cases[] = {
      {0, 10, 10, 0},                      // dislike or indifference tolerates nothing
      {-40, 10, 10, 0},  {50, 10, 10, 19}, // (1.4 - 1) * 50 in double precision: 19.99...
      {50, 30, 10, -80},                   // (1.4 - 3) * 50
      {90, 0, 0, 125},                     // no strength on either side: 1.4 * 90 = 125.99...
  };
  for (const Case& c : cases) {
    Beings b;
    // Real and seemed meanness are set alike, so the strength used is the same whichever one is
    // read.
    b.initiator.meanness = b.initiator.seemedMeanness = c.judgeMeanness;
    b.objective.meanness = b.objective.seemedMeanness = c.otherMeanness;
    // Each case gives the initiator an attitude toward the objective. The result is truncated
    // toward zero, so 19.99 becomes 19 and 125.99 becomes 125.
    AddAttitude(b.objective.id, c.attitude, &b.initiator.attitudes);
    EXPECT_EQ(MaxDiffWealth(&b.initiator, &b.objective), c.expected) << int(c.attitude);
  }
}

TEST(AcceptDiffWealth, ToleratesSmallDifferencesAndResentsLargeOnes) {
  Beings b;
  EXPECT_EQ(AcceptDiffWealth(nullptr, nullptr, 0), 1); // nothing to weigh
  AddAttitude(b.objective.id, 50, &b.initiator.attitudes);
  // The ratios in these comments are the difference over 50: 10 gives 0.2, 40 gives 0.8 and 60
  // gives 1.2.
  EXPECT_EQ(AcceptDiffWealth(&b.initiator, &b.objective, 10), 1); // 0.2 + 1
  EXPECT_EQ(AcceptDiffWealth(&b.initiator, &b.objective, 40), 0); // 0.8 + 1
  // A refusal below the threshold of 2 leaves the attitude at 50. Only at 60 does it drop to 30.
  EXPECT_EQ(GetAttitude(b.objective.id, b.initiator.attitudes, 1), 50);
  EXPECT_EQ(AcceptDiffWealth(&b.initiator, &b.objective, 60), 0); // 1.2 + 1 > 2: offended
  EXPECT_EQ(GetAttitude(b.objective.id, b.initiator.attitudes, 1), 30);
}

TEST(AcceptThreat, AThreatNobodyBelievesIsHollow) {
  Beings b;
  Action threat = Verbal(0, 0, b.initiator, b.objective);
  Action punishment = Verbal(-50, 0, b.initiator, b.objective);
  // The initiator's intelligence is 13, below this 20.
  punishment.minIntelligence = 20; // the threatener is too dull to carry it out
  Action condition = Verbal(0, 0, b.objective, b.initiator);
  threat.SetReported1(&punishment);
  threat.SetReported2(&condition);
  EXPECT_EQ(AcceptThreat(&threat, 0, nullptr), 14);
}

TEST(AcceptThreat, IncompleteThreatsAreInvalid) {
  Beings b;
  Action threat = Verbal(0, 0, b.initiator, b.objective);
  // An incomplete threat gives 2, unlike AcceptDealProposal's 0, and still sets the error code.
  EXPECT_EQ(AcceptThreat(&threat, 0, nullptr), 2);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

TEST(SelectItemForDealProposal, OffersTheLeastLikedItemWithinTheBounds) {
  Beings b;
  ItemScores plain{}, pretty{}, gorgeous{};
  plain.beauty = 0;
  pretty.beauty = 30;
  pretty.beautyFactor = 9;
  gorgeous.beauty = 90;
  gorgeous.beautyFactor = 9;
  ItemScores* items[] = {&gorgeous, nullptr, &pretty, &plain};
  // A true-neutral being likes an item by 0.4 * beauty * factor / 9 * unit:
  // 36, 12 and 0 here.
  b.initiator.attitudeChangeUnit = 1;
  // The result is an index into items, and the null slot is skipped. Bounds 1 to 127 admit likings
  // 36 and 12, and the least liked is pretty at index 2. With -100 to 100, plain at 0 is lowest,
  // at index 3. No item reaches 101, and an empty list gives -1.
  EXPECT_EQ(SelectItemForDealProposal(items, 4, b.initiator, 1, 127), 2);
  EXPECT_EQ(SelectItemForDealProposal(items, 4, b.initiator, -100, 100), 3);
  EXPECT_EQ(SelectItemForDealProposal(items, 4, b.initiator, 101, 127), -1);
  EXPECT_EQ(SelectItemForDealProposal(items, 0, b.initiator, -100, 100), -1);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

TEST(AbuseGenerator, MocksTheStrongestTraitInWhichTheSpeakerOutdoesTheOther) {
  Beings b;
  b.initiator.meanness = b.initiator.seemedMeanness = 80;
  b.objective.meanness = b.objective.seemedMeanness = 20;
  EXPECT_STREQ(AbuseGenerator(b.initiator, b.objective, 0), "wimp");

  // Now the objective's meanness of 20 outdoes the speaker's 0. Its seemed wealth of 70, not its
  // real 60, shows in the insult.
  b.initiator.meanness = b.initiator.seemedMeanness = 0;
  b.objective.wealth = 60;
  b.objective.seemedWealth = 70; // seems even wealthier than it is
  b.initiator.wealth = 50;       // the speaker's strongest trait, yet not outdoing the other
  EXPECT_STREQ(AbuseGenerator(b.initiator, b.objective, 2), "wealthy-looking tinman");
}

TEST(AbuseGenerator, FallsBackToARandomInsult) {
  Beings b;
  // The objective scores 90 in every trait, so the speaker outdoes it in none and no trait insult
  // applies.
  b.objective.courage = 90;
  b.objective.beauty = 90;
  b.objective.meanness = b.objective.seemedMeanness = 90;
  b.objective.intelligence = b.objective.seemedIntelligence = 90;
  b.objective.wealth = b.objective.seemedWealth = 90;
  const std::set<std::string> insults = {"son of a bitch", "asshole", "bastard", "motherfucker",
                                         "S.O.B.",         "jerk",    "dork",    "fucker",
                                         "piece of shit",  "dumbass"};
  SetRandomClock(1); // Random(1, 10) draws 7
  EXPECT_STREQ(AbuseGenerator(b.initiator, b.objective, 0), "dork");
  ResetRandomClock();
  // The draw is no longer pinned, so only membership in the list is checked.
  EXPECT_TRUE(insults.count(AbuseGenerator(b.initiator, b.objective, 0)));
}

} // namespace
