/*
 * Tests the console debugger at three levels: SplitWords on its own, the CommandInterpreter run
 * against the loaded test game, and the kvtest program started as a separate process through
 * RunKvtest. The Console fixture replaces the scripted front end with a ConsoleFrontEnd that
 * writes to the `out` stream and reads from an empty stream. The interpreter prints to `out` and
 * `err`, and Run empties both before each command, so every check sees only the output of the last
 * command. Tests that write a definition set reset the definitions directory before they end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/command_interpreter.h"
#include "console/console_front_end.h"
#include "console/program_options.h"
#include "console/words.h"
#include "core/settings.h"
#include "core/world.h"
#include "debugger_fixture.h"
#include "kvtest_run.h"

namespace kvtest::test {
namespace {

using console::CommandInterpreter;
using console::ConsoleFrontEnd;

// Double quotes join words, a backslash keeps a quote inside quotes, and quotes inside a word such
// as name="..." are removed while the word stays whole.
TEST(ConsoleWords, QuotesEscapesAndComments) {
  console::Words words;
  std::string error;
  ASSERT_TRUE(
      console::SplitWords(R"(create "Big Joe" name="A \"B\"" cash=3 # note)", words, error));
  EXPECT_EQ(words, (console::Words{"create", "Big Joe", "name=A \"B\"", "cash=3"}));
  // An empty pair of quotes gives one empty word rather than no word.
  ASSERT_TRUE(console::SplitWords("set scan-frequency \"\"", words, error));
  EXPECT_EQ(words, (console::Words{"set", "scan-frequency", ""}));
  // A quote left open makes the split fail.
  EXPECT_FALSE(console::SplitWords("edit \"Ann", words, error));
}

class Console : public DebuggerTest {
protected:
  // SetFrontEnd(&frontEnd) comes after the base SetUp, which installs the scripted `ui`, so
  // questions go to the console front end. Answer mode kNo answers every question No unless a test
  // queues another answer.
  void SetUp() override {
    DebuggerTest::SetUp();
    // LoadTestGame returns InitActionLib's result, and 1 is required before any command runs.
    ASSERT_EQ(LoadTestGame(), 1);
    SetFrontEnd(&frontEnd);
    frontEnd.SetAnswerMode(console::AnswerMode::kNo);
    interpreter = std::make_unique<CommandInterpreter>(frontEnd, out, err);
  }
  void TearDown() override {
    // The interpreter is released before the base TearDown clears the world and sets the front end
    // to null.
    interpreter.reset();
    DebuggerTest::TearDown();
  }

  // Emptying both streams first limits what a test reads to this command's output; the result is
  // Execute's success flag.
  bool Run(const std::string& line) {
    out.str("");
    err.str("");
    return interpreter->Execute(line);
  }

  std::ostringstream out;
  std::ostringstream err;
  // `out` and `noInput` are declared before `frontEnd`, so they are constructed before it receives
  // references to them.
  std::istringstream noInput;
  ConsoleFrontEnd frontEnd{out, noInput};
  std::unique_ptr<CommandInterpreter> interpreter;
};

// Each field name maps to a core score: combat to meanness and seemed-combat to seemedMeanness.
// Cash is converted rather than stored, so 1000 comes out as a wealth of 90. Chaotic-evil sets
// both wickedness and anarchy to 75, and pc=yes makes the character user-controlled.
TEST_F(Console, CreateEditAndShowEveryField) {
  ASSERT_TRUE(
      Run("create Ann combat=30 seemed-combat=20 intelligence=12 seemed-intelligence=5 "
          "beauty=7 courage=8 cash=1000 user1=1 user2=2 user3=3 alignment=chaotic-evil "
          "pc=yes"));
  Character* ann = CharacterAt(0);
  ASSERT_NE(ann, nullptr);
  const _Core core = ann->GetCore();
  EXPECT_STREQ(ann->name, "Ann");
  EXPECT_EQ(core.meanness, 30);
  EXPECT_EQ(core.seemedMeanness, 20);
  EXPECT_EQ(core.intelligence, 12);
  EXPECT_EQ(core.seemedIntelligence, 5);
  EXPECT_EQ(core.beauty, 7);
  EXPECT_EQ(core.courage, 8);
  EXPECT_EQ(core.wealth, 90);
  EXPECT_EQ(core.user3, 3);
  EXPECT_EQ(core.wickedness, 75);
  EXPECT_EQ(core.anarchy, 75);
  EXPECT_EQ(ann->userControlled, 1);
  // The create command also prints the character, with the true and seemed combat values on one
  // line.
  EXPECT_NE(out.str().find("** Combat overall:  true=30, seemed=20"), std::string::npos);

  // Explicit values win over the alignment, whatever their order.
  ASSERT_TRUE(Run("edit Ann evil=10 alignment=lawful-good seemed-wealth=3 name=Anna"));
  EXPECT_EQ(ann->GetCore().wickedness, 10);
  EXPECT_EQ(ann->GetCore().anarchy, -75);
  EXPECT_EQ(ann->GetCore().seemedWealth, 3);
  EXPECT_STREQ(ann->name, "Anna");
  // Editing runs no event, so the event counter stays at 0.
  EXPECT_EQ(TheWorld().eventCounter, 0);
  EXPECT_TRUE(TheWorld().rescan);
}

// A new item goes to the head of the inventory, so it is item 1. An edit changes only the named
// fields, and a delete asks for confirmation.
TEST_F(Console, ItemsAndAttitudes) {
  ASSERT_TRUE(Run("create Ann"));
  ASSERT_TRUE(Run("create Bob"));
  ASSERT_TRUE(Run("item Ann add \"long sword\" price=300 meanness=40 type=weapon"));
  Character* ann = CharacterAt(0);
  ASSERT_EQ(ann->ItemsQty(), 2); // the sword in front of the money
  EXPECT_STREQ(ann->inventory->description, "long sword");
  EXPECT_EQ(ann->inventory->type, kWeapon);
  EXPECT_EQ(ann->inventory->scores.meanness, 40);
  ASSERT_TRUE(Run("item Ann edit 1 beauty=70 description=sabre"));
  EXPECT_STREQ(ann->inventory->description, "sabre");
  EXPECT_EQ(ann->inventory->scores.beauty, 70);
  EXPECT_EQ(ann->inventory->scores.meanness, 40);
  // Answer mode is No, so the queued Yes is what lets the delete go through.
  frontEnd.QueueAnswer(true);
  ASSERT_TRUE(Run("item Ann delete 1"));
  EXPECT_EQ(ann->ItemsQty(), 1);
  ASSERT_TRUE(Run("attitude Ann Bob 40"));
  // The attitude is stored by the target's ID: Ann's attitude toward Bob is 40.
  EXPECT_EQ(ann->AttitudeTo(CharacterAt(1)->GetID()), 40);
}

// Every line is refused with an error that names the command, and none of them changes the world.
// This includes "combat=5 alignment=sideways", so the whole line is checked before any field is
// written.
TEST_F(Console, BadInputNamesTheCommandAndChangesNothing) {
  ASSERT_TRUE(Run("create Ann combat=30"));
  Character* ann = CharacterAt(0);
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"frobnicate", "kvtest: unknown command \"frobnicate\""},
      {"edit Zed combat=1", "kvtest: edit: no character \"Zed\""},
      {"edit Ann combat=lots", "kvtest: edit: combat needs a whole number, not \"lots\""},
      {"edit Ann colour=red", "kvtest: edit: unknown field \"colour\""},
      {"edit Ann combat=1 combat=2", "kvtest: edit: combat is given twice"},
      {"edit Ann combat=5 alignment=sideways", "kvtest: edit: alignment is"},
      {"edit Ann mind=Nobody", "kvtest: edit: no mind set \"Nobody\""},
      {"edit Ann", "kvtest: edit: usage: edit CHARACTER FIELD=VALUE..."},
      {"item Ann edit 7 price=1", "kvtest: item: Ann has no item 7"},
      {"item Ann edit 1 price=1", "kvtest: item: item 1 is money"},
      {"item Ann add sword type=sword", "kvtest: item: type is one of"},
      {"attitude Ann Ann 5", "kvtest: attitude: a character has no attitude toward itself"},
      {"turn many", "kvtest: turn: the number of turns is 1 to"},
      {"back", "kvtest: back: no turn is kept to go back to"},
      {"choose Ann Take Ann", "kvtest: choose: Ann is not controlled by the user"},
      {"set scan-frequency often", "kvtest: set: the scan frequency is a whole number"},
      {"set loudness on", "kvtest: set: no setting \"loudness\""},
      {"create \"Unclosed", "kvtest: a quoted text is not closed"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Run(c.line)) << c.line;
    // rfind(message, 0) only matches at position 0, so this is a prefix test on the error text.
    EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << c.line << "\n" << err.str();
    EXPECT_EQ(CharacterCount(), 1);
    // Ann keeps combat 30 and her name after every refused line.
    EXPECT_EQ(ann->GetCore().meanness, 30);
    EXPECT_STREQ(ann->name, "Ann");
  }
  // The refused "set" leaves the scan frequency at "5", the value it has after SetUp resets the
  // settings.
  EXPECT_EQ(Settings().rescanFreq, "5");
}

// A choice is queued for a user-controlled character and carried out when that character's turn
// comes. "answer yes" makes the contest question come out Yes, so Bob wins and Ann is knocked out.
TEST_F(Console, QueuedChoicesAreCarriedOutAtTheCharactersTurn) {
  ASSERT_TRUE(Run("create Ann"));
  ASSERT_TRUE(Run("create Bob pc=yes"));
  // A target that names no character is refused when the choice is made, not at the turn.
  EXPECT_FALSE(Run("choose Bob Dance Nobody"));
  EXPECT_NE(err.str().find("no character \"Nobody\""), std::string::npos);
  ASSERT_TRUE(Run("choose Bob \"knock down\" Ann"));
  ASSERT_TRUE(Run("answer yes"));
  ASSERT_TRUE(Run("turn"));
  EXPECT_EQ(CharacterAt(0)->conscious, 0);
  // The transcript holds only the output of "turn", because Run emptied `out` beforehand.
  const std::string transcript = out.str();
  EXPECT_NE(transcript.find("? [player character Bob] Knock down on Ann"), std::string::npos);
  EXPECT_NE(transcript.find("? [Non-Lethal Attack] Bob attempts to knock Ann down. Yes = Bob "
                            "wins, No = Ann wins. -> Yes"),
            std::string::npos);
  EXPECT_NE(transcript.find("Ann falls unconscious\n"), std::string::npos);
}

// "turn 2" runs events 0 and 1, and "back" restores the world kept before event 1, so the counter
// reads 1 again.
TEST_F(Console, BackReturnsTheWorldBeforeTheLastTurn) {
  ASSERT_TRUE(Run("create Ann"));
  ASSERT_TRUE(Run("create Bob"));
  ASSERT_TRUE(Run("turn 2"));
  ASSERT_TRUE(Run("back"));
  EXPECT_NE(out.str().find("- Back one turn: the world as it was before event 1\n"),
            std::string::npos);
  EXPECT_EQ(TheWorld().eventCounter, 1);
}

// Settings take string and on/off values, and "settings" lists them.
TEST_F(Console, SettingsAndScreen) {
  ASSERT_TRUE(Run("set scan-frequency \"\""));
  ASSERT_TRUE(Run("set no-verbose-output on"));
  ASSERT_TRUE(Run("set max-failures 5"));
  // `set scan-frequency ""` stores an empty frequency, not the default.
  EXPECT_EQ(Settings().rescanFreq, "");
  EXPECT_TRUE(Settings().noVerboseOutput);
  ASSERT_TRUE(Run("settings"));
  EXPECT_NE(out.str().find("no-verbose-output   on"), std::string::npos);
  ASSERT_TRUE(Run("create Ann"));
  EXPECT_FALSE(MessageList().empty());
  // "cls" empties the message list that "create" filled.
  ASSERT_TRUE(Run("cls"));
  EXPECT_TRUE(MessageList().empty());
  ASSERT_TRUE(Run("clear"));
  // "clear" asks for confirmation; answer mode is No, so Ann stays.
  EXPECT_EQ(CharacterCount(), 1); // the question was answered No
  ASSERT_TRUE(Run("quit"));
  // "quit" succeeds and only raises the quit flag.
  EXPECT_TRUE(interpreter->QuitRequested());
}

// A second front end reads from `typed`. "maybe" is refused with a prompt to answer again, and "y"
// counts as yes. For the choice, "Kill Nobody" is reported and the next line is read. In "Take Bob
// 1", the 1 picks the head of Bob's inventory.
TEST_F(Console, AskModeReadsAnswersAndChoicesFromTheTerminal) {
  ASSERT_TRUE(Run("create Ann pc=yes"));
  ASSERT_TRUE(Run("create Bob"));
  std::ostringstream screen;
  std::istringstream typed("maybe\ny\nKill Nobody\nTake Bob 1\n");
  ConsoleFrontEnd terminal(screen, typed);
  terminal.SetAnswerMode(console::AnswerMode::kAsk);
  EXPECT_TRUE(terminal.AskYesNo("Proceed?", "Question"));
  EXPECT_NE(screen.str().find("Please answer yes or no."), std::string::npos);

  Character& ann = *CharacterAt(0);
  const PlayerChoice choice = terminal.ChoosePlayerAction(ann);
  EXPECT_EQ(choice.main.action, GetActionNode(kTake));
  EXPECT_EQ(choice.main.objective, CharacterAt(1));
  EXPECT_EQ(choice.main.item, CharacterAt(1)->inventory);
  EXPECT_NE(screen.str().find("no character \"Nobody\""), std::string::npos);
  // The choice prompt lists the characters numbered from 1 and marks the one choosing as <self>.
  EXPECT_NE(screen.str().find("#1 Ann <self>"), std::string::npos);
  // Nothing more to read: the character decides.
  EXPECT_EQ(terminal.ChoosePlayerAction(ann).main.action, nullptr);
  EXPECT_FALSE(terminal.AskYesNo("Again?", "Question"));
}

// The directory is named after the process ID and removed first, so an earlier run's leftovers
// cannot affect the checks. "save world" writes world.kvn, and "open" replaces the whole world:
// Bob, created after the save, is gone and the event counter is reset.
TEST_F(Console, WorldsAndLogsGoToFilesAndComeBack) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kvtest_console_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(Run("create Ann combat=30"));
  ASSERT_TRUE(Run("save " + (dir / "world").string()));
  ASSERT_TRUE(Run("create Bob"));
  ASSERT_TRUE(Run("open " + (dir / "world.kvn").string()));
  EXPECT_EQ(CharacterCount(), 1);
  EXPECT_EQ(CharacterAt(0)->GetCore().meanness, 30);
  EXPECT_NE(out.str().find("** Ann\n"), std::string::npos);
  EXPECT_NE(out.str().find("(Events counter reset to 0)\n"), std::string::npos);

  ASSERT_TRUE(Run("savelog " + (dir / "screen").string()));
  // The log is read in binary because its lines end in "\r\n": getline keeps the "\r".
  std::ifstream log(dir / "screen.log", std::ios::binary);
  std::string firstLine;
  std::getline(log, firstLine);
  EXPECT_EQ(firstLine, "** Ann\r");

  // The open error quotes the path followed by the system's text for the failure.
  EXPECT_FALSE(Run("open " + (dir / "missing.kvn").string()));
  EXPECT_EQ(err.str(), "kvtest: open: cannot open \"" + (dir / "missing.kvn").string() +
                           "\": No such file or directory\n");
  std::ofstream(dir / "empty.kvn").close();
  // An empty world file is refused and the current world is kept.
  EXPECT_FALSE(Run("open " + (dir / "empty.kvn").string()));
  EXPECT_NE(err.str().find("not loaded, the world is unchanged"), std::string::npos);
  EXPECT_FALSE(Run("save " + (dir / "no" / "world").string()));
  EXPECT_NE(err.str().find("kvtest: save: cannot create"), std::string::npos);
  EXPECT_FALSE(Run("open"));
  // An empty quoted file name counts as no file and gets the usage message.
  EXPECT_FALSE(Run("save \"\""));
  EXPECT_EQ(err.str(), "kvtest: save: usage: save FILE\n");
  // After all the failed commands, the world still holds only Ann from the opened file.
  EXPECT_EQ(CharacterCount(), 1);
  std::filesystem::remove_all(dir);
}

TEST(KvtestProgram, WithoutDefinitionsItSaysWhereItLooksAndStops) {
  // With definitions that cannot be found, the program exits with 2. Its error names the directory
  // it searched and the --definitions DIR option.
  const ProgramRun run = RunKvtest("--console --definitions /nonexistent-kvtest-defs --turns 1");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("KV wasn't loaded properly"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("/nonexistent-kvtest-defs"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--definitions DIR"), std::string::npos) << run.err;
}

// A bad --answers value, --turns with no value, a bad --clock value, and --load with definitions
// that cannot be found each end with status 2.
TEST(KvtestProgram, BadCommandLinesAreRefused) {
  EXPECT_EQ(RunKvtest("--console --answers maybe").status, 2);
  EXPECT_EQ(RunKvtest("--turns").status, 2);
  EXPECT_EQ(RunKvtest("--console --clock soon").status, 2);
  EXPECT_EQ(RunKvtest("--console --load world.kvn --definitions /nonexistent").status, 2);
}

// A single bare argument is the world to load, the same as --load. A second world given either
// way, or an unknown option, is refused.
TEST(KvtestProgram, TheWorldFileMayStandAlone) {
  struct Case {
    std::vector<const char*> arguments;
    const char* load; // null: refused
  } cases[] = {
      {{"village.kvn"}, "village.kvn"},        {{"--console", "--load", "a.kvn"}, "a.kvn"},
      {{"--clock", "5", "b.kvn"}, "b.kvn"},    {{"a.kvn", "b.kvn"}, nullptr},
      {{"--load", "a.kvn", "b.kvn"}, nullptr}, {{"-x"}, nullptr},
  };
  for (const Case& c : cases) {
    // The argument vector starts with the program name, as ParseProgramOptions expects; the
    // const_cast only matches its char** parameter.
    std::vector<char*> argv{const_cast<char*>("kvtest")};
    for (const char* argument : c.arguments) argv.push_back(const_cast<char*>(argument));
    console::ProgramOptions options;
    std::string error;
    const bool parsed =
        console::ParseProgramOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    EXPECT_EQ(parsed, c.load != nullptr) << c.arguments.back() << ": " << error;
    if (parsed && c.load) {
      EXPECT_EQ(options.load.value_or(""), c.load);
    }
  }
}

#ifdef KVTEST_WINDOWS
// Without --console kvtest opens windows: it needs a display, and the
// options of the terminal mean nothing to it.
TEST(KvtestProgram, TheWindowsNeedADisplayAndTakeNoTerminalOptions) {
  // "-u" removes each display variable from the environment; the second environment also sets a
  // DISPLAY of its own. Without --console, both runs must stop with 2 and point to --console.
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
  for (const std::string& environment : {noDisplay, noDisplay + " DISPLAY=:1999"}) {
    const ProgramRun run = RunKvtest("", environment);
    EXPECT_EQ(run.status, 2) << environment;
    EXPECT_NE(run.err.find("kvtest --console runs the debugger in the terminal"), std::string::npos)
        << run.err;
  }
  // --script is refused when the program would open windows.
  const ProgramRun script = RunKvtest("--script world.kvs", noDisplay);
  EXPECT_EQ(script.status, 2);
  EXPECT_NE(script.err.find("--script works only in the terminal (kvtest --console)"),
            std::string::npos)
      << script.err;
}
#endif

TEST(KvtestProgram, AScriptRunsAgainstDefinitionsBoundToTheProgram) {
  // The written directory path ends in a separator, so file names are appended to it directly.
  const std::string dir = TablesBoundToKvtest("Attack").Write();
  const std::string script = dir + "scenario.txt";
  {
    std::ofstream file(script);
    // The script's comment line is skipped. Ann's queued Kill is answered yes at the turn, so Bob
    // dies and "list" shows him as dead.
    file << "# A duel\n"
            "create Ann pc=yes\n"
            "create Bob\n"
            "choose Ann Kill Bob\n"
            "answer yes\n"
            "turn\n"
            "list\n";
  }
  const ProgramRun run = RunKvtest("--console --definitions " + dir + " --script " + script);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Ann attacks Bob...\n? [Lethal Attack] Ann attacks Bob. Yes = Ann wins, "
                         "No = Bob wins. -> Yes\nBob dies...\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("#2 Bob (id "), std::string::npos);
  EXPECT_NE(run.out.find("): dead;"), std::string::npos);

  {
    std::ofstream file(script);
    file << "create Ann\nedit Nobody combat=3\ncreate Bob\n";
  }
  const ProgramRun failed = RunKvtest("--console --definitions " + dir + " --script " + script);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find(script + ":2: kvtest: edit: no character \"Nobody\""),
            std::string::npos)
      << failed.err;
  SetDefinitionsDirectory(nullptr);
}

// A table cut short, or one the program cannot read, is told on standard
// error when the program starts; the engine plays on with what it loaded.
TEST(KvtestProgram, TablesCutShortOrUnreadableAreToldAtTheStart) {
  // The minds table is not written, so a directory can take its place. The nine bytes of "cut
  // short" appended to kvact.db leave an incomplete 120-byte record, and opening kvminds.db as a
  // directory gives EISDIR. Both are reported on standard error, yet the run still exits 0.
  kvn::test::DefinitionSet set;
  set.goals = {kvn::test::UnboundGoal(1, 5)};
  set.actions = {kvn::test::MakeAction(7, "Kill")};
  set.strategies = {kvn::test::MakeStrategy(1, "Plan", 1, 5, {kvn::test::Step(7)})};
  set.writeMinds = false;
  const std::string dir = set.Write();
  std::ofstream(dir + "kvact.db", std::ios::app | std::ios::binary) << "cut short";
  std::filesystem::create_directory(dir + "kvminds.db");
  const ProgramRun run = RunKvtest("--console --definitions " + dir + " --turns 1");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("kvtest: " + dir +
                         "kvact.db: the last 9 bytes do not make a whole record of 120 bytes and "
                         "are ignored\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("kvtest: " + dir + "kvminds.db: cannot be read: " + std::strerror(EISDIR)),
            std::string::npos)
      << run.err;
  SetDefinitionsDirectory(nullptr);
}

// A new character's default name is the engine's Random draw: with the clock
// fixed it is the name this process draws at the same clock. Two clocks that
// draw different names tell the option from chance.
TEST(KvtestProgram, TheClockOptionFixesTheEnginesRandomDraws) {
  kvn::test::DefinitionSet set;
  set.goals = {kvn::test::UnboundGoal(1, 5)};
  set.actions = {kvn::test::MakeAction(7, "Kill")};
  set.strategies = {kvn::test::MakeStrategy(1, "Plan", 1, 5, {kvn::test::Step(7)})};
  const std::string dir = set.Write();
  const std::string script = dir + "names.txt";
  std::ofstream(script) << "create\nlist\n";
  // nameAt computes, in this process, the default name the engine draws at a given clock value,
  // then frees the clock again.
  auto nameAt = [](long long seconds) {
    SetRandomClock(seconds);
    const std::string name = DefaultName(Random(0, 37));
    ResetRandomClock();
    return name;
  };
  long long first = 1000;
  long long second = first + 1;
  while (nameAt(second) == nameAt(first)) ++second;

  for (long long seconds : {first, second}) {
    const ProgramRun run = RunKvtest("--console --clock " + std::to_string(seconds) +
                                     " --definitions " + dir + " --script " + script);
    EXPECT_EQ(run.status, 0) << run.err;
    // The first created character carries the name drawn at that run's clock.
    EXPECT_NE(run.out.find("#1 " + nameAt(seconds) + " (id "), std::string::npos) << run.out;
  }
  SetDefinitionsDirectory(nullptr);
}

// A world made by a script is saved at the end of the run and loaded at the
// start of the next.
TEST(KvtestProgram, SavesAWorldMadeByAScriptAndLoadsItAgain) {
  kvn::test::DefinitionSet set;
  set.goals = {kvn::test::UnboundGoal(1, 5)};
  set.actions = {kvn::test::MakeAction(1, "Take")};
  set.strategies = {kvn::test::MakeStrategy(1, "Plan", 1, 5, {kvn::test::Step(1)})};
  const std::string dir = set.Write();
  const std::string script = dir + "world.txt";
  // "random-clock 1" fixes the engine's draws for this script, and --save writes the world to
  // world + ".kvn" when the run ends.
  std::ofstream(script) << "random-clock 1\ncreate Ann cash=300\ncreate Bob\n";
  const std::string world = dir + "sample";

  const ProgramRun made =
      RunKvtest("--console --definitions " + dir + " --script " + script + " --save " + world);
  EXPECT_EQ(made.status, 0) << made.err;
  ASSERT_TRUE(std::filesystem::exists(world + ".kvn"));

  const ProgramRun loaded =
      RunKvtest("--console --definitions " + dir + " --load " + world + ".kvn --turns 1");
  EXPECT_EQ(loaded.status, 0) << loaded.err;
  const std::size_t ann = loaded.out.find("** Ann\n");
  EXPECT_NE(ann, std::string::npos) << loaded.out;
  // The loaded world prints Ann before Bob, and the counter reset is printed before the first
  // event.
  EXPECT_LT(ann, loaded.out.find("** Bob\n"));
  EXPECT_LT(loaded.out.find("(Events counter reset to 0)"), loaded.out.find("Event 0:"));

  const ProgramRun missing =
      RunKvtest("--console --definitions " + dir + " --load " + dir + "nothing.kvn --turns 1");
  // A --load file that is missing stops the program with 2, using the same open error as the
  // console command.
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("kvtest: open: cannot open"), std::string::npos) << missing.err;
  SetDefinitionsDirectory(nullptr);
}

} // namespace
} // namespace kvtest::test
