/*
 * Checks each interaction function directly on single characters. Every test builds an action with
 * MakeAction and a parameter block of initiator, group and action, calls the function, and
 * compares its return value, the changed character or inventory state, the questions asked and the
 * printed lines. The fixture's UI takes queued yes/no answers and records each question with its
 * title. FixRandom pins a roll, and ClearWorld resets the characters between the passes of looping
 * tests. The last tests check that the loaded action table binds each action id to its exported
 * function.
 */
#include <gtest/gtest.h>

#include "core/default_action.h"
#include "core/interaction_helpers.h"
#include "core/interactions.h"
#include "core/member_check.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

using Interactions = DebuggerTest;
using Lines = std::vector<std::string>;

TEST_F(Interactions, BrokenBlocksFailWithTheirMessage) {
  Character& a = AddCharacter("A");
  Character& b = AddCharacter("B");
  // Built directly with all its ids zero, so no participant can be found for it.
  Action noObjective(atVital, 0, 0, 0, 0, 0, 0, kTake, -100, 100, nullptr);
  Action aimed = MakeAction(kTake, a, b);
  struct Case {
    InteractionParam* param;
    const char* line;
  };
  InteractionParam noAction{&a, nullptr, nullptr};
  InteractionParam noInitiator{nullptr, nullptr, &aimed};
  InteractionParam noTarget{&a, nullptr, &noObjective};
  // Each malformed block makes CheckInteraction return 0 with its own message: no block at all, no
  // action, no initiator, and an action whose participants cannot be found.
  Case cases[] = {
      {nullptr, "Can't execute action: parameter(s) missing!"},
      {&noAction, "Action is NULL!"},
      {&noInitiator, "Can't execute action: initiator is missing!"},
      {&noTarget, "Can't execute action: could not obtain participants' address(es)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckInteraction(c.param), 0);
    // Draining the lines on each pass checks each message on its own.
    EXPECT_EQ(TakeLines(), Lines{c.line});
  }
}

// Leave kills the initiator, but the character stays in the world, so the count is still 1. A null
// block returns 0.
TEST_F(Interactions, LeaveKillsTheInitiatorWhoKeepsItsPlace) {
  Character& a = AddCharacter("Quitter");
  Action action = MakeAction(kLeave, a, a);
  InteractionParam param{&a, nullptr, &action};
  EXPECT_EQ(Leave(&param), 1);
  EXPECT_TRUE(a.IsDead());
  EXPECT_EQ(CharacterCount(), 1);
  EXPECT_EQ(TakeLines(), Lines{"Quitter quickly departs, leaving all the inventory behind"});
  EXPECT_EQ(Leave(nullptr), 0);
}

// When initiator and target are the same, the attack asks no question and always ends in the
// initiator's death.
TEST_F(Interactions, SuicideAsksNothing) {
  Character& a = AddCharacter("Sad");
  Action action = MakeAction(kKill, a, a);
  InteractionParam param{&a, nullptr, &action};
  EXPECT_EQ(Attack(&param), 1);
  EXPECT_TRUE(a.IsDead());
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(TakeLines(),
            (Lines{"Sad attacks Sad...", "Sad commits suicide. Goodbye, cruel world!"}));
}

// Each pass starts from an empty world. Answer true makes Ann win: Attack returns 1 and Ogg dies.
// Answer false makes it return 0, and Ann dies instead.
TEST_F(Interactions, LethalAttackTheUserDecides) {
  for (bool initiatorWins : {true, false}) {
    ClearWorld();
    Character& a = AddCharacter("Ann");
    Character& o = AddCharacter("Ogg");
    Action action = MakeAction(kKill, a, o);
    InteractionParam param{&a, nullptr, &action};
    ui.answers = {initiatorWins};
    // Old questions and lines are cleared so that each pass sees exactly one question and its own
    // lines.
    ui.questions.clear();
    TakeLines();
    EXPECT_EQ(Attack(&param), initiatorWins ? 1 : 0);
    EXPECT_EQ(o.IsDead(), initiatorWins ? 1 : 0);
    EXPECT_EQ(a.IsDead(), initiatorWins ? 0 : 1);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].first, "Ann attacks Ogg. Yes = Ann wins, No = Ogg wins.");
    EXPECT_EQ(ui.questions[0].second, "Lethal Attack");
    EXPECT_EQ(TakeLines(),
              (Lines{"Ann attacks Ogg...", initiatorWins ? "Ogg dies..." : "Ann dies..."}));
  }
}

