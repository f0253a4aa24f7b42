/*
 * Loads hand-built action, goal, mind and strategy records through DefinitionSet, then checks the
 * linked lists and lookups built from them. Records are prepended, so a list holds them in reverse
 * file order, with the action list led by an initiator node of id 0. The tests cover skipping
 * deleted records and zero ids, the narrowing of wide record fields to bytes, and the attitude
 * criteria of goals. They also cover how strategy steps collect reported actions, how strategies
 * are ordered by difficulty sum, how minds are matched by alignment, and what lookups answer after
 * FreeLibLists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/definition_lists.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

using DefinitionLoading = DefinitionsTest;

// FillBufferWithActionPtrs returns how many node pointers it wrote, at most the 64 given, in list
// order.
std::vector<unsigned short> ActionIds() {
  _ActionDefNode* nodes[64];
  int count = FillBufferWithActionPtrs(nodes, 64);
  std::vector<unsigned short> ids;
  for (int i = 0; i < count; ++i) ids.push_back(nodes[i]->id);
  return ids;
}

// Three actions load as 7, 6, 5 behind the initiator node, which has no function. Minds come back
// reversed in the same way. A buffer with room for one receives only the initiator.
TEST_F(DefinitionLoading, ListsHoldRecordsInReverseFileOrderWithInitiatorFirst) {
  DefinitionSet set;
  set.actions = {MakeAction(5, "Greet"), MakeAction(6, "Hit"), MakeAction(7, "Kill")};
  set.goals = {UnboundGoal(1, 5), UnboundGoal(2, 0)};
  set.minds = {MakeMind(1, "Stoic"), MakeMind(2, "Greedy")};
  ASSERT_EQ(set.Load(), 1);
  EXPECT_EQ(ActionIds(), (std::vector<unsigned short>{0, 7, 6, 5}));
  EXPECT_STREQ(GetActionNode(0)->name, "<initiator>");
  EXPECT_EQ(GetActionNode(0)->actionFn, nullptr);

  _MindDefNode* minds[8];
  ASSERT_EQ(FillBufferWithMindPtrs(minds, 8), 2);
  EXPECT_EQ(minds[0]->id, 2);
  EXPECT_EQ(minds[1]->id, 1);
  _ActionDefNode* one[1];
  EXPECT_EQ(FillBufferWithActionPtrs(one, 1), 1);
  EXPECT_EQ(one[0]->id, 0);
}

// Both records with the same id are kept. The later one comes first in the list, so lookups find
// it. LinkFnToAction sets the function on the node the lookup finds and returns it; it returns
// nullptr for an unknown id.
TEST_F(DefinitionLoading, LastRecordOfAnIdentifierWinsAndLinkChangesOnlyIt) {
  DefinitionSet set;
  set.actions = {MakeAction(5, "Early"), MakeAction(5, "Late")};
  set.minds = {MakeMind(3, "Early"), MakeMind(3, "Late")};
  ASSERT_EQ(set.Load(), 1);
  EXPECT_STREQ(GetActionNode(5)->name, "Late");
  EXPECT_STREQ(GetMindDesc(3), "Late");

  // A lambda without captures converts to the plain function pointer ActionFn.
  ActionFn fn = [](void*) { return 7; };
  _ActionDefNode* linked = LinkFnToAction(5, fn);
  ASSERT_EQ(linked, GetActionNode(5));
  EXPECT_EQ(linked->actionFn, fn);
  EXPECT_NE(linked->next->actionFn, fn); // the earlier record keeps its function
  EXPECT_EQ(LinkFnToAction(99, fn), nullptr);
}

// Any nonzero ISDELETED, even 3, skips the record. An action with id 0 is skipped too, so id 0
// still finds the initiator. A mind id with no node gets the description "custom".
TEST_F(DefinitionLoading, SkipRulesForDeletedAndZeroIdentifiers) {
  DefinitionSet set;
  db::ActionRecord deleted = MakeAction(8, "Deleted");
  deleted.ISDELETED = 1;
  set.actions = {deleted, MakeAction(0, "NoId"), MakeAction(9, "Kept")};
  db::GoalRecord deletedGoal = UnboundGoal(4, 1);
  deletedGoal.ISDELETED = 1;
  set.goals = {deletedGoal, UnboundGoal(0, 1)};
  db::MindRecord deletedMind = MakeMind(2, "Gone");
  deletedMind.ISDELETED = 3;
  set.minds = {deletedMind};
  ASSERT_EQ(set.Load(), 1);
  EXPECT_EQ(GetActionNode(8), nullptr);
  EXPECT_STREQ(GetActionNode(0)->name, "<initiator>");
  EXPECT_NE(GetActionNode(9), nullptr);
  EXPECT_EQ(GetGoalNode(4), nullptr);
  EXPECT_EQ(GetMindNode(2), nullptr);
  EXPECT_STREQ(GetMindDesc(2), "custom");
  EXPECT_STREQ(GetMindDesc(0), "custom");
}

TEST_F(DefinitionLoading, ActionFieldsTakeLowBytesAndAVerbOfSixteenCharacters) {
  DefinitionSet set;
  // The twenty-character name is cut to its first 16 characters, "Twentycharactern".
  db::ActionRecord r = MakeAction(12, "Twentycharactername!");
  r.ACTIONTYPE = 7;
  r.ATTITUDECHANGE = static_cast<short>(0x01F0); // low byte -16
  r.FUNCTIONMODULE = 3;
  r.MININTEL = 0xF6; // -10
  r.REQCOURAGE = 20;
  r.DIFFICULTY = 0x85; // -123
  r.WICKEDNESS = 300;  // low byte 44
  r.ANARCHY = -5;
  r.MINATTITUDE = -50;
  r.MAXATTITUDE = 60;
  set.actions = {r};
  ASSERT_EQ(set.Load(), 1);
  _ActionDefNode* a = GetActionNode(12);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->name, "Twentycharactern");
  EXPECT_EQ(a->actionType, 7); // mapped to 0 only when an action is initialised
  EXPECT_EQ(a->attitudeChange, -16);
  EXPECT_EQ(a->moduleId, 3);
  EXPECT_EQ(a->minIntelligence, -10);
  EXPECT_EQ(a->requiredCourage, 20);
  EXPECT_EQ(a->difficulty, -123);
  EXPECT_EQ(a->wickedness, 44);
  EXPECT_EQ(a->anarchy, -5);
  EXPECT_EQ(a->minAttitude, -50);
  EXPECT_EQ(a->maxAttitude, 60);
}

// A goal keeps a low and a high bound for each criterion. A bound that is not set reads -127, and
// a record value of 129 stored in a signed char is 129 - 256 = -127, the same as unset. The
// ATT2EVAL pair becomes the attitude change unit bounds. LMEANNESS sets the low seemed meanness,
// HMEANNESS sets the high meanness, and LPERSONALITY sets the low seemed intelligence.
// ALLOWEDENVIRONMENT and ISDEAD set both bounds.
TEST_F(DefinitionLoading, GoalBoundsAndCriteriaFollowThe129Rules) {
  DefinitionSet set;
  db::GoalRecord g = UnboundGoal(10, 4);
  g.COMPTYPE = 2;
  g.ALLOWEDENVIRONMENT = 3;
  g.IDENTITYFLAG1 = 1;
  g.IDFLAG2 = 77;
  g.LWICKEDNESS = -40;
  g.HWICKEDNESS = 40;
  g.LATTBYEVAL = 10; // evaluator pair taken only as a pair
  g.LATT2EVAL = -20;
  g.HATT2EVAL = 30;
  g.LATT2STROBJ = 129; // key 3: half set, so no criterion
  g.HATT2STROBJ = 50;
  g.LATTBYSTROBJ = -60;
  g.HATTBYSTROBJ = 60;
  g.LATT2REFACTOBJ = 1; // keys 7 and 8 need ATTREFACT
  g.HATT2REFACTOBJ = 2;
  g.USERDEFATTID = 42;
  g.LUSERDEFATT = -5;
  g.HUSERDEFATT = 5;
  g.LMEANNESS = 10;
  g.HMEANNESS = 20;
  g.LPERSONALITY = 30;
  g.HPERSONALITY = 129;
  g.LUSER1 = -1000;
  g.HUSER1 = 1000;
  g.ISDEAD = 1;
  g.INCGOALID = 3;
  g.ATTDIR = 9;
  g.DESCR = "Guard the door";
  set.goals = {g};
  ASSERT_EQ(set.Load(), 1);
  _GoalDefNode* goal = GetGoalNode(10);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->importance, 4);
  EXPECT_EQ(goal->compType, 2);
  EXPECT_EQ(goal->identityFlag, 1);
  EXPECT_EQ(goal->idFlag, 77);
  EXPECT_EQ(goal->incGoalId, 3);
  EXPECT_EQ(goal->attDir, 9);
  EXPECT_EQ(goal->userDefAttId, 42);
  EXPECT_STREQ(goal->description, "Guard the door");
  EXPECT_EQ(goal->low.type, 5);
  EXPECT_EQ(goal->high.type, 5);
  EXPECT_EQ(goal->low.wickedness, -40);
  EXPECT_EQ(goal->high.wickedness, 40);
  EXPECT_EQ(goal->low.initialAttitude, -127);
  EXPECT_EQ(goal->high.initialAttitude, -127);
  EXPECT_EQ(goal->low.attitudeChangeUnit, -20);
  EXPECT_EQ(goal->high.attitudeChangeUnit, 30);
  EXPECT_EQ(goal->low.suddenChangeProb, -127);
  EXPECT_EQ(goal->low.seemedMeanness, 10);
  EXPECT_EQ(goal->high.meanness, 20);
  EXPECT_EQ(goal->low.seemedIntelligence, 30);
  EXPECT_EQ(goal->high.seemedIntelligence, -127); // 129 copied as is: no bound
  EXPECT_EQ(goal->low.user1, -1000);
  EXPECT_EQ(goal->high.user1, 1000);
  EXPECT_EQ(goal->low.environment, 3);
  EXPECT_EQ(goal->high.environment, 3);
  EXPECT_EQ(goal->low.dead, 1);
  EXPECT_EQ(goal->high.dead, 1);
  // The bounds belong to no particular person: id 0 and no last initiator.
  EXPECT_EQ(goal->low.id, 0);
  EXPECT_EQ(goal->low.lastInitiator, nullptr);

  // Attitude criteria sit in the low and high attitude lists under a key. Key 1 comes from
  // ATT2EVAL, key 4 from ATTBYSTROBJ and key 42 from USERDEFATTID. A key whose pair is only half
  // set gets no criterion, and GetAttitude answers -127 for a key with none.
  struct Key {
    unsigned short id;
    signed char low, high;
  } present[] = {{1, -20, 30}, {4, -60, 60}, {42, -5, 5}};
  for (const Key& k : present) {
    EXPECT_EQ(GetAttitude(k.id, goal->low.attitudes, 1), k.low) << "key " << k.id;
    EXPECT_EQ(GetAttitude(k.id, goal->high.attitudes, 1), k.high) << "key " << k.id;
  }
  for (unsigned short absent : {3, 5, 6, 7, 8})
    EXPECT_EQ(GetAttitude(absent, goal->low.attitudes, 1), -127) << "key " << absent;
}

// ISDEAD 0 and 1 fix both bounds to that value, while any other value, such as 2 or 200, gives the
// range 0 to 1.
TEST_F(DefinitionLoading, DeathCriterionBounds) {
  struct Case {
    unsigned char isDead;
    int low, high;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {200, 0, 1}};
  DefinitionSet set;
  // Goal ids 1 to 4, one per case, read back in the same order.
  unsigned char id = 1;
  for (const Case& c : cases) {
    db::GoalRecord g = UnboundGoal(id++, 1);
    g.ISDEAD = c.isDead;
    set.goals.push_back(g);
  }
  ASSERT_EQ(set.Load(), 1);
  id = 1;
  for (const Case& c : cases) {
    _GoalDefNode* goal = GetGoalNode(id++);
    EXPECT_EQ(goal->low.dead, c.low) << "ISDEAD " << int(c.isDead);
    EXPECT_EQ(goal->high.dead, c.high) << "ISDEAD " << int(c.isDead);
  }
}

// With ATTREFACT set, the referenced-action pairs become criteria: ATT2REFACTOBJ under key 7 and
// ATTBYREFACTOBJ under key 8.
TEST_F(DefinitionLoading, ReferencedActionCriteriaNeedAReference) {
  DefinitionSet set;
  db::GoalRecord g = UnboundGoal(11, 1);
  g.ATTREFACT = 2;
  g.LATT2REFACTOBJ = -10;
  g.HATT2REFACTOBJ = 10;
  g.LATTBYREFACTOBJ = -20;
  g.HATTBYREFACTOBJ = 20;
  set.goals = {g};
  ASSERT_EQ(set.Load(), 1);
  _GoalDefNode* goal = GetGoalNode(11);
  EXPECT_EQ(goal->attRefAct, 2);
  EXPECT_EQ(GetAttitude(7, goal->high.attitudes, 1), 10);
  EXPECT_EQ(GetAttitude(8, goal->low.attitudes, 1), -20);
}

// A Step adds an action with its tac, refTac and failure goto, in that argument order. Each
// Reported entry attaches to the step before it, and a step holds at most two. A third replaces
// the second, and 255 marks a step with none. The leading Reported(99) comes before any step and
// is dropped.
TEST_F(DefinitionLoading, StrategyStepsAndReportedActions) {
  DefinitionSet set;
  set.actions = {MakeAction(1, "A"), MakeAction(2, "B"), MakeAction(30, "X"), MakeAction(31, "Y"),
                 MakeAction(32, "Z")};
  set.strategies = {MakeStrategy(4, "Talk", 1, 6,
                                 {Reported(99), Step(1, 5, 0, 2), Reported(30, 1, 2, 3),
                                  Reported(31), Reported(32, 7, 8, 9), Step(2, 6, 1, 0)})};
  set.strategies[0].MAXINTEL = 0xCE; // -50
  set.strategies[0]._TYPE = 1;
  set.strategies[0].DESCR = "Say things";
  ASSERT_EQ(set.Load(), 1);
  _StrategyDefNode* s = GetStrategyNode(4);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->name, "Talk");
  EXPECT_STREQ(s->description, "Say things");
  EXPECT_EQ(s->goal.id, 1);
  EXPECT_EQ(s->goal.importance, 6);
  EXPECT_EQ(s->maxIntelligence, -50);
  EXPECT_EQ(s->strategyType, 1);
  ASSERT_EQ(s->actionCount, 2);
  EXPECT_EQ(s->actionIds[0], 1);
  EXPECT_EQ(s->actionIds[1], 2);
  EXPECT_EQ(s->tac[0], 5);
  EXPECT_EQ(s->failureGoto[0], 2);
  EXPECT_EQ(s->refTac[1], 1);
  // A: first reported X, second reported Z (Z replaced Y); B carries none.
  ASSERT_EQ(s->reported1Index[0], 0);
  EXPECT_EQ(s->reported1Ids[0], 30);
  EXPECT_EQ(s->reported1Tac[0], 1);
  EXPECT_EQ(s->reported1RefTac[0], 2);
  EXPECT_EQ(s->reported1FailureGoto[0], 3);
  ASSERT_NE(s->reported2Index[0], 255);
  EXPECT_EQ(s->reported2Ids[s->reported2Index[0]], 32);
  EXPECT_EQ(s->reported2Tac[s->reported2Index[0]], 7);
  EXPECT_EQ(s->reported1Index[1], 255);
  EXPECT_EQ(s->reported2Index[1], 255);
}

// Every ACTIONS entry is a step, yet only the first 50 are read.
TEST_F(DefinitionLoading, OnlyTheFirstFiftyEntriesOfAStrategyAreRead) {
  DefinitionSet set;
  set.actions = {MakeAction(1, "A")};
  db::StrategyRecord full = MakeStrategy(9, "Long", 1, 1, {});
  for (auto& entry : full.ACTIONS) entry = Step(1);
  set.strategies = {full};
  ASSERT_EQ(set.Load(), 1);
  EXPECT_EQ(GetStrategyNode(9)->actionCount, 50);
}

// Strategies are ordered by ascending unsigned 16-bit difficulty sum, and ties keep file order.
// The -3 difficulty wraps, so "Sum" totals 2 + 65533 + 9 = 65544, which is 8 modulo 65536.
TEST_F(DefinitionLoading, StrategiesSortByDifficultySumWithTiesInFileOrder) {
  DefinitionSet set;
  set.actions = {MakeAction(1, "Easy", 2), MakeAction(2, "Hard", 9), MakeAction(3, "Neg", -3)};
  set.strategies = {
      MakeStrategy(10, "Hard", 1, 1, {Step(2)}),                  // 9
      MakeStrategy(11, "EasyA", 1, 1, {Step(1)}),                 // 2
      MakeStrategy(12, "Unknown", 1, 1, {Step(77)}),              // 0: unknown actions add nothing
      MakeStrategy(13, "EasyB", 1, 1, {Step(1)}),                 // 2, after EasyA
      MakeStrategy(14, "Negative", 1, 1, {Step(3)}),              // 0xFFFD as unsigned: last
      MakeStrategy(15, "Sum", 1, 1, {Step(1), Step(3), Step(2)}), // 8
  };
  ASSERT_EQ(set.Load(), 1);
  std::vector<unsigned short> order;
  for (_StrategyDefNode* s = kvn::Definitions().strategies; s; s = s->next) order.push_back(s->id);
  EXPECT_EQ(order, (std::vector<unsigned short>{12, 11, 13, 15, 10, 14}));
  EXPECT_EQ(GetStrategyNode(14)->difficultySum, 0xFFFD);
}

// Each strategy of a long table whose sums are all alike belongs at the end
// of the list; the table loads without walking the list for every one of
// them (CTest gives up on this program's tests after a minute).
TEST_F(DefinitionLoading, AHundredThousandStrategiesSortInFileOrder) {
  // Ids cycle through 1 to 65535, so they repeat. Every strategy sums 3 + 3 = 6 except the last,
  // which sums 3.
  constexpr std::size_t kStrategies = 100000;
  DefinitionSet set;
  set.actions = {MakeAction(1, "Act", 3), MakeAction(2, "Other", 3)};
  set.strategies.reserve(kStrategies);
  for (std::size_t i = 0; i < kStrategies; ++i) {
    // The last strategy, i = 99999, gets id 99999 % 65535 + 1 = 34465.
    const auto id = static_cast<unsigned short>(i % 65535 + 1);
    // The last one is easier than all the others and comes first.
    set.strategies.push_back(
        MakeStrategy(id, "Plan", 1, 1,
                     i + 1 == kStrategies ? std::vector{Step(2)} : std::vector{Step(1), Step(2)}));
  }
  ASSERT_EQ(set.Load(), 1);
  std::vector<unsigned short> order;
  for (_StrategyDefNode* s = kvn::Definitions().strategies; s; s = s->next) order.push_back(s->id);
  ASSERT_EQ(order.size(), kStrategies);
  // 100000 % 65535 = 34465, the id of the easier last strategy. The rest follow in file order.
  EXPECT_EQ(order[0], kStrategies % 65535);
  for (std::size_t i = 1; i < kStrategies; ++i)
    ASSERT_EQ(order[i], (i - 1) % 65535 + 1) << "position " << i;
}

// GetMatchMindNode takes a wickedness and then an anarchy value, and tries the later record first.
// Where both minds match, the narrow one wins. Wickedness 21 falls outside 10 to 20, so the wide
// mind answers, and the wide mind alone covers -100 and 100.
TEST_F(DefinitionLoading, MindSetsMatchByAlignmentLaterRecordFirst) {
  DefinitionSet set;
  db::MindRecord wide = MakeMind(1, "Wide");
  wide.LWICK = -100;
  wide.HWICK = 100;
  wide.LANAR = -100;
  wide.HANAR = 100;
  db::MindRecord narrow = MakeMind(2, "Narrow");
  narrow.LWICK = 10;
  narrow.HWICK = 20;
  narrow.LANAR = -5;
  narrow.HANAR = 5;
  narrow.INITIALATTITUDE = -30;
  narrow.ATTITUDECHANGEUNIT = 12;
  narrow.SUDDENCHANGEPROB = 40;
  narrow.INFLMEAN = 0x1FF; // low byte -1
  narrow.ITEMINFLINTEL = 25;
  set.minds = {wide, narrow};
  ASSERT_EQ(set.Load(), 1);
  EXPECT_EQ(GetMatchMindNode(15, 0)->id, 2);
  EXPECT_EQ(GetMatchMindNode(20, 5)->id, 2); // bounds inclusive
  EXPECT_EQ(GetMatchMindNode(21, 0)->id, 1);
  EXPECT_EQ(GetMatchMindNode(-100, 100)->id, 1);
  _MindDefNode* m = GetMindNode(2);
  EXPECT_EQ(m->initialAttitude, -30);
  EXPECT_EQ(m->attitudeChangeUnit, 12);
  EXPECT_EQ(m->suddenChangeProb, 40);
  EXPECT_EQ(m->inflMean, -1);
  EXPECT_EQ(m->itemInflIntel, 25);
}

// A second FreeLibLists on lists that are already empty still leaves lookups working. Every lookup
// then answers none, even id 0, and filling returns 0, also for a null buffer.
TEST_F(DefinitionLoading, LookupsAnswerNoneBeforeLoadingAndAfterRelease) {
  FreeLibLists();
  FreeLibLists();
  EXPECT_EQ(GetActionNode(0), nullptr);
  EXPECT_EQ(GetGoalNode(1), nullptr);
  EXPECT_EQ(GetMatchMindNode(0, 0), nullptr);
  _ActionDefNode* nodes[2];
  EXPECT_EQ(FillBufferWithActionPtrs(nodes, 2), 0);
  EXPECT_EQ(FillBufferWithActionPtrs(nullptr, 2), 0);
}

} // namespace
} // namespace kvn::test
