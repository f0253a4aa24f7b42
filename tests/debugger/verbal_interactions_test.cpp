/*
 * Tests the verbal interaction functions by calling them directly with an InteractionParam.
 * Statement, Request, Deal, Tease and Threat are covered, along with KeepPromise and Phrase.
 * Scored builds each action from the test game's definitions, and Carrying attaches the reported
 * actions a verbal action talks about. The Verbal fixture loads the test game extended with a
 * revenge goal and strategy, and MoneyDeal prepares a money-for-favour offer. Each test checks the
 * returned code, the printed lines, the questions put to the user, and the resulting items, plans
 * and importance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/interaction_helpers.h"
#include "core/interactions.h"
#include "core/phrase.h"
#include "core/promise.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

using Lines = std::vector<std::string>;

// The answer to a death threat: a plan against the threatener.
constexpr unsigned short kRevengeGoal = 14;
// The revenge strategy serves kRevengeGoal with a single knock-down step.
constexpr unsigned short kRevengeStrategy = 2;

class Verbal : public DebuggerTest {
protected:
  // The revenge goal and strategy are added to the set before it is loaded, so the engine can find
  // them when a death threat passes the answer goal. An ASSERT here ends only SetUp.
  void SetUp() override {
    DebuggerTest::SetUp();
    ASSERT_EQ(LoadTestGame([](kvn::test::DefinitionSet& set) {
                set.goals.push_back(kvn::test::UnboundGoal(kRevengeGoal, 5));
                set.strategies.push_back(kvn::test::MakeStrategy(
                    kRevengeStrategy, "Revenge", kRevengeGoal, 5, {kvn::test::Step(kKnockDown)}));
              }),
              1);
  }

  // An action of the test game with the scores a test needs; the engine's
  // acceptance functions read the difficulty and the attitude change.
  static Action Scored(unsigned short id, Character& initiator, Character& objective,
                       InventoryItem* item = nullptr, signed char difficulty = 0,
                       signed char attitudeChange = 0) {
    // An id with no definition yields a null node, and the action then carries no function.
    _ActionDefNode* definition = GetActionNode(id);
    // Only the difficulty and the attitude change vary between tests; the id ties the action to
    // its definition.
    Action action(atVital, difficulty, 0, 0, 0, 0, attitudeChange, id, -100, 100,
                  definition ? definition->actionFn : nullptr);
    // The item's scores are passed as the target when there is an item, and null otherwise.
    action.InitTargets(initiator.GetCoreAddress(), objective.GetCoreAddress(),
                       item ? &item->scores : nullptr);
    return action;
  }

  // The first reported action is what is talked about: the story, the wanted action, the gift
  // offered or the punishment. The second is the filler in a statement, the wanted action in a
  // deal and the demand in a threat. A null leaves that slot unset.
  static Action Carrying(Action action, Action* first, Action* second) {
    if (first) action.SetReported1(first);
    if (second) action.SetReported2(second);
    return action;
  }

  // Gives the character a plan of its own that outranks promises of lower
  // importance.
  static void GivePlan(Character& character, Character& objective, unsigned char importance) {
    // A tease aimed at `objective` becomes a one-step plan of the given importance. A plan of 50
    // outranks the importance a request gives, as the busy cases show.
    Action errand = Scored(kTease, character, objective);
    ASSERT_TRUE(character.AdoptStrategyFromOneAction(&errand, importance));
  }

  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// A null action and a null keeper each return 0 and print the same error line.
TEST_F(Verbal, KeepPromiseNeedsAnActionAndAKeeper) {
  Character& a = AddCharacter("Ann");
  Action errand = Scored(kTease, a, a);
  EXPECT_EQ(KeepPromise(nullptr, &a, 5), 0);
  EXPECT_EQ(KeepPromise(&errand, nullptr, 5), 0);
  EXPECT_EQ(TakeLines(),
            (Lines{"Error - cannot find promise action", "Error - cannot find promise action"}));
}

// The listener backs off from a story about itself; a story the listener
// finds implausible (a weakling killing a strong one) is not believed.
TEST_F(Verbal, StatementTellsTheStoryAndTheListenerJudgesIt) {
  // The listener Ogg has strength 10 like Ann, and Xan 60. A story about Ogg makes him back off,
  // and Ann killing Xan is judged implausible.
  struct Case {
    bool aboutListener;
    bool plausible;
  } cases[] = {{true, true}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    ClearWorld();
    Character& a = AddCharacter("Ann", 10);
    Character& o = AddCharacter("Ogg", 10);
    Character& x = AddCharacter("Xan", 60);
    Character& told = c.aboutListener ? o : x;
    Action event = c.plausible ? Scored(kTake, a, told) : Scored(kKill, a, told, nullptr, 0, -60);
    Action filler = Scored(kTease, a, x);
    // The event is the story told, and the filler only fills the second slot.
    Action statement = Carrying(Scored(kTell, a, o), &event, &filler);
    InteractionParam param{&a, nullptr, &statement};
    TakeLines();
    EXPECT_EQ(Statement(&param), 1);
    Lines expected{"Ann tells Ogg the following:",
                   std::string("\"...Once upon a time Ann executed ") +
                       (c.plausible ? "Take" : "Kill") + " on " + told.name + "...\""};
    if (c.aboutListener) expected.push_back("Giving Ann a strange look, Ogg slowly backs off...");
    expected.push_back(c.plausible ? "Ogg believes the told story..."
                                   : "Ogg doesn't believe the told story...");
    EXPECT_EQ(TakeLines(), expected);
  }
}

// With only the story slot set, Statement still returns 1 but prints only its opening line. An
// unconscious listener returns 0 with the "talking for an hour" lines.
TEST_F(Verbal, StatementToTheUnconsciousOrWithoutStory) {
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  Action event = Scored(kTake, a, o);
  Action incomplete = Carrying(Scored(kTell, a, o), &event, nullptr);
  InteractionParam param{&a, nullptr, &incomplete};
  EXPECT_EQ(Statement(&param), 1);
  EXPECT_EQ(TakeLines(), Lines{"Ann tells Ogg the following:"});

  o.conscious = 0;
  EXPECT_EQ(Statement(&param), 0);
  EXPECT_EQ(TakeLines(), (Lines{"Ann tells Ogg a story... and after talking for an hour,",
                                "notices that the latter is unconscious"}));
}

// The user's answer decides, asked once with "Request" as the title. A yes gives Ogg a plan to
// tease Ann with importance 11, and a no leaves him without a next action.
TEST_F(Verbal, RequestToAUserControlledObjectiveIsTheUsersToAnswer) {
  for (bool yes : {false, true}) {
    ClearWorld();
    Character& a = AddCharacter("Ann");
    Character& o = AddCharacter("Ogg");
    o.userControlled = 1;
    Action wanted = Scored(kTease, o, a);
    Action request = Carrying(Scored(kAsk, a, o), &wanted, nullptr);
    InteractionParam param{&a, nullptr, &request};
    ui.answers = {yes};
    ui.questions.clear();
    TakeLines();
    EXPECT_EQ(Request(&param), yes ? 1 : 0);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].first,
              "\"...I want you to execute Tease on Ann...\"\nDo you fulfill the request?");
    EXPECT_EQ(ui.questions[0].second, "Request");
    Lines expected{"Ann asks Ogg the following:", "\"...I want you to execute Tease on Ann...\""};
    expected.push_back(yes ? "...Ogg adopts a new strategy." : "Ogg refuses...");
    EXPECT_EQ(TakeLines(), expected);
    if (yes) {
      ASSERT_NE(o.GetNextAction(), nullptr);
      EXPECT_EQ(o.GetNextAction()->action.GetID(), kTease);
      EXPECT_EQ(o.GetImportance(), 11);
    } else {
      EXPECT_EQ(o.GetNextAction(), nullptr);
    }
  }
}

// The engine weighs what the request costs the objective against its
// tolerance toward the requester; the strength becomes the plan's importance.
TEST_F(Verbal, RequestTheEngineDecides) {
  // Refused: a difficulty of 60 is too costly. Agreed: difficulty 0 gives a plan of importance 1.
  // Handed over: Ogg likes Ann and the wanted action is giving the ring, which moves to Ann. Busy:
  // Ogg's own plan of importance 50 makes him agree and then refuse, and it stays in place.
  enum Outcome { kRefused, kAgreed, kHandedOver, kBusy };
  for (Outcome outcome : {kRefused, kAgreed, kHandedOver, kBusy}) {
    ClearWorld();
    Character& a = AddCharacter("Ann", 30);
    Character& o = AddCharacter("Ogg", 10);
    // The third argument is the item's wealth, as MoneyDeal's purse of 40 shows.
    InventoryItem* ring = AddItem(o, "ring", 5);
    if (outcome == kHandedOver) o.SetAttitudeTo(a.GetID(), 50, 2);
    if (outcome == kBusy) GivePlan(o, a, 50);
    Action wanted = outcome == kHandedOver
                        ? Scored(kGive, o, a, ring)
                        : Scored(kTease, o, a, nullptr, outcome == kRefused ? 60 : 0);
    Action request = Carrying(Scored(kAsk, a, o), &wanted, nullptr);
    InteractionParam param{&a, nullptr, &request};
    TakeLines();
    const int result = Request(&param);
    const Lines lines = TakeLines();
    // Every outcome prints at least three lines, so index 2 is always valid.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Ann asks Ogg the following:");
    switch (outcome) {
      case kRefused:
        EXPECT_EQ(result, 0);
        EXPECT_EQ(lines[2], "Ogg refuses...");
        EXPECT_EQ(o.GetNextAction(), nullptr);
        break;
      case kAgreed:
        EXPECT_EQ(result, 1);
        EXPECT_EQ(lines[2], "Ogg agrees...");
        EXPECT_EQ(lines.back(), "...Ogg adopts a new strategy.");
        ASSERT_NE(o.GetNextAction(), nullptr);
        EXPECT_EQ(o.GetNextAction()->action.GetID(), kTease);
        EXPECT_EQ(o.GetImportance(), 1);
        break;
      case kHandedOver:
        EXPECT_EQ(result, 1);
        EXPECT_EQ(lines[1], "\"...I want your ring...\"");
        EXPECT_EQ(lines[2], "Ogg willingly agrees...");
        EXPECT_EQ(lines[3], "Ogg passes Ann the ring...");
        EXPECT_EQ(lines.back(), "...Ogg adopts a new strategy.");
        // The ring now heads Ann's inventory.
        EXPECT_EQ(a.inventory, ring);
        break;
      case kBusy:
        EXPECT_EQ(result, 0);
        EXPECT_EQ(lines[2], "Ogg agrees...");
        EXPECT_EQ(lines.back(),
                  "...Suddenly, Ogg recalls something more important must be fulfilled and "
                  "refuses.");
        EXPECT_TRUE(Has(lines, "After Ogg's action, Ann thinks about Ogg:"));
        EXPECT_EQ(o.GetImportance(), 50);
        break;
    }
  }
}

// An unconscious objective returns 0 with the "talking for an hour" lines.
TEST_F(Verbal, RequestToTheUnconscious) {
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  o.conscious = 0;
  Action wanted = Scored(kTease, o, a);
  Action request = Carrying(Scored(kAsk, a, o), &wanted, nullptr);
  InteractionParam param{&a, nullptr, &request};
  EXPECT_EQ(Request(&param), 0);
  EXPECT_EQ(TakeLines(), (Lines{"Ann asks Ogg for help... and after talking for an hour,",
                                "notices that the latter is unconscious"}));
}

// Ann offers money worth 40 points for something Ogg values at -25: while
// they negotiate, Ann keeps 15 points in a new money item and offers 25.
class MoneyDeal : public Verbal {
protected:
  // Ann, strength 10, and Ogg, 20, are added; then Ann's purse of 40 wealth points is marked as
  // money and her cash set to match. Her second item, a ring, makes two items, so the refused test
  // can count them.
  void Offer(bool oggLikesAnn) {
    a = &AddCharacter("Ann", 10);
    o = &AddCharacter("Ogg", 20);
    // Ogg, twice as mean as Ann, tolerates no difference toward her when he
    // likes her: a fair exchange is refused.
    if (oggLikesAnn) o->SetAttitudeTo(a->GetID(), 50, 2);
    purse = AddItem(*a, "money", 40);
    purse->scores.isMoney = 1;
    a->cash = CashFromWealthPoints(40);
    AddItem(*a, "ring", 5);
    wanted = Scored(kTease, *o, *a, nullptr, 25);
    // The tease costs Ogg 25 points (difficulty 25); an ASSERT failure here ends only Offer.
    ASSERT_EQ(PersonalEvaluate(wanted, *o->GetCoreAddress()), -25);
    Action give = Scored(kGive, *a, *o, purse);
    deal = Carrying(Scored(kOffer, *a, *o), &give, &wanted);
    param = InteractionParam{a, nullptr, &deal};
  }

  // Set by Offer and read by each test after it returns.
  Character* a = nullptr;
  Character* o = nullptr;
  InventoryItem* purse = nullptr;
  Action wanted;
  Action deal;
  InteractionParam param{};
};

// Ann follows a plan of importance 5 while Ogg refuses. The split is undone: the purse holds 40
// again, the cash is unchanged and Ann still has two items. History records an event between Ann
// and Ogg.
TEST_F(MoneyDeal, RefusedTheSplitIsUndoneAndThePlanRemembered) {
  Offer(true);
  GivePlan(*a, *o, 5);
  const double cash = a->cash;
  EXPECT_EQ(Deal(&param), 0);
  Lines lines = TakeLines();
  ASSERT_EQ(lines.size(), 6u);
  lines.pop_back(); // Ogg's thought about Ann, who still follows her plan
  EXPECT_EQ(lines, (Lines{"Ann offers Ogg a deal:", "\"...I want you to execute Tease on Ann...\"",
                          "\"...In exchange, you can have my money...\"", "Ogg refuses...",
                          "After Ann's action, Ogg thinks about Ann:"}));
  EXPECT_EQ(a->inventory, purse);
  EXPECT_EQ(purse->scores.wealth, 40);
  EXPECT_EQ(a->cash, cash);
  EXPECT_EQ(a->ItemsQty(), 2);
  EXPECT_TRUE(GetHistoryAddress()->IsEventRegistered(a->GetID(), 0, o->GetID(), 0, 2));
}

// Ogg receives the purse cut to 25. Ann keeps the rest, 40 - 25 = 15, in a new money item at the
// head of her inventory, with her cash matching 15 points.
TEST_F(MoneyDeal, AcceptedTheInitiatorKeepsTheRest) {
  Offer(false);
  EXPECT_EQ(Deal(&param), 1);
  const Lines lines = TakeLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3], "Ogg agrees...");
  EXPECT_EQ(lines[4], "...Ogg adopts a new strategy.");
  EXPECT_EQ(lines[5], "Ann passes Ogg the money...");
  ASSERT_EQ(o->ItemsQty(), 1);
  EXPECT_EQ(o->inventory, purse);
  EXPECT_EQ(purse->scores.wealth, 25);
  ASSERT_NE(a->inventory, nullptr);
  EXPECT_TRUE(IsMoneyItem(*a->inventory));
  EXPECT_EQ(a->inventory->scores.wealth, 15);
  EXPECT_EQ(a->cash, CashFromWealthPoints(15));
  ASSERT_NE(o->GetNextAction(), nullptr);
  EXPECT_EQ(o->GetNextAction()->action.GetID(), kTease);
}

// No answer is queued, and the test expects the question to be answered no: the purse keeps its 40
// and Ann her two items.
TEST_F(MoneyDeal, AUserControlledObjectiveWhoSaysNoChangesNothing) {
  Offer(false);
  o->userControlled = 1;
  EXPECT_EQ(Deal(&param), 0);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0].first,
            "\"...In exchange, you can have my money...\"\nDo you accept the deal?");
  EXPECT_EQ(ui.questions[0].second, "Request");
  EXPECT_EQ(TakeLines().back(), "Ogg refuses...");
  EXPECT_EQ(purse->scores.wealth, 40);
  EXPECT_EQ(a->ItemsQty(), 2);
}

// Ogg agrees to the exchange but is busy with something more important: Ann
// then keeps her ring.
TEST_F(Verbal, DealTheObjectiveBacksOutTheInitiatorKeepsItsItem) {
  // Ogg's own plan of importance 50 makes him back out after agreeing. Deal still returns 1, but
  // the ring stays with Ann.
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  InventoryItem* ring = AddItem(a, "ring", 5);
  GivePlan(o, a, 50);
  Action give = Scored(kGive, a, o, ring);
  Action wanted = Scored(kTease, o, a);
  Action deal = Carrying(Scored(kOffer, a, o), &give, &wanted);
  InteractionParam param{&a, nullptr, &deal};
  EXPECT_EQ(Deal(&param), 1);
  const Lines lines = TakeLines();
  EXPECT_TRUE(Has(lines, "Ogg agrees and seems very satisfied by the deal..."));
  EXPECT_TRUE(Has(lines, "...After thinking it over, Ogg refuses."));
  EXPECT_EQ(a.inventory, ring);
}

// A deal in which the initiator promises an action replaces, during the
// deal, the very plan whose step is being executed.
TEST_F(Verbal, DealRunByTheEngineSurvivesTheInitiatorsNewPlan) {
  // The deal runs as the step of Ann's own plan, built with importance 0, through
  // ExecuteNextAction with the whole population. The step replaces that plan with the promised
  // tease, and Ogg gets a plan aimed at Ann.
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  Action offer = Scored(kTease, a, o);
  Action wanted = Scored(kTease, o, a);
  Action deal = Carrying(Scored(kOffer, a, o), &offer, &wanted);
  ASSERT_TRUE(a.AdoptStrategyFromOneAction(&deal, 0));
  Population population = BuildPopulation();
  // The parameter points at the action inside Ann's current plan, the very plan the deal replaces.
  InteractionParam param{&a, nullptr, &a.GetNextAction()->action};
  a.ExecuteNextAction(&param, population.Agents(), population.Count(), population.Items(),
                      population.ItemCounts());
  const Lines lines = TakeLines();
  EXPECT_TRUE(Has(lines, "Ann adopts a new strategy."));
  EXPECT_TRUE(Has(lines, "...Ogg adopts a new strategy."));
  ASSERT_NE(a.GetNextAction(), nullptr);
  EXPECT_EQ(a.GetNextAction()->action.GetID(), kTease);
  ASSERT_NE(o.GetNextAction(), nullptr);
  EXPECT_EQ(o.GetNextAction()->action.GetObjective(), a.GetCoreAddress());
}

// FixRandom fixes the draw in 1..5 to `value`, which selects greeting value - 1; draws 1 and 5
// give the same words.
TEST_F(Verbal, TeaseGreetsWithAnInsult) {
  const char* greetings[] = {"\"Hey you, wimp!\"", "\"Hey, wimp!\"", "\"Yo, wimp!\"",
                             "\"You wimp! How dare you to show your face here?!\"",
                             "\"Hey you, wimp!\""};
  Character& a = AddCharacter("Ann", 30);
  Character& o = AddCharacter("Ogg", 10);
  Action tease = Scored(kTease, a, o);
  InteractionParam param{&a, nullptr, &tease};
  for (int value = 1; value <= 5; ++value) {
    FixRandom(1, 5, value);
    EXPECT_EQ(Tease(&param), 1);
    EXPECT_EQ(TakeLines(), (Lines{"Ann yells to Ogg:", greetings[value - 1]}));
  }
}

// Only a death threat lets the threatened one take up the answer goal: here
// it finds the punishment bad enough to plan against, not to give in.
TEST_F(Verbal, ThreatPassesTheAnswerGoalOnlyForADeathThreat) {
  // Both threats are refused and return 0. Only the Kill punishment passes revenge goal 14; a
  // knock-down leaves goal 0.
  for (unsigned short punishment : {kKill, kKnockDown}) {
    ClearWorld();
    Character& a = AddCharacter("Ann", 30);
    Character& o = AddCharacter("Ogg", 10);
    Action punish = Scored(punishment, a, o, nullptr, 0, -60);
    Action demand = Scored(kTease, o, a);
    Action threat = Carrying(Scored(kThreaten, a, o), &punish, &demand);
    InteractionParam param{&a, nullptr, &threat};
    TakeLines();
    EXPECT_EQ(Threat(&param), 0);
    const Lines lines = TakeLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Ann threatens Ogg:");
    EXPECT_EQ(lines[2], "Ogg does not accept the conditions...");
    EXPECT_EQ(o.GetGoal().id, punishment == kKill ? kRevengeGoal : 0);
  }
}

// Giving in costs Ogg less than the punishment: he hands over what is
// demanded, or takes up the demanded action for Ann.
TEST_F(Verbal, ThreatAcceptedIsAPromiseToTheThreatener) {
  // The demanded ring, worth 70, ends at the head of Ann's inventory, even though the demand names
  // Xan. For an action demand, Ogg's plan is aimed at Ann with importance 6.
  for (bool item : {true, false}) {
    ClearWorld();
    Character& a = AddCharacter("Ann", 30);
    Character& o = AddCharacter("Ogg", 10);
    InventoryItem* ring = AddItem(o, "ring", 70);
    Character& x = AddCharacter("Xan", 10);
    Action punish = Scored(kKnockDown, a, o, nullptr, 0, -60);
    Action demand = item ? Scored(kGive, o, x, ring) : Scored(kTease, o, x, nullptr, 60);
    Action threat = Carrying(Scored(kThreaten, a, o), &punish, &demand);
    InteractionParam param{&a, nullptr, &threat};
    TakeLines();
    EXPECT_EQ(Threat(&param), 1);
    const Lines lines = TakeLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], item ? "\"Hey, wimp! Give me your ring or I'll Knock down you!\""
                             : "\"Hey, wimp! You must Tease Xan or I'll Knock down you\"");
    EXPECT_EQ(lines[2], "Ogg accepts the conditions...");
    if (item) {
      EXPECT_EQ(a.inventory, ring);
    } else {
      ASSERT_NE(o.GetNextAction(), nullptr);
      EXPECT_EQ(o.GetNextAction()->action.GetObjective(), a.GetCoreAddress());
      EXPECT_EQ(o.GetImportance(), 6);
    }
  }
}

TEST_F(Verbal, ThreatWordsPunishingSomeoneElse) {
  Character& a = AddCharacter("Ann", 30);
  Character& o = AddCharacter("Ogg", 10);
  Character& x = AddCharacter("Xan", 10);
  InventoryItem* ring = AddItem(o, "ring");
  Action punish = Scored(kKill, a, x);
  for (bool item : {true, false}) {
    Action demand = item ? Scored(kGive, o, a, ring) : Scored(kTease, o, a);
    Action threat = Carrying(Scored(kThreaten, a, o), &punish, &demand);
    std::string words;
    Phrase(&threat, words, kThreatPhrase);
    EXPECT_EQ(words, item ? "\"Hey, wimp! Give me your ring or I'll Kill Xan\""
                          : "\"Hey, wimp! Execute Tease on Ann or I'll Kill Xan\"");
  }
}

// Without a demand, Threat returns 0 after printing only its opening line.
TEST_F(Verbal, ThreatWithoutPunishmentOrDemand) {
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  Action punish = Scored(kKill, a, o);
  Action threat = Carrying(Scored(kThreaten, a, o), &punish, nullptr);
  InteractionParam param{&a, nullptr, &threat};
  EXPECT_EQ(Threat(&param), 0);
  EXPECT_EQ(TakeLines(), Lines{"Ann threatens Ogg:"});
}

} // namespace
} // namespace kvtest::test
