/*
 * Checks how an observer perceives and judges others. ScoreDistance measures the gap between two
 * scores. CalcOpinion blurs an observed core's and item's scores by a random factor whose range
 * depends on the observer's intelligence. PersonalEvaluate and PersonalAttitude2Action rate an
 * action from the evaluator's view, and the latter may move its attitude toward the initiator.
 * LieCheck judges a verbal claim against the observer's blurred view of an item. Draws are steered
 * by fixing the random clock to a chosen second, which the fixture resets after each test, freeing
 * the evaluator's attitude tree as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "kvn.h"
#include "personality/attitude_tree.h"
#include "personality/opinion.h"

namespace kvn::test {
namespace {

// Fixes the clock at a second whose draw from low..high is the wanted value.
void FixClockToDraw(int low, int high, int wanted) {
  // The tests rely on the code under test drawing from the same range at the same second, and so
  // getting the value found here.
  for (long long second = 0; second < 100000; ++second) {
    SetRandomClock(second);
    if (Random(low, high) == wanted) return;
  }
  // FAIL returns from this helper only; the calling test goes on but is marked failed.
  FAIL() << "no second draws " << wanted;
}

class Opinion : public ::testing::Test {
protected:
  void TearDown() override {
    // Without this, a fixed clock would carry over into later tests.
    ResetRandomClock();
    DelAttitudeTree(&evaluator.attitudes);
  }
  _Core evaluator{};
};

TEST(ScoreDistance, AbsoluteDifferenceOverTheWholeByte) {
  EXPECT_EQ(ScoreDistance(-100, 100), 200);
  EXPECT_EQ(ScoreDistance(100, -100), 200);
  // -128 to 127 gives 255, beyond a signed byte, so the distance is not wrapped.
  EXPECT_EQ(ScoreDistance(-128, 127), 255);
  EXPECT_EQ(ScoreDistance(7, 7), 0);
}

struct Observed {
  _Core core{};
  ItemScores item{};
  Observed() {
    // Every score CalcOpinion might touch starts at 50, so a blur by the factor 1.2 shows as 60.
    for (signed char* score :
         {&core.seemedMeanness, &core.meanness, &core.seemedWealth, &core.wealth, &core.beauty,
          &core.foreignness, &core.seemedIntelligence, &core.intelligence, &core.courage,
          &core.wickedness, &core.anarchy, &item.meanness, &item.foreignness, &item.wealth,
          &item.beauty, &item.auxScore1, &item.auxScore2, &item.beautyFactor, &item.intelligence})
      *score = 50;
    // Set to 50 as well, to show it stays untouched.
    core.user1 = 50;
  }
};

TEST_F(Opinion, CalcOpinionBlursTheChosenHalvesOnce) {
  _Core observer{};
  observer.intelligence = 10; // deviations of up to 20 percent
  // A draw of 20 means a factor of 1 + 20/100, taking 50 to 60.
  FixClockToDraw(-20, 20, 20);
  struct Case {
    unsigned char toggles;
    std::function<signed char&(_Core&)> changed, kept;
  };
  // Toggles 0 blurs the seemed half of each pair and keeps the true one; toggles 7 does the
  // reverse for all three pairs.
  const Case cases[] = {
      {0, [](_Core& c) -> signed char& { return c.seemedMeanness; },
       [](_Core& c) -> signed char& { return c.meanness; }},
      {7, [](_Core& c) -> signed char& { return c.meanness; },
       [](_Core& c) -> signed char& { return c.seemedMeanness; }},
      {0, [](_Core& c) -> signed char& { return c.seemedWealth; },
       [](_Core& c) -> signed char& { return c.wealth; }},
      {7, [](_Core& c) -> signed char& { return c.wealth; },
       [](_Core& c) -> signed char& { return c.seemedWealth; }},
      {0, [](_Core& c) -> signed char& { return c.seemedIntelligence; },
       [](_Core& c) -> signed char& { return c.intelligence; }},
      {7, [](_Core& c) -> signed char& { return c.intelligence; },
       [](_Core& c) -> signed char& { return c.seemedIntelligence; }},
  };
  for (const Case& c : cases) {
    // A fresh set of 50s for each case, so no blur carries over.
    Observed seen;
    CalcOpinion(&observer, &seen.core, &seen.item, c.toggles);
    EXPECT_EQ(c.changed(seen.core), 60);
    EXPECT_EQ(c.kept(seen.core), 50);
  }

  Observed seen;
  CalcOpinion(&observer, &seen.core, &seen.item, 0);
  // Every score outside the pairs shows the same factor. user1 and the item's intelligence are
  // never blurred.
  for (signed char score :
       {seen.core.beauty, seen.core.foreignness, seen.core.courage, seen.core.wickedness,
        seen.core.anarchy, seen.item.meanness, seen.item.foreignness, seen.item.wealth,
        seen.item.beauty, seen.item.auxScore1, seen.item.auxScore2, seen.item.beautyFactor})
    EXPECT_EQ(score, 60);
  EXPECT_EQ(seen.core.user1, 50);
  EXPECT_EQ(seen.item.intelligence, 50);
}

// -0.2 in single precision lies just above -0.2: 50 - 10.0000001 truncates to 39.
TEST_F(Opinion, CalcOpinionFactorIsSinglePrecision) {
  _Core observer{};
  observer.intelligence = 10;
  FixClockToDraw(-20, 20, -20);
  Observed seen;
  // The item may be null when only a core is observed.
  CalcOpinion(&observer, &seen.core, nullptr, 0);
  EXPECT_EQ(seen.core.beauty, 39);
}

TEST_F(Opinion, CleverObserverPerceivesExactly) {
  _Core observer{};
  // At intelligence 13 nothing moves, even with toggles 7, at the clock set here.
  observer.intelligence = 13;
  SetRandomClock(12345);
  Observed seen;
  CalcOpinion(&observer, &seen.core, &seen.item, 7);
  Observed untouched;
  // A byte comparison shows that no item score moved.
  EXPECT_EQ(std::memcmp(&seen.item, &untouched.item, sizeof seen.item), 0);
  EXPECT_EQ(seen.core.meanness, 50);
  EXPECT_EQ(seen.core.beauty, 50);
  EXPECT_EQ(seen.core.anarchy, 50);
}

// An evaluator of type 9 likes an item of meanness 25 at 6·25/3 = 50.
ItemScores LikedItem(signed char wealth) {
  ItemScores item{};
  item.meanness = 25;
  item.wealth = wealth;
  return item;
}

TEST_F(Opinion, PersonalEvaluateOfItemActions) {
  evaluator.id = 2;
  // Type 9 with own meanness 3 and unit 1 gives the liking of 50 that LikedItem is built for.
  evaluator.type = 9;
  evaluator.meanness = 3;
  evaluator.attitudeChangeUnit = 1;
  _Core other{};
  other.id = 4;
  ItemScores item = LikedItem(10);
  Action deal;
  deal.objItem = &item;
  deal.objective = &other;
  deal.initiator = &other;
  EXPECT_EQ(PersonalEvaluate(deal, evaluator), 12);
  // The same deal rates with the opposite sign when the evaluator is the one who starts it.
  deal.initiator = &evaluator;
  EXPECT_EQ(PersonalEvaluate(deal, evaluator), -12);

  ItemScores worthless = LikedItem(-20); // -20 + 2 is taken as 0
  deal.objItem = &worthless;
  EXPECT_EQ(PersonalEvaluate(deal, evaluator), 0);
}

TEST_F(Opinion, PersonalEvaluateWeighsTheChangeByAttitudeTowardTheObjective) {
  evaluator.id = 2;
  _Core enemy{}, stranger{}, actor{};
  enemy.id = 4;
  stranger.id = 6;
  actor.id = 8;
  // Only the enemy has an attitude, -50; the stranger has none.
  AddAttitude(4, -50, &evaluator.attitudes);
  struct Case {
    const char* name;
    _Core* objective;
    _Core* initiator;
    signed char change, unit, difficulty;
    signed char expected;
  };
  // Aimed at the enemy, -20 weighed by the attitude -50 gives +10. Doing it oneself then costs the
  // difficulty, 10 - 4 = 6.
  const Case cases[] = {
      {"aimed at the evaluator", &evaluator, &actor, -20, 10, 0, -20},
      {"aimed at an enemy", &enemy, &actor, -20, 10, 0, 10},
      {"the unit enters without its sign", &enemy, &actor, -20, -10, 0, 10},
      {"doing it oneself costs its difficulty", &enemy, &evaluator, -20, 10, 4, 6},
      {"no attitude counts as 0", &stranger, &actor, -20, 10, 0, 0},
      {"limited to -100", &evaluator, &actor, -100, 100, 0, -100},
      {"no objective", nullptr, &actor, -20, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Action action;
    action.objective = c.objective;
    action.initiator = c.initiator;
    action.actualAttitudeChange = c.change;
    action.actualDifficulty = c.difficulty;
    // The unit is set per case on the shared evaluator.
    evaluator.attitudeChangeUnit = c.unit;
    EXPECT_EQ(PersonalEvaluate(action, evaluator), c.expected);
  }
}

TEST_F(Opinion, PersonalAttitude2ActionMovesTheAttitudeTowardTheInitiator) {
  evaluator.id = 2;
  evaluator.attitudeChangeUnit = 10;
  _Core attacker{}, enemy{};
  attacker.id = 4;
  enemy.id = 6;
  AddAttitude(4, 50, &evaluator.attitudes);
  AddAttitude(6, -50, &evaluator.attitudes);
  Action attack;
  attack.initiator = &attacker;
  attack.objective = &evaluator;
  attack.actualAttitudeChange = -20;

  // Flag 0 returns the change, -20·10 = -200, without touching the tree.
  EXPECT_EQ(PersonalAttitude2Action(attack, evaluator, 0), -200);
  EXPECT_EQ(GetAttitude(4, evaluator.attitudes, 1), 50);
  // Flag 1 also applies it: 50 - 200 ends at -99 in both of the node's values.
  EXPECT_EQ(PersonalAttitude2Action(attack, evaluator, 1), -200);
  EXPECT_EQ(GetAttitude(4, evaluator.attitudes, 1), -99);
  EXPECT_EQ(GetAttitude(4, evaluator.attitudes, 0), -99);

  attack.objective = &enemy; // -20 · 10 · -50 / 100
  EXPECT_EQ(PersonalAttitude2Action(attack, evaluator, 0), 100);
  evaluator.attitudeChangeUnit = -10; // here the unit keeps its sign
  EXPECT_EQ(PersonalAttitude2Action(attack, evaluator, 0), -100);

  _Core stranger{};
  stranger.id = 8;
  attack.initiator = &stranger; // no attitude toward it yet: nothing is added
  EXPECT_EQ(PersonalAttitude2Action(attack, evaluator, 1), -100);
  // The stranger's key is still absent from the tree.
  EXPECT_EQ(GetAttitude(8, evaluator.attitudes, 1), KVN_NO_VALUE);
  attack.initiator = nullptr;
  // With no initiator there is nothing to evaluate, so the result is 0.
  EXPECT_EQ(PersonalAttitude2Action(attack, evaluator, 1), 0);
}

// An observer that perceives exactly, a speaker, and a claim about an item in
// which every check passes.
struct ClaimScene {
  ClaimScene() {
    // Intelligence 13 gives an exact view. A seemed intelligence and courage of 5 clear the
    // claim's minimum and required courage as initialized below.
    observer.intelligence = 13;
    speaker.seemedIntelligence = 5;
    speaker.courage = 5;
    claim.initiator = &speaker;
    claim.objItem = &claimed;
  }
  // Copying is deleted because claim points at this scene's own speaker and claimed item; a copy
  // would still point into the original.
  ClaimScene(const ClaimScene&) = delete;
  // 1 means the claim passes every check, 0 that some check failed.
  int Check() { return LieCheck(&claim, &observer, &speaker, &seen); }

  _Core observer{};
  _Core speaker{};
  ItemScores seen{};
  ItemScores claimed{};
  Action claim{atVerbal, 0, 0, 0, 0, 0, 0, 1, 0, 0, nullptr};
};

TEST(LieCheck, EachCheckCanFailTheClaim) {
  struct Case {
    const char* name;
    std::function<void(ClaimScene&)> change;
    int expected;
  };
  // The foreignness boundary lies between 9 and 10 apart. A claim with no item or no initiator
  // fails as well.
  const Case cases[] = {
      {"all checks pass", [](ClaimScene&) {}, 1},
      {"seemed intelligence not above the minimum",
       [](ClaimScene& s) { s.claim.minIntelligence = 5; }, 0},
      {"too little courage", [](ClaimScene& s) { s.claim.requiredCourage = 6; }, 0},
      {"wickedness too close",
       [](ClaimScene& s) { s.speaker.wickedness = s.claim.actualWickedness = 50; }, 0},
      {"anarchy too close", [](ClaimScene& s) { s.speaker.anarchy = s.claim.actualAnarchy = 50; },
       0},
      {"item meanness too close", [](ClaimScene& s) { s.seen.meanness = s.claimed.meanness = 20; },
       0},
      {"foreignness 9 apart", [](ClaimScene& s) { s.seen.foreignness = 9; }, 1},
      {"foreignness 10 apart", [](ClaimScene& s) { s.seen.foreignness = 10; }, 0},
      {"item wealth too close", [](ClaimScene& s) { s.seen.wealth = s.claimed.wealth = 20; }, 0},
      {"item beauty too close", [](ClaimScene& s) { s.seen.beauty = s.claimed.beauty = 20; }, 0},
      {"first aux score too close",
       [](ClaimScene& s) { s.seen.auxScore1 = s.claimed.auxScore1 = 20; }, 0},
      {"second aux score too close",
       [](ClaimScene& s) { s.seen.auxScore2 = s.claimed.auxScore2 = 20; }, 0},
      {"item given but none claimed about", [](ClaimScene& s) { s.claim.objItem = nullptr; }, 0},
      {"no initiator", [](ClaimScene& s) { s.claim.initiator = nullptr; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so one case's change does not leak into the next.
    ClaimScene scene;
    c.change(scene);
    EXPECT_EQ(scene.Check(), c.expected);
  }
  ClaimScene scene;
  // A null claim fails.
  EXPECT_EQ(LieCheck(nullptr, &scene.observer, &scene.speaker, &scene.seen), 0);
}

TEST_F(Opinion, LieCheckRestoresTheCoresButTheItemKeepsTheBlur) {
  ClaimScene scene;
  scene.observer.intelligence = 10;
  // A draw of 20 blurs by the factor 1.2.
  FixClockToDraw(-20, 20, 20);
  scene.speaker.beauty = 50;
  scene.seen.beauty = 50;
  // The result is ignored; only the side effects are checked.
  scene.Check();
  EXPECT_EQ(scene.speaker.beauty, 50);
  EXPECT_EQ(scene.speaker.seemedIntelligence, 5);
  // Only the item passed in keeps the blur, 50 to 60, while the speaker's scores are back to what
  // they were.
  EXPECT_EQ(scene.seen.beauty, 60);
}

} // namespace
} // namespace kvn::test
