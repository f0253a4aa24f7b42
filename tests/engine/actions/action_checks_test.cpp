/*
 * Tests Action's single checks on two _Core beings: the alignment conflict rule, foreignness
 * tolerance, the two meanness checks and their effect on courage, deal values and the wealth
 * check. Before each test the ActionChecks fixture binds one action to an initiator with id 2 and
 * an objective with id 4 through InitTargets. Changing the beings' fields between checks therefore
 * changes what the action sees.
 */
#include <gtest/gtest.h>

#include "actions/action.h"
#include "kvn.h"

namespace kvn::test {
namespace {

TEST(AlignmentConflict, MoreThanFiftyBeyondOnTheActionsSide) {
  struct Case {
    signed char action, being;
    int expected;
  };
  // The result takes the action's sign. It is 1 when the action is above 0 and more than 50 above
  // the being, -1 when below 0 and more than 50 below, and 0 otherwise. A gap of exactly 50 is no
  // conflict.
  for (const Case& c : {Case{0, -100, 0}, Case{51, 0, 1}, Case{50, 0, 0}, Case{60, -20, 1},
                        Case{-51, 0, -1}, Case{-50, 0, 0}, Case{-10, 60, -1},
                        Case{10, 70, 0},    // far below, but the action is not negative
                        Case{-10, -70, 0}}) // far above, but the action is not positive
    EXPECT_EQ(AlignmentConflict(c.action, c.being), c.expected)
        << int{c.action} << " vs " << int{c.being};
}

class ActionChecks : public ::testing::Test {
protected:
  void SetUp() override {
    initiator.id = 2;
    objective.id = 4;
    action.InitTargets(&initiator, &objective, nullptr);
  }
  _Core initiator{};
  _Core objective{};
  Action action{atVital, 0, 10, 0, 0, 0, -10, 5, -100, 100, nullptr};
};

TEST_F(ActionChecks, ForeignnessToleranceGrowsWithIntelligence) {
  struct Case {
    signed char intelligence, ownForeignness, otherForeignness, expected;
  };
  // The cases fit intelligence divided by the foreignness distance, with a distance of 0 counting
  // as 1. A quotient of 0, or one above 4 (50 by 1), gives 4; 20 over 10 gives 2, and -20 over 10
  // gives -2.
  for (const Case& c : {Case{3, 0, 10, 4}, // quotient 0 counts as 4
                        Case{20, 0, 10, 2}, Case{30, -5, 5, 3}, Case{50, 0, 1, 4},
                        Case{3, 7, 7, 3}, // no distance counts as 1
                        Case{20, -100, 100, 4}, Case{-20, 0, 10, -2}}) {
    initiator.intelligence = c.intelligence;
    initiator.foreignness = c.ownForeignness;
    objective.foreignness = c.otherForeignness;
    EXPECT_EQ(action.ForeignnessCheck(), c.expected) << int{c.intelligence};
  }
}

struct MeannessCase {
  const char* name;
  int which, trueMeanness;
  signed char adjust;
  signed char ownMeanness, otherMeanness, otherSeemedMeanness, intelligence, courage, required;
  int expected;
  signed char courageAfter;
};

TEST_F(ActionChecks, MeannessChecksTurnStrengthIntoCourage) {
  // The initiator's meanness less the objective's (seemed, or true when trueMeanness is 1), minus
  // half the adjustment rounded toward zero, is added to courage: 20 against a seeming 30 gives 50
  // - 10 = 40. In these cases, the first check refuses a negative difference when intelligence is
  // 10 or more, and leaves courage as it was. Courage ending below the requirement also refuses
  // and leaves it unchanged.
  const MeannessCase cases[] = {
      {"stronger in seeming: clever refuses", 0, 0, 0, 20, 0, 30, 10, 50, 0, 0, 50},
      {"same for one not clever", 0, 0, 0, 20, 0, 30, 9, 50, 0, 1, 40},
      {"second check does not ask cleverness", 1, 0, 0, 20, 0, 30, 10, 50, 0, 1, 40},
      {"true meanness when asked", 0, 1, 0, 20, 0, 30, 10, 50, 0, 1, 70},
      {"half the adjustment, toward zero", 0, 1, 5, 20, 20, 0, 0, 50, 0, 1, 48},
      {"the adjustment tips it for a clever one", 0, 1, 5, 20, 20, 0, 10, 50, 0, 0, 50},
      {"negative adjustment strengthens", 0, 1, -5, 20, 20, 0, 0, 50, 0, 1, 52},
      {"courage short of the requirement", 1, 0, 0, 20, 0, 30, 0, 50, 41, 0, 50},
      {"courage just enough", 1, 0, 0, 20, 0, 30, 0, 50, 40, 1, 40},
      {"difference wraps in 8 bits", 0, 1, 0, 100, -100, 0, 10, 0, -100, 0, 0},
  };
  for (const MeannessCase& c : cases) {
    SCOPED_TRACE(c.name);
    initiator.meanness = c.ownMeanness;
    objective.meanness = c.otherMeanness;
    objective.seemedMeanness = c.otherSeemedMeanness;
    initiator.intelligence = c.intelligence;
    initiator.courage = c.courage;
    action.requiredCourage = c.required;
    EXPECT_EQ(action.MeannessCheck(c.which, c.trueMeanness, c.adjust), c.expected);
    EXPECT_EQ(initiator.courage, c.courageAfter);
  }
}

TEST_F(ActionChecks, ChecksWithoutBeingsFailAndReportIt) {
  Action lonely;
  // Without beings the meanness check returns 0 and sets the last error code to -2.
  EXPECT_EQ(lonely.MeannessCheck(1, 1, 0), 0);
  EXPECT_EQ(LastKVErrorCode(), -2);
  EXPECT_EQ(lonely.ForeignnessCheck(), 0);
  EXPECT_EQ(lonely.WealthCheck(1), 1); // nothing to weigh the deal against
  EXPECT_EQ(lonely.GetDealValue(), 0);
}

TEST_F(ActionChecks, DealValueOfAnItem) {
  initiator.type = 9; // likes an item of meanness 25 at 6·25/3 = 50
  initiator.meanness = 3;
  initiator.attitudeChangeUnit = 1;
  ItemScores item{};
  item.meanness = 25;
  item.wealth = 10;
  Action deal(atCommercial, 0, 10, 0, 0, 0, 0, 5, -100, 100, nullptr);
  deal.InitTargets(&initiator, &objective, &item);
  EXPECT_EQ(deal.GetDealValue(), 0); // nothing offered
  EXPECT_EQ(LastKVErrorCode(), -2);
  Action offer;
  // Once any offered action is set, even an empty one, the item's worth enters the deal value.
  deal.SetReported1(&offer);
  EXPECT_EQ(deal.GetDealValue(), 12);
  item.wealth = -20; // unlike a personal evaluation, a negative worth stays
  EXPECT_EQ(deal.GetDealValue(), -18);
}

// Without an item a deal is worth what the initiator makes of what is asked
// in return, or of what is offered when nothing is asked.
TEST_F(ActionChecks, DealValueOfReportedActions) {
  initiator.attitudeChangeUnit = 10;
  Action deal(atCommercial, 0, 10, 0, 0, 0, 0, 5, -100, 100, nullptr);
  deal.InitTargets(&initiator, &objective, nullptr);
  Action gift(atVerbal, 0, 10, 0, 0, 0, 30, 6, -100, 100, nullptr);
  gift.InitTargets(&objective, &initiator, nullptr);
  Action blow(atVital, 0, 10, 0, 0, 0, -20, 7, -100, 100, nullptr);
  blow.InitTargets(&objective, &initiator, nullptr);
  deal.SetReported1(&gift);
  EXPECT_EQ(deal.GetDealValue(), 30);
  deal.SetReported2(&blow);
  // With both reported actions set, the value comes from blow's -20 instead of gift's 30.
  EXPECT_EQ(deal.GetDealValue(), -20);
}

TEST_F(ActionChecks, WealthCheckAsksAFifthOfTheObjectivesWealth) {
  initiator.attitudeChangeUnit = 10;
  Action deal(atCommercial, 0, 10, 0, 0, 0, 0, 5, -100, 100, nullptr);
  deal.InitTargets(&initiator, &objective, nullptr);
  Action gift(atVerbal, 0, 10, 0, 0, 0, 10, 6, -100, 100, nullptr);
  gift.InitTargets(&objective, &initiator, nullptr);
  deal.SetReported1(&gift); // worth 10
  objective.wealth = 54;
  objective.seemedWealth = 55;
  // Toggle 1 uses the true wealth 54, whose fifth rounds down to 10 and so is covered by the
  // deal's 10. Toggle 0 uses the seemed 55, whose fifth, 11, is not.
  EXPECT_EQ(deal.WealthCheck(1), 1);
  EXPECT_EQ(deal.WealthCheck(0), 0);
}

} // namespace
} // namespace kvn::test