// Attacking a dead objective still returns 1 with a "doesn't react" line. A character never added
// to the world cannot be found, so Attack returns 0 and prints a line about that objective's id.
TEST_F(Interactions, AttackOnTheDeadAndOnNobody) {
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  o.Die();
  Action action = MakeAction(kKill, a, o);
  InteractionParam param{&a, nullptr, &action};
  EXPECT_EQ(Attack(&param), 1);
  EXPECT_EQ(TakeLines(),
            Lines{"Ann attacks Ogg, but for some obscure reason the latter doesn't react."});

  Character stranger; // not in the world
  Action lost = MakeAction(kKill, a, stranger);
  InteractionParam lostParam{&a, nullptr, &lost};
  EXPECT_EQ(Attack(&lostParam), 0);
  const Lines lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  // rfind from position 0 only checks the prefix; the rest of the line after " at " is not
  // compared.
  EXPECT_EQ(lines[0].rfind("Attack: objective #" + std::to_string(stranger.GetID()) + " at ", 0),
            0u);
}

// The return value says whether the objective still stands. When Ann wins, Ogg is down and the
// call returns 0; when Ogg wins, Ann falls, Ogg stands, and it returns 1.
TEST_F(Interactions, KnockDownReturnsWhetherTheObjectiveStillStands) {
  for (bool initiatorWins : {true, false}) {
    ClearWorld();
    Character& a = AddCharacter("Ann");
    Character& o = AddCharacter("Ogg");
    Action action = MakeAction(kKnockDown, a, o);
    InteractionParam param{&a, nullptr, &action};
    ui.answers = {initiatorWins};
    ui.questions.clear();
    TakeLines();
    EXPECT_EQ(NonLethalAttack(&param), initiatorWins ? 0 : 1);
    EXPECT_EQ(o.conscious, initiatorWins ? 0 : 1);
    EXPECT_EQ(a.conscious, initiatorWins ? 1 : 0);
    EXPECT_EQ(ui.questions.at(0).first,
              "Ann attempts to knock Ogg down. Yes = Ann wins, No = Ogg wins.");
    EXPECT_EQ(ui.questions.at(0).second, "Non-Lethal Attack");
    const Lines lines = TakeLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Ann attempts to knock Ogg down...");
    EXPECT_EQ(lines[1], initiatorWins ? "Ogg falls unconscious" : "Ann falls unconscious");
  }
}

// An objective that is already unconscious means no question is asked, and the call returns 1 with
// a no-point message.
TEST_F(Interactions, KnockingDownSomeoneAlreadyDownIsPointless) {
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  o.conscious = 0;
  Action action = MakeAction(kKnockDown, a, o);
  InteractionParam param{&a, nullptr, &action};
  EXPECT_EQ(NonLethalAttack(&param), 1);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(TakeLines(), (Lines{"Ann approaches Ogg with determination to kick ass... but",
                                "there's no point now."}));
}

// An awake owner stops the take. It returns 0, and the ring stays at the head of Ogg's inventory.
TEST_F(Interactions, TakingFromSomeoneAwakeIsStopped) {
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  InventoryItem* ring = AddItem(o, "ring");
  Action action = MakeAction(kTake, a, o, ring);
  InteractionParam param{&a, nullptr, &action};
  EXPECT_EQ(TakeItem(&param), 0);
  EXPECT_EQ(o.inventory, ring);
  const Lines lines = TakeLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "As Ann's hand reaches for Ogg's ring, Ogg stops it:");
  EXPECT_EQ(lines[1], "\"I believe it's still mine...\"");
}

// TakeItem and Steal both act on an unconscious owner as a plain take, with no roll. The ring
// moves to the head of Ann's inventory with its owner id changed, and Ogg keeps the bread.
TEST_F(Interactions, TheftFromTheUnconsciousIsAPlainTake) {
  for (auto interaction : {&TakeItem, &Steal}) {
    ClearWorld();
    Character& a = AddCharacter("Ann");
    Character& o = AddCharacter("Ogg");
    AddItem(o, "bread");
    InventoryItem* ring = AddItem(o, "ring");
    o.conscious = 0;
    Action action = MakeAction(kSteal, a, o, ring);
    InteractionParam param{&a, nullptr, &action};
    TakeLines();
    EXPECT_EQ(interaction(&param), 1);
    EXPECT_EQ(o.ItemsQty(), 1);
    EXPECT_EQ(a.inventory, ring);
    EXPECT_EQ(ring->scores.ownerId, a.GetID());
    EXPECT_EQ(TakeLines(), Lines{"Ann takes the ring from Ogg..."});
  }
}

