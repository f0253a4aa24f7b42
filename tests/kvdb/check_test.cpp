/*
 * Tests the kvdb tool's check command against sample definition folders. Each test writes a sample
 * with WriteSample, either changes records before writing or patches the written files afterwards,
 * runs the tool through Run, and compares the exit status and output. Status 0 means no problems
 * (warnings are allowed), 1 means problems were found and 2 means a file error. Messages name the
 * table, the record number, its key and the field at fault. The last two tests bind actions to
 * labels in modules and check which exports count, first next to the tables and then in a host
 * program.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "kvdb_test_support.h"

namespace kvdb_test {
namespace {

using namespace kvn::db;

class CheckTest : public KvdbTest {};

// Only the fields a label check needs are set; the rest keep what ActionRecord's default
// construction gives.
ActionRecord BoundAction(std::uint16_t id, std::uint16_t module, const char* label) {
  ActionRecord r;
  r.ACTIONID = id;
  r.VERB = "act";
  r.FUNCTIONMODULE = module;
  r.FUNCTIONLABEL = label;
  return r;
}

TEST_F(CheckTest, CleanFolderPasses) {
  WriteSample(source_, CleanSample());
  const Result result = Run({"check", source_.string()});
  EXPECT_EQ(result.status, 0) << result.out;
  // The whole output is compared, trailing newline included, so any warning raised on the clean
  // sample fails this test.
  EXPECT_EQ(result.out, "no problems found\n");
}

// In the cases below exactly one of change and patch is set: change edits records before they are
// written, patch edits the files after.
struct BrokenCase {
  const char* name;
  std::function<void(Sample&)> change;
  std::function<void(const fs::path&)> patch; // applied to the written folder, if set
  // Searched for as a substring of the output, not compared with the whole of it.
  const char* expected;
};

TEST_F(CheckTest, FindsEachKindOfBrokenReference) {
  // Deleting goal 1 is reported at record 3, the goal that still includes it, not at goal 1
  // itself.
  const BrokenCase cases[] = {
      {"strategy goal", [](Sample& s) { s.strategies[0].GOALITSELF = 99; }, nullptr,
       "kvstr.db record 1 (STR:STRATEGYID 1): STR:GOALITSELF: goal 99 does not exist"},
      {"deleted goal", [](Sample& s) { s.goals[0].ISDELETED = 1; }, nullptr,
       "kvgoals.db record 3 (GOA:ITSELF 14): GOA:INCGOALID: goal 1 does not exist"},
      {"included goal", [](Sample& s) { s.goals[2].INCGOALID = 42; }, nullptr,
       "GOA:INCGOALID: goal 42 does not exist"},
      {"identity action", [](Sample& s) { s.goals[2].IDFLAG2 = 8; }, nullptr,
       "kvgoals.db record 3 (GOA:ITSELF 14): GOA:IDFLAG2: action 8 does not exist"},
      {"step action", [](Sample& s) { s.strategies[0].ACTIONS[2].ACTIONIDS = 44; }, nullptr,
       "kvstr.db record 1 (STR:STRATEGYID 1): STR:ACTIONS[2]: action 44 does not exist"},
      {"reported action",
       [](Sample& s) {
         // The marker bit flags the slot as reported; the remaining 45 is still resolved as an
         // action id.
         s.strategies[0].ACTIONS[1].ACTIONIDS = StrategyActionEntry::kReportedMarker | 45;
       },
       nullptr, "STR:ACTIONS[1]: action 45 does not exist"},
      {"component strategy", [](Sample& s) { s.strategies[1].ACTIONS[0].ACTIONIDS = 3; }, nullptr,
       "kvstr.db record 2 (STR:STRATEGYID 11): STR:ACTIONS[0]: strategy 3 does not exist"},
      {"target criterion", [](Sample& s) { s.strategies[0].ACTIONS[0].TARGETASSIGNMENT = 201; },
       nullptr, "STR:ACTIONS[0]: target criterion (goal) 201 does not exist"},
      {"calling module", [](Sample& s) { s.actions[2].FUNCTIONMODULE = 4; }, nullptr,
       "kvact.db record 3 (ACT:ACTIONID 5): ACT:FUNCTIONMODULE: calling module 4 does not exist"},
      {"failure jump past the end",
       [](Sample& s) { s.strategies[0].ACTIONS[3].CONDITIONALGOTO = 4; }, nullptr,
       "STR:ACTIONS[3]: STR:CONDITIONALGOTO 4 jumps to step 4, which the strategy does not have "
       "(it has 3 main steps)"},
      {"target source without that content",
       [](Sample& s) { s.strategies[0].ACTIONS[3].TAKETACFROM = 0x83; }, nullptr,
       "STR:ACTIONS[3]: STR:TAKETACFROM 131 refers to the second reported action of step 1"},
      {"content before any step",
       [](Sample& s) {
         // The marker alone, with id 0, in slot 0 makes a reported action with no main step before
         // it.
         s.strategies[1].ACTIONS[0].ACTIONIDS = StrategyActionEntry::kReportedMarker;
       },
       nullptr, "STR:ACTIONS[0]: a reported action before the first main step is ignored"},
      {"steps the engine never reads", [](Sample& s) { s.strategies[1].ACTIONS.fill(Step(1)); },
       nullptr, "STR:ACTIONS: slots 50 to 98 are never used by the engine"},
      {"verb longer than the engine keeps",
       [](Sample& s) { s.actions[0].VERB = "knock down hard!!"; }, nullptr,
       "ACT:VERB \"knock down hard!!\" is longer than 16 characters"},
      {"unterminated name", nullptr,
       [](const fs::path& folder) {
         Bytes bytes = ReadBytes(folder / MindRecord::kFileName);
         // Fills 26 bytes from byte 2 of the file with 'm'; the expected message reports this as
         // record 1's DESCR with no terminating zero.
         std::fill_n(bytes.begin() + 2, 26, 'm');
         WriteBytes(folder / MindRecord::kFileName, bytes);
       },
       "kvminds.db record 1 (MND:MINDID 12): MND:DESCR fills all 26 bytes without a terminating "
       "zero"},
      {"two actions with one identifier", [](Sample& s) { s.actions[2].ACTIONID = 3; }, nullptr,
       "kvact.db record 3 (ACT:ACTIONID 3): ACT:ACTIONID 3 is also record 1's; a lookup by "
       "identifier finds only one of them"},
      {"two calling modules with one identifier",
       [](Sample& s) {
         // Moving record 2 into group 1 with PARID 1 gives it the same key as record 1.
         s.params[1].PARAMGROUP = 1;
         s.params[1].PARID = 1;
       },
       nullptr, "kvparam.db record 2 (PAR:PARID 1): PAR:PARID 1 is also record 1's"},
      {"missing table", nullptr,
       [](const fs::path& folder) { fs::remove(folder / ActionRecord::kFileName); },
       "kvact.db: missing; the engine does not start without it"},
      {"trailing bytes", nullptr,
       [](const fs::path& folder) {
         Bytes bytes = ReadBytes(folder / GoalRecord::kFileName);
         // Seven extra bytes, fewer than one 160-byte goal record, leave a partial record at the
         // end.
         bytes.resize(bytes.size() + 7);
         WriteBytes(folder / GoalRecord::kFileName, bytes);
       },
       "kvgoals.db: the last 7 bytes do not make a whole record of 160 bytes"},
  };
  for (const BrokenCase& c : cases) {
    // Each case starts from an empty folder, so a patched or deleted file from an earlier case
    // cannot carry into the next.
    fs::remove_all(source_);
    fs::create_directory(source_);
    Sample sample = CleanSample();
    if (c.change) c.change(sample);
    WriteSample(source_, sample);
    if (c.patch) c.patch(source_);
    const Result result = Run({"check", source_.string()});
    // Any one broken reference must turn the status to 1, not just add a line to the output.
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_NE(result.out.find(c.expected), std::string::npos) << c.name << ":\n" << result.out;
  }
}

// A table that cannot be read is listed with the system's reason, and the
// check ends as a file error; export refuses to leave it out.
TEST_F(CheckTest, ATableThatCannotBeReadIsAFileError) {
  WriteSample(source_, CleanSample());
  fs::remove(source_ / ActionRecord::kFileName);
  // A directory of the table's name makes the table exist but fail to read, with EISDIR as the
  // system's reason.
  fs::create_directory(source_ / ActionRecord::kFileName);
  const Result result = Run({"check", source_.string()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, std::string("kvact.db: cannot be read: ") + std::strerror(EISDIR) +
                            "\n1 problem found\n");
  const Result exported = Run({"export", source_.string()});
  EXPECT_EQ(exported.status, 2);
  // Standard output stays empty; the reason is written to standard error.
  EXPECT_EQ(exported.out, "");
  EXPECT_NE(exported.err.find("kvact.db: cannot be read: "), std::string::npos) << exported.err;
}

TEST_F(CheckTest, CountsEveryProblem) {
  Sample sample = CleanSample();
  // Two broken references in two different tables must both be counted, and the summary uses the
  // plural.
  sample.strategies[0].GOALITSELF = 99;
  sample.actions[0].FUNCTIONMODULE = 9;
  WriteSample(source_, sample);
  const Result result = Run({"check", source_.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("\n2 problems found\n"), std::string::npos) << result.out;
}

// Definitions that lead round in a circle are warned about; the tables stay
// usable, so the check still passes. A jump back that leads out again is no
// circle (the clean sample's last step jumps back to a conditional one).
TEST_F(CheckTest, CirclesAreWarningsThatLetTheCheckPass) {
  struct Case {
    const char* name;
    std::function<void(Sample&)> change;
    const char* warning;
    const char* second = nullptr; // another warning of the same change
  } cases[] = {
      {"failure jumps",
       [](Sample& s) {
         // Step 1 jumps to step 3 on failure and step 3 jumps back to step 1, with no way out
         // between them.
         s.strategies[0].ACTIONS[0].CONDITIONALGOTO = 3;
         s.strategies[0].ACTIONS[3].CONDITIONALGOTO = 1;
       },
       "kvstr.db record 1 (STR:STRATEGYID 1): STR:CONDITIONALGOTO: failure jumps lead round in a "
       "circle: step 1 -> step 3 -> step 1"},
      {"a jump to the step's own reported action",
       [](Sample& s) { s.strategies[0].ACTIONS[0].CONDITIONALGOTO = 0x82; },
       "kvstr.db record 1 (STR:STRATEGYID 1): STR:ACTIONS[0]: STR:CONDITIONALGOTO 130 jumps to "
       "the first reported action of step 1, a content step; the strategy goes on with step 1 "
       "itself",
       "kvstr.db record 1 (STR:STRATEGYID 1): STR:CONDITIONALGOTO: failure jumps lead round in a "
       "circle: step 1 -> step 1"},
      {"included goals", [](Sample& s) { s.goals[0].INCGOALID = 14; },
       "kvgoals.db record 1 (GOA:ITSELF 1): GOA:INCGOALID: included goals lead round in a "
       "circle, so none of them can ever be met: goal 1 -> goal 14 -> goal 1"},
      {"squads",
       [](Sample& s) {
         // A copy of strategy 11 becomes strategy 12 with strategy 11 as its first step, while
         // strategy 11's second slot calls strategy 12, so each contains the other.
         StrategyRecord inner = s.strategies[1];
         inner.STRATEGYID = 12;
         inner.ACTIONS[0] = Step(11);
         s.strategies[1].ACTIONS[1] = Step(12);
         s.strategies.push_back(inner);
       },
       "kvstr.db record 2 (STR:STRATEGYID 11): STR:ACTIONS: squad strategies contain "
       "themselves: strategy 11 -> strategy 12 -> strategy 11"},
  };
  for (const Case& c : cases) {
    Sample sample = CleanSample();
    c.change(sample);
    WriteSample(source_, sample);
    const Result result = Run({"check", source_.string()});
    EXPECT_EQ(result.status, 0) << c.name;
    // A second warning, when expected, follows the first, and the summary then says 2 warnings
    // instead of 1.
    const std::string second = c.second ? "warning: " + std::string(c.second) + "\n" : "";
    EXPECT_EQ(result.out, "warning: " + std::string(c.warning) + "\n" + second +
                              "no problems found, " + (c.second ? "2 warnings" : "1 warning") +
                              "\n")
        << c.name;
  }
}

// Labels are looked up among the module's own exports, read from its file:
// names the loader would find in the libraries it uses do not count.
TEST_F(CheckTest, FunctionLabelsMustBeTheirModulesOwnExports) {
  // The test module is copied under the name trade.so, and notes.so is a text file that cannot be
  // loaded as a module.
  fs::copy_file(KVN_TEST_MODULE_PATH, source_ / "trade.so");
  WriteText(source_ / "notes.so", "not a module");
  Sample sample = CleanSample();
  // Modules 1 to 4: trade.so next to the tables, the test module by its full path, a name with no
  // such file, and the text file.
  sample.params = {{1, 1, "trade.so", 0},
                   {1, 2, KVN_TEST_MODULE_PATH, 0},
                   {1, 3, "elsewhere.so", 0},
                   {1, 4, "notes.so", 0}};
  // Of these seven actions only 5 and 7 get a label message in the expected output; module 4 is
  // reported once, at its parameter record, as a file the engine cannot load.
  sample.actions = {BoundAction(3, 1, "ModuleAction"),
                    BoundAction(5, 1, "abort"),
                    BoundAction(7, 2, "_ZSt9terminatev"),
                    BoundAction(8, 3, "abort"),
                    BoundAction(9, 4, "ModuleAction"),
                    BoundAction(10, 0, "abort"),
                    BoundAction(11, 1, "")};
  WriteSample(source_, sample);

  const Result result = Run({"check", source_.string()});
  EXPECT_EQ(result.status, 1);
  const std::string runs = "; the action runs the default action function\n";
  EXPECT_EQ(result.out,
            "kvparam.db record 4 (PAR:PARID 4): PAR:DESCR: " + (source_ / "notes.so").string() +
                " is not a module the engine can load\n"
                "kvact.db record 2 (ACT:ACTIONID 5): ACT:FUNCTIONLABEL \"abort\" is not "
                "exported by calling module 1 (" +
                (source_ / "trade.so").string() + ")" + runs +
                "kvact.db record 3 (ACT:ACTIONID 7): ACT:FUNCTIONLABEL \"_ZSt9terminatev\" is "
                "not exported by calling module 2 (" KVN_TEST_MODULE_PATH ")" +
                runs + "3 problems found\n");

  // Module 0 is the engine library, when it lies next to the tables.
  fs::copy_file(KVN_TEST_MODULE_PATH, source_ / "libkvn.so");
  // With libkvn.so next to the tables, the same folder now also reports action 10, which is bound
  // to module 0.
  EXPECT_NE(Run({"check", source_.string()})
                .out.find("kvact.db record 6 (ACT:ACTIONID 10): ACT:FUNCTIONLABEL \"abort\" is "
                          "not exported by the engine library"),
            std::string::npos);
}

// Run in a host program, the engine takes a module of the host's own name for
// the host: its labels must be the program's exports, and any other module
// must be found where the host runs.
TEST_F(CheckTest, InAHostTheModulesAndLabelsAreThoseTheHostWouldFind) {
  const fs::path host = source_ / "game";
  // The test module is copied as the host program, named game; module 1 is called game.exe and is
  // still taken for that host, as the expected message shows.
  fs::copy_file(KVN_TEST_MODULE_PATH, host);
  Sample sample = CleanSample();
  sample.params = {{1, 1, "game.exe", 0}, {1, 2, "libtrade.so", 0}, {1, 3, "/nowhere/x.so", 0}};
  sample.actions = {BoundAction(3, 1, "ModuleAction"), BoundAction(5, 1, "Attack"),
                    BoundAction(7, 2, "Trade")};
  WriteSample(source_, sample);

  // --host names the program whose exports module 1's labels are checked against: ModuleAction
  // passes, Attack does not.
  const Result result = Run({"check", "--host", host.string(), source_.string()});
  EXPECT_EQ(result.status, 1);
  // The two modules that are not the host give warnings, not problems, so Attack alone makes the
  // status 1.
  EXPECT_EQ(result.out,
            "kvact.db record 2 (ACT:ACTIONID 5): ACT:FUNCTIONLABEL \"Attack\" is not exported by "
            "the host program game (" +
                host.string() +
                "); the action runs the default action function (a program exports its "
                "functions when linked with -rdynamic, or with ENABLE_EXPORTS in CMake)\n"
                "warning: kvparam.db record 2 (PAR:PARID 2): PAR:DESCR \"libtrade.so\" is not the "
                "host program game: the engine looks for it on the system's library path when "
                "the host runs; where it is not found, its actions run the default action "
                "function\n"
                "warning: kvparam.db record 3 (PAR:PARID 3): PAR:DESCR \"/nowhere/x.so\" is not "
                "the host program game and no such file is found; where it is not found, its "
                "actions run the default action function\n"
                "1 problem found, 2 warnings\n");

  // A --host path that does not exist ends the check as a file error, status 2.
  EXPECT_EQ(Run({"check", "--host", (source_ / "nothing").string(), source_.string()}).status, 2);
}

} // namespace
} // namespace kvdb_test
