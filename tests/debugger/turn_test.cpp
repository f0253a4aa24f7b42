/*
 * Tests what a turn prints and does. Result codes are mapped to wording for characters and groups,
 * and the rule for which turns rescan is checked. Full turns are run through the DebuggerTest
 * fixture, which adds characters, runs a turn and collects its output lines with TakeLines. A stub
 * `ui` picks user-controlled characters' actions through `chooser`, answers questions from the
 * `answers` queue and records each question in `questions`.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/engine_session.h"
#include "core/main_commands.h"
#include "core/settings.h"
#include "core/turn.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

using Turn = DebuggerTest;
using Lines = std::vector<std::string>;

// One wording case: `expected` is "" where nothing is printed.
struct MessageCase {
  unsigned char code;
  bool verbose;
  bool solo;
  const char* thought;
  const char* expected;
};

// Codes 0 and 1 print only when verbose. Code 2 prints a non-empty thought whatever the verbosity,
// otherwise "no action" only when verbose. Codes 3 to 19 print either way, and 10 and 13 change
// wording when not solo. Codes 17, 20 and 255 print nothing.
TEST(TurnMessages, EveryResultCodeHasItsWording) {
  const MessageCase cases[] = {
      {0, true, true, "", "(Cid accomplished Kick)"},
      {1, true, true, "", "(Cid accomplished Kick)"},
      {0, false, true, "", ""},
      {2, true, true, "I'm bored", "Cid thinks: \"I'm bored\""},
      {2, false, true, "I'm bored", "Cid thinks: \"I'm bored\""},
      {2, true, true, "", "Cid has no action to execute"},
      {2, false, true, "", ""},
      {3, false, true, "", "Cid was unable to find candidates for Kick"},
      {4, false, true, "", "Cid decided that action Kick is too evil"},
      {5, false, true, "", "Cid decided that s/he is too evil to Kick"},
      {6, false, true, "", "Cid decided that s/he is too chaotic to Kick"},
      {7, false, true, "", "Cid decided that action Kick is too chaotic"},
      {8, false, true, "", "Cid decided that action Kick is too stupid to be executed"},
      {9, false, true, "", "Cid decided that action Kick is too smart to be executed"},
      {10, false, true, "", "Cid decided that Obi is too scary to Kick"},
      {10, false, false, "",
       "Cid decided that in current environment Obi is too dangerous to Kick"},
      {11, false, true, "", "Cid decided that Obi is too alien to Kick"},
      {12, false, true, "", "Cid decided that Obi is too wealthy to be interested in deal"},
      {13, false, true, "", "Cid decided that Obi is too tough to Kick"},
      {13, false, false, "",
       "Cid decided that in current environment it is too dangerous to Kick Obi"},
      {14, false, true, "", "Cid decided that Obi would not believe the statement"},
      {15, false, true, "", "Cid's attitude to Obi is too high to Kick the latter"},
      {16, false, true, "", "Cid's attitude to Obi is too low to Kick the latter"},
      {17, true, true, "", ""},
      {18, false, true, "", "In the last moment Cid recalls past failed attempt to Kick"},
      {19, false, true, "", "Cid thinks the strategy cannot be completed and decides to abort it."},
      {20, true, true, "", ""},
      {255, true, true, "", ""},
  };
  for (const MessageCase& c : cases) {
    // The fields are, in order: actor, action, objective, thought, verbose, solo.
    ResultContext context{"Cid", "Kick", "Obi", c.thought, c.verbose, c.solo};
    EXPECT_EQ(ResultMessage(c.code, context), c.expected) << int{c.code};
  }
}

// Groups differ from characters at code 2. Verbose output says "no action" even when there is a
// thought, and quiet output prints the bare thought. Quiet code 1 and code 19 print nothing.
TEST(TurnMessages, GroupsReportLikeCharactersInShort) {
  const std::string longThought(250, 'x');
  const MessageCase cases[] = {
      {0, true, true, "", "(Cid's gang accomplished members selection)"},
      {1, false, true, "", ""},
      {2, true, true, "hmm", "Cid's gang has no action to execute"},
      {2, false, true, "hmm", "hmm"},
      {3, true, true, "", "(Cid's gang couldn't accomplish members selection)"},
      {19, false, true, "", ""},
  };
  for (const MessageCase& c : cases) {
    ResultContext context{"Cid's gang", "members selection", "Obi", c.thought, c.verbose, c.solo};
    EXPECT_EQ(GroupResultMessage(c.code, context), c.expected) << int{c.code};
  }
  // A 250-character thought is cut to its first 200 characters.
  ResultContext context{"G", "", "", longThought, false, true};
  EXPECT_EQ(GroupResultMessage(2, context), std::string(200, 'x'));
}

// With frequency 3, counters that are multiples of 3, including 0 and -3, scan. With 65535, 0 and
// 131070 (twice 65535) scan but 1000 does not. Frequency 0 never scans, and the rescan flag forces
// a scan whatever the counter and frequency.
TEST(TurnMessages, ScanTurns) {
  for (int counter : {0, 3, 6, -3}) EXPECT_TRUE(IsScanTurn(counter, 3, false)) << counter;
  for (int counter : {1, 2, 4, 5}) EXPECT_FALSE(IsScanTurn(counter, 3, false)) << counter;
  EXPECT_TRUE(IsScanTurn(4, 3, true));
  EXPECT_TRUE(IsScanTurn(0, 65535, false));
  EXPECT_FALSE(IsScanTurn(1000, 65535, false));
  EXPECT_TRUE(IsScanTurn(131070, 65535, false));
  EXPECT_FALSE(IsScanTurn(0, 0, false));
  EXPECT_TRUE(IsScanTurn(0, 0, true));
}

// rfind with position 0 only matches at the start, so this counts lines that begin with `prefix`.
int CountLinesStartingWith(const Lines& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind(prefix, 0) == 0;
  }));
}

TEST_F(Turn, ScansOnMultiplesOfTheFrequencyAndAfterEditing) {
  AddCharacter("Ann");
  AddCharacter("Bob");
  Settings().rescanFreq = "3";
  Lines scanned;
  for (int turn = 0; turn < 7; ++turn) {
    // Discards earlier output so that only this turn's lines are examined.
    TakeLines();
    RunTurn();
    const Lines lines = TakeLines();
    EXPECT_EQ(lines.at(1), "+ Time passes... Event " + std::to_string(turn) + ":");
    if (CountLinesStartingWith(lines, "Looking at ") > 0) scanned.push_back(std::to_string(turn));
  }
  EXPECT_EQ(scanned, (Lines{"0", "3", "6"}));
  EXPECT_EQ(TheWorld().eventCounter, 7);

  // Editing characters resets the counter to 0 and forces a rescan. With an empty frequency
  // (65535) only that forced turn 0 scans, because 1 and 2 are not multiples.
  CharactersEdited();
  EXPECT_EQ(TheWorld().eventCounter, 0);
  EXPECT_TRUE(TheWorld().rescan);
  Settings().rescanFreq = "";
  for (int turn = 0; turn < 3; ++turn) {
    TakeLines();
    RunTurn();
    EXPECT_EQ(CountLinesStartingWith(TakeLines(), "Looking at ") > 0, turn == 0) << turn;
  }
}

// A turn's output opens with a separator line, then the header. In verbose mode Ann's look at Bob
// and her idle message are both printed.
TEST_F(Turn, VerboseOutputShowsEveryScanAndIdleCharacter) {
  AddCharacter("Ann");
  AddCharacter("Bob");
  RunTurn();
  const Lines verbose = TakeLines();
  EXPECT_EQ(verbose[0], "+++++++++++++++++++++++++++++++++++");
  EXPECT_EQ(CountLinesStartingWith(verbose, "Looking at Bob, Ann thinks:"), 1);
  EXPECT_EQ(CountLinesStartingWith(verbose, "Ann has no action to execute"), 1);

  Settings().noVerboseOutput = true;
  TheWorld().rescan = true;
  RunTurn();
  const Lines quiet = TakeLines();
  // Quiet output and a forced rescan leave only the separator and the header.
  EXPECT_EQ(quiet.size(), 2u); // nobody found anything to do
}

// Dead Bob prints nothing. Unconscious Ann is reported and conscious again by the end of the same
// turn, so the next turn prints only its two opening lines.
TEST_F(Turn, TheDeadAreSkippedAndTheUnconsciousWakeUp) {
  Character& ann = AddCharacter("Ann");
  Character& bob = AddCharacter("Bob");
  Settings().noVerboseOutput = true;
  bob.Die();
  ann.conscious = 0;
  RunTurn();
  EXPECT_EQ(TakeLines(), (Lines{"+++++++++++++++++++++++++++++++++++",
                                "+ Time passes... Event 0:", "Ann is unconscious"}));
  EXPECT_EQ(ann.conscious, 1);
  RunTurn();
  EXPECT_EQ(TakeLines().size(), 2u);
}

// Bob, controlled by the user, knocks Ann down after she has acted: she
// misses the next turn and acts again in the one after.
TEST_F(Turn, AKnockedDownCharacterSitsOutItsNextTurn) {
  // Bob picks the knock-down only while ui.choices is 1, and the single queued answer settles the
  // knock-down question.
  ASSERT_EQ(LoadTestGame(), 1);
  Character& ann = AddCharacter("Ann");
  Character& bob = AddCharacter("Bob");
  bob.userControlled = 1;
  ui.chooser = [&](Character& controlled) {
    PlayerChoice choice;
    if (&controlled == &bob && ui.choices == 1) {
      choice.main.action = GetActionNode(kKnockDown);
      choice.main.objective = &ann;
    }
    return choice;
  };
  ui.answers = {true};

  RunTurn();
  EXPECT_EQ(ann.conscious, 0);
  EXPECT_EQ(CountLinesStartingWith(TakeLines(), "Ann falls unconscious"), 1);

  RunTurn();
  EXPECT_EQ(CountLinesStartingWith(TakeLines(), "Ann is unconscious"), 1);
  EXPECT_EQ(ann.conscious, 1);

  // With no chooser, Bob does not knock Ann down again, so the third turn shows her acting.
  ui.chooser = nullptr;
  RunTurn();
  const Lines third = TakeLines();
  EXPECT_EQ(CountLinesStartingWith(third, "Ann is unconscious"), 0);
  // Ann acts again: whatever she does is reported with her name.
  EXPECT_GE(CountLinesStartingWith(third, "(Ann ") + CountLinesStartingWith(third, "Ann "), 1);
}

// Ann founds a gang in her turn; the gang, acting after the characters, asks
// the user about its first candidate through the registered member check.
TEST_F(Turn, AGangGathersMembersWithTheUsersConsent) {
  // The engine is started, unlike in the other turn tests, so the gang's member check can ask the
  // user.
  ASSERT_EQ(LoadTestGame(), 1);
  ASSERT_TRUE(StartEngine());
  Character& ann = AddCharacter("Ann");
  Character& ogg = AddCharacter("Ogg");
  ann.userControlled = 1;
  ui.chooser = [&](Character&) {
    PlayerChoice choice;
    if (ui.choices == 1) {
      choice.main.action = GetActionNode(kGatherGang);
      choice.main.objective = &ogg;
    }
    return choice;
  };
  ui.answers = {true};
  RunTurn();
  const Lines lines = TakeLines();
  EXPECT_EQ(CountLinesStartingWith(lines, "Ann looks for the potential group members..."), 1);
  // The founded group heads the world's group list and is named after its founder.
  ASSERT_NE(TheWorld().groups, nullptr);
  EXPECT_STREQ(TheWorld().groups->name, "Ann's gang");
  ASSERT_FALSE(ui.questions.empty());
  EXPECT_EQ(ui.questions[0], std::make_pair(std::string("Enlist Ogg to Ann's group?"),
                                            std::string("Candidate to party")));
  EXPECT_EQ(CountLinesStartingWith(lines, "(Ann's gang accomplished members selection)"), 1);
}

// Clearing an empty list only says so and asks nothing. A "no" answer keeps the characters, and a
// "yes" deletes them and prints a separator before the confirmation.
TEST_F(Turn, ClearingCharactersAsksFirst) {
  ClearCharactersList();
  EXPECT_EQ(TakeLines(), Lines{"No characters to delete."});
  EXPECT_TRUE(ui.questions.empty());

  AddCharacter("Ann");
  ui.answers = {false};
  ClearCharactersList();
  EXPECT_EQ(CharacterCount(), 1);
  ui.answers = {true};
  ClearCharactersList();
  EXPECT_EQ(CharacterCount(), 0);
  EXPECT_EQ(ui.questions.back(),
            std::make_pair(std::string("Are you sure?"), std::string("Delete all characters")));
  EXPECT_EQ(TakeLines(), (Lines{"************************", "All characters deleted."}));
}

} // namespace
} // namespace kvtest::test