// Taking one's own item returns 1 but only prints a line. With no item given, TakeItem returns 0
// and prints nothing.
TEST_F(Interactions, TakingOnesOwnItemOnlyTouchesIt) {
  Character& a = AddCharacter("Ann");
  InventoryItem* ring = AddItem(a, "ring");
  Action action = MakeAction(kTake, a, a, ring);
  InteractionParam param{&a, nullptr, &action};
  EXPECT_EQ(Steal(&param), 1);
  EXPECT_EQ(TakeLines(), Lines{"Suddenly, Ann's hand reaches for ring... and releases it."});

  Action missing = MakeAction(kTake, a, a);
  InteractionParam missingParam{&a, nullptr, &missing};
  EXPECT_EQ(TakeItem(&missingParam), 0);
  EXPECT_TRUE(TakeLines().empty());
}

// The thief succeeds when its seemed combat score plus a roll of 0..4 stays
// below the victim's.
TEST_F(Interactions, TheftDependsOnTheRoll) {
  // Traced: 10+4=14 is below 15, so it succeeds; 14 is not below 14, so it fails; 10+0 is below
  // 11, so it succeeds; 10 is not below 10, so it fails.
  struct Case {
    signed char thief;
    signed char victim;
    int roll;
    bool succeeds;
  } cases[] = {{10, 15, 4, true}, {10, 14, 4, false}, {10, 11, 0, true}, {10, 10, 0, false}};
  for (const Case& c : cases) {
    ClearWorld();
    Character& a = AddCharacter("Ann", c.thief);
    Character& o = AddCharacter("Ogg", c.victim);
    InventoryItem* ring = AddItem(o, "ring");
    Action action = MakeAction(kSteal, a, o, ring);
    InteractionParam param{&a, nullptr, &action};
    // Pins the 0..4 roll to the case's value, so the outcome depends only on the two scores.
    FixRandom(0, 4, c.roll);
    TakeLines();
    EXPECT_EQ(Steal(&param), c.succeeds ? 1 : 0);
    EXPECT_EQ(o.inventory == ring, !c.succeeds);
    EXPECT_EQ(a.inventory == ring, c.succeeds);
    const Lines lines = TakeLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Ann makes an attempt to steal the ring from Ogg...");
    EXPECT_EQ(lines[1],
              c.succeeds ? "...and succeeds!" : "...and fails, facing the consequences...");
  }
}

// The ring is number 2 of Ann's three items. It becomes number 2 in Ogg's list after the stick,
// and the cup moves up from 3 to 2. The receiver's inventory is listed first.
TEST_F(Interactions, GiveItemRenumbersAndListsBothInventoriesReceiverFirst) {
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  AddItem(a, "bread");
  InventoryItem* ring = AddItem(a, "ring");
  AddItem(a, "cup");
  AddItem(o, "stick");
  Action action = MakeAction(kGive, a, o, ring);
  InteractionParam param{&a, nullptr, &action};
  EXPECT_EQ(GiveItem(&param), 1);
  EXPECT_EQ(ring->number, 2);
  EXPECT_EQ(ring->scores.ownerId, o.GetID());
  EXPECT_EQ(a.inventory->next->number, 2); // the cup
  EXPECT_EQ(TakeLines(),
            (Lines{"Ann passes Ogg the ring...", "**", "** Ogg's inventory",
                   "** -1- stick (misc. item)", "** -2- ring (misc. item)", "**",
                   "** Ann's inventory", "** -1- bread (misc. item)", "** -2- cup (misc. item)"}));

  // A second give of the same item returns 0, because Ann no longer holds it.
  EXPECT_EQ(GiveItem(&param), 0); // Ann no longer has it
  EXPECT_EQ(TakeLines(), Lines{"Couldn't find item to give"});
}

// Money merges into the receiver's money item: 20 + 30 = 50 in a single item, and Ann is left with
// nothing.
TEST_F(Interactions, GivingMoneyMergesItIntoTheReceiversMoney) {
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  InventoryItem* coins = AddItem(a, "money", 20);
  AddItem(o, "money", 30);
  Action action = MakeAction(kGive, a, o, coins);
  InteractionParam param{&a, nullptr, &action};
  EXPECT_EQ(GiveItem(&param), 1);
  EXPECT_EQ(o.ItemsQty(), 1);
  EXPECT_EQ(o.inventory->scores.wealth, 50);
  EXPECT_EQ(a.ItemsQty(), 0);
}

