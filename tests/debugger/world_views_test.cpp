/*
 * Checks the views the debugger builds from the world: the relationship graph of characters,
 * attitudes and gangs, the digest shown for one character, and the parsing of number fields. The
 * graph and digest tests load the test game and add characters through the DebuggerTest fixture,
 * while the number test needs no fixture.
 */
#include <gtest/gtest.h>

#include "core/character_digest.h"
#include "core/number_text.h"
#include "core/relationships.h"
#include "core/turn.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

using WorldViews = DebuggerTest;

// Formats an arrow as names, value and attitude word, so a whole graph compares as one list of
// strings.
std::string Arrow(const RelationshipArrow& a) {
  return BeingName(a.from) + " -> " + BeingName(a.to) + " " + std::to_string(a.value) + " " +
         a.word;
}

// Ann thinks of everyone, and of someone who is gone; Bob is dead, Cid
// knocked down and played by the user; Ann and Bob are a gang.
TEST_F(WorldViews, TheGraphHoldsAnArrowForEveryAttitudeTowardACharacter) {
  ASSERT_EQ(LoadTestGame(), 1);
  Character& ann = AddCharacter("Ann");
  Character& bob = AddCharacter("Bob");
  Character& cid = AddCharacter("Cid");
  ann.SetAttitudeTo(bob.GetID(), 40, 2);
  ann.SetAttitudeTo(cid.GetID(), -90, 2);
  // An attitude toward id 999, which belongs to no character.
  ann.SetAttitudeTo(999, 10, 2);
  cid.SetAttitudeTo(ann.GetID(), 75, 2);
  Group* group = CreateGroup(&ann, 11, cid.GetCoreAddress(), nullptr);
  ASSERT_NE(group, nullptr);
  AddGroup(group, ann.name);
  ASSERT_GE(group->AddMember(&bob, -1), 0);
  bob.Die();
  cid.conscious = 0;
  cid.userControlled = 1;

  // Bob stays a node though dead, and only attitudes toward characters become arrows, so Ann's
  // toward 999 is left out.
  const RelationshipGraph graph = WorldRelationships();
  ASSERT_EQ(graph.nodes.size(), 3u);
  EXPECT_EQ(graph.nodes[0].name, "Ann");
  EXPECT_TRUE(graph.nodes[1].dead);
  EXPECT_FALSE(graph.nodes[2].conscious);
  EXPECT_TRUE(graph.nodes[2].userControlled);
  std::vector<std::string> arrows;
  for (const RelationshipArrow& arrow : graph.arrows) arrows.push_back(Arrow(arrow));
  EXPECT_EQ(arrows, (std::vector<std::string>{"Ann -> Bob 40 friendly", "Ann -> Cid -90 hostile",
                                              "Cid -> Ann 75 loving"}));
  ASSERT_EQ(graph.gangs.size(), 1u);
  EXPECT_EQ(graph.gangs[0].name, "Ann's gang");
  EXPECT_EQ(graph.gangs[0].members, (std::vector<unsigned short>{ann.GetID(), bob.GetID()}));
  // Group ids and unknown ids still get names: the gang's name, or the id after "#".
  EXPECT_EQ(BeingName(group->GetID()), "Ann's gang");
  EXPECT_EQ(BeingName(999), "#999");
}

// What the panel tells of Ann after a turn: the plan her scan found, the
// thought the message list gave her, her attitudes highest first.
TEST_F(WorldViews, TheDigestTellsThePlanTheThoughtAndTheAttitudes) {
  ASSERT_EQ(LoadTestGame(), 1);
  Character& ann = AddCharacter("Ann");
  Character& bob = AddCharacter("Bob");
  AddItem(bob, "ring");
  Character& abe = AddCharacter("Abe");
  ann.ResetFromOriginal();
  ItemScores** items = nullptr;
  const unsigned short count = bob.InvListToArray(&items);
  // Scanning Bob with his items must find a plan, which the digest reports as a take aimed at Bob.
  ASSERT_NE(ann.Scan(&bob, items, count, 0), 0);
  Character::ReleaseItemArray(items);

  CharacterDigest digest = DigestOf(ann);
  EXPECT_EQ(digest.plan, "Plan");
  EXPECT_EQ(digest.nextStep, "Take");
  EXPECT_EQ(digest.objective, "Bob");
  EXPECT_GT(digest.importance, 0);
  EXPECT_EQ(digest.state, "awake");

  // Rescan makes the turn scan again and print the thought, which the digest must match.
  TheWorld().rescan = true;
  RunTurn();
  const std::vector<std::string> lines = TakeLines();
  const auto looking = std::find(lines.begin(), lines.end(), "Looking at Bob, Ann thinks:");
  ASSERT_NE(looking, lines.end());
  EXPECT_EQ("\"" + DigestOf(ann).thought + "\"", *(looking + 1));

  // Rows run highest first; at equal value Abe comes before Bob, though Bob was added first, and
  // the unknown 999 is kept as "#999".
  ann.SetAttitudeTo(bob.GetID(), 40, 2);
  ann.SetAttitudeTo(abe.GetID(), 40, 2);
  ann.SetAttitudeTo(999, -90, 2);
  digest = DigestOf(ann);
  std::vector<std::string> rows;
  for (const AttitudeRow& row : digest.attitudes)
    rows.push_back(row.toward + " " + std::to_string(row.value) + " " + row.word);
  EXPECT_EQ(rows,
            (std::vector<std::string>{"Abe 40 friendly", "Bob 40 friendly", "#999 -90 hostile"}));
}

// Whole numbers accept signs and surrounding spaces but not fractions or exponents. 99999999999 is
// refused as whole yet taken as decimal, while empty text, letters, trailing junk and "inf" are
// refused by both.
TEST(NumberText, FieldsHoldWholeOrDecimalNumbers) {
  struct Case {
    const char* text;
    bool whole;
    bool decimal;
  } cases[] = {{"12", true, true},   {" -7 ", true, true},  {"2.5", false, true},
               {"1e3", false, true}, {"", false, false},    {"abc", false, false},
               {"3x", false, false}, {"inf", false, false}, {"99999999999", false, true}};
  for (const Case& c : cases) {
    long whole = 0;
    double decimal = 0;
    EXPECT_EQ(ParseInteger(c.text, whole), c.whole) << c.text;
    EXPECT_EQ(ParseDecimal(c.text, decimal), c.decimal) << c.text;
  }
  // Problems quote the field label and the text, and name the kind of number expected.
  EXPECT_EQ(NotANumberProblem("Combat (real)", "abc", NumberKind::kWhole),
            "Combat (real): \"abc\" is not a whole number");
  EXPECT_EQ(NotANumberProblem("Cash", "1,5", NumberKind::kDecimal),
            "Cash: \"1,5\" is not a number");
}

} // namespace
} // namespace kvtest::test