// A character outside the world: take, steal and give return 0 with one message, while knocking
// down and gathering a gang return 0 and print nothing.
TEST_F(Interactions, MissingObjectiveCharacter) {
  Character& a = AddCharacter("Ann");
  Character stranger;
  for (auto interaction : {&TakeItem, &Steal, &GiveItem}) {
    Action action = MakeAction(kTake, a, stranger);
    InteractionParam param{&a, nullptr, &action};
    EXPECT_EQ(interaction(&param), 0);
    EXPECT_EQ(TakeLines(), Lines{"Couldn't find objective"});
  }
  for (auto interaction : {&NonLethalAttack, &GatherGang}) {
    Action action = MakeAction(kTake, a, stranger);
    InteractionParam param{&a, nullptr, &action};
    EXPECT_EQ(interaction(&param), 0);
    EXPECT_TRUE(TakeLines().empty());
  }
}

TEST_F(Interactions, DefaultActionExplainsHowToLinkAHandler) {
  // The action's name and the linking advice come from the loaded test game.
  ASSERT_EQ(LoadTestGame(), 1);
  Character& a = AddCharacter("Ann");
  Character& o = AddCharacter("Ogg");
  Action action = MakeAction(kUnbound, a, o);
  InteractionParam param{&a, nullptr, &action};
  // DefaultAction returns 1 and prints 14 lines; only the first two and the last two are compared.
  EXPECT_EQ(DefaultAction(&param), 1);
  const Lines lines = TakeLines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Ann executes Dance on Ogg...");
  EXPECT_EQ(lines[1],
            "//Unfortunately, function handling this action is not linked to Korvane Behavior "
            "Engine.");
  EXPECT_EQ(lines[12], "// or your custom object properties, and link it when ");
  EXPECT_EQ(lines[13], "// initializing Korvane KV library (InitActionLib()).");
}

// The engine calls what it binds through ActionFn: the table holds each
// function as exactly that type, without a cast.
TEST_F(Interactions, TheEngineBindsTheLabelsToTheExportedFunctions) {
  // Every id must have a definition in the test game. A missing one reports the id, and a mismatch
  // reports the definition's name.
  ASSERT_EQ(LoadTestGame(), 1);
  struct Case {
    unsigned short id;
    ActionFn expected;
  } cases[] = {
      {kTake, &TakeItem},
      {kSteal, &Steal},
      {kKnockDown, &NonLethalAttack},
      {kGive, &GiveItem},
      {kLeave, &Leave},
      {kGatherGang, &GatherGang},
      {kKill, &Attack},
      {kGroupKnockDown, &GroupNonLethalAttack},
      {kTell, &Statement},
      {kAsk, &Request},
      {kOffer, &Deal},
      {kTease, &Tease},
      {kThreaten, &Threat},
      {kUnbound, &DefaultAction},
  };
  for (const Case& c : cases) {
    _ActionDefNode* definition = GetActionNode(c.id);
    ASSERT_NE(definition, nullptr) << c.id;
    EXPECT_EQ(definition->actionFn, c.expected) << definition->name;
  }
}

// Answers are used in order: true enlists and returns 1, then false returns 0. With the initiator
// cleared, the question names "someone's group". A null block returns 0.
TEST_F(Interactions, MemberCheckAsksTheUser) {
  Character& leader = AddCharacter("Boss");
  Character& candidate = AddCharacter("Kid");
  Action action = MakeAction(kGatherGang, leader, candidate);
  InteractionParam param{&leader, nullptr, &action};
  ui.answers = {true, false};
  EXPECT_EQ(ConfirmMember(&param), 1);
  param.initiator = nullptr;
  EXPECT_EQ(ConfirmMember(&param), 0);
  ASSERT_EQ(ui.questions.size(), 2u);
  EXPECT_EQ(ui.questions[0].first, "Enlist Kid to Boss's group?");
  EXPECT_EQ(ui.questions[0].second, "Candidate to party");
  EXPECT_EQ(ui.questions[1].first, "Enlist Kid to someone's group?");
  EXPECT_EQ(ConfirmMember(nullptr), 0);
}

} // namespace
} // namespace kvtest::test
