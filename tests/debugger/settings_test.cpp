/*
 * Tests how the debugger's text settings reach the engine's numeric settings. It also checks how
 * scan-frequency and maximum-of-failures text is parsed and validated, how a remembered set is put
 * back, and how settings files are written and read back, with bad lines refused. The DebuggerTest
 * fixture supplies Settings() and the hand-over, snapshot and scan-frequency helpers. The file
 * tests run kvtest itself to show that --settings is picked up.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/settings.h"
#include "core/settings_file.h"
#include "debugger_fixture.h"
#include "foundation/settings.h"
#include "kvtest_run.h"

namespace kvtest::test {
namespace {

using SettingsHandOver = DebuggerTest;

TEST_F(SettingsHandOver, DefaultsReachTheEngine) {
  // The engine settings are overwritten first, so what the expectations below find was written by
  // HandSettingsToEngine and not left over from another test.
  kvn::Settings() = kvn::EngineSettings{0, 0, 1, 9, 0, 1};
  ASSERT_TRUE(HandSettingsToEngine());
  const kvn::EngineSettings& engine = kvn::Settings();
  EXPECT_EQ(engine.soloAssumptionMode, 0);
  EXPECT_EQ(engine.soloActionMode, 1);
  EXPECT_EQ(engine.maxFailures, 3);
  EXPECT_EQ(engine.historyUse, 1);
  EXPECT_EQ(engine.suddenChangeUse, 0);

  // A default-constructed set holds the scan frequency as the text "5", keeps verbose output on
  // and clears on load.
  const DebuggerSettings defaults;
  EXPECT_EQ(defaults.rescanFreq, "5");
  EXPECT_FALSE(defaults.noVerboseOutput);
  EXPECT_TRUE(defaults.clearOnLoad);
}

// Each switch lands in its own engine field. noLearning is inverted into historyUse, so true gives
// 0, and soloActMode false gives soloActionMode 0.
TEST_F(SettingsHandOver, EverySwitchIsHandedOver) {
  DebuggerSettings& s = Settings();
  s.soloMode = true;
  s.soloActMode = false;
  s.maxFailures = "7";
  s.noLearning = true;
  s.useSuddenChange = true;
  ASSERT_TRUE(HandSettingsToEngine());
  const kvn::EngineSettings& engine = kvn::Settings();
  EXPECT_EQ(engine.soloAssumptionMode, 1);
  EXPECT_EQ(engine.soloActionMode, 0);
  EXPECT_EQ(engine.maxFailures, 7);
  EXPECT_EQ(engine.historyUse, 0);
  EXPECT_EQ(engine.suddenChangeUse, 1);
}

// The hand-over fails partway: the solo modes are written before the maximum of failures is
// parsed, so the 9 stays and the sudden-change switch set after it is never reached.
TEST_F(SettingsHandOver, ANonIntegerMaxFailuresStopsAfterTheSoloModes) {
  kvn::Settings() = kvn::EngineSettings{0, 0, 0, 9, 0, 1};
  Settings().soloMode = true;
  Settings().maxFailures = "many";
  Settings().useSuddenChange = true;
  EXPECT_FALSE(HandSettingsToEngine());
  EXPECT_EQ(kvn::Settings().soloAssumptionMode, 1);
  EXPECT_EQ(kvn::Settings().soloActionMode, 1);
  EXPECT_EQ(kvn::Settings().maxFailures, 9);
  EXPECT_EQ(kvn::Settings().suddenChangeUse, 0);
}

// Empty or non-numeric text gives 65535, a leading space is skipped, and 0 and negative numbers
// pass through unchanged.
TEST_F(SettingsHandOver, ScanFrequencyText) {
  struct Case {
    const char* text;
    long frequency;
  } cases[] = {{"5", 5}, {"", 65535}, {" 12", 12}, {"0", 0}, {"x", 65535}, {"-2", -2}};
  for (const Case& c : cases) {
    Settings().rescanFreq = c.text;
    EXPECT_EQ(ScanFrequency(), c.frequency) << '"' << c.text << '"';
  }
}

// An empty problem string means the text is accepted. Scan frequency takes "", negatives and
// surrounding spaces but not words or "3x". The maximum of failures takes only 0 to 65535, so "",
// "-2" and "65536" are refused.
TEST(SettingsText, NumbersTheSettingsRefuse) {
  struct Case {
    const char* text;
    bool scanFrequency; // taken as a scan frequency
    bool maxFailures;   // taken as a maximum of failures
  } cases[] = {{"5", true, true},       {"", true, false},     {" 12 ", true, true},
               {"-2", true, false},     {"65535", true, true}, {"65536", true, false},
               {"often", false, false}, {"3x", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScanFrequencyProblem(c.text).empty(), c.scanFrequency) << '"' << c.text << '"';
    EXPECT_EQ(MaxFailuresProblem(c.text).empty(), c.maxFailures) << '"' << c.text << '"';
  }
  EXPECT_EQ(MaxFailuresProblem("many"), "the maximum of failures is 0 to 65535, not \"many\"");
  EXPECT_EQ(ScanFrequencyProblem("often"),
            "the scan frequency is a whole number or \"\", not \"often\"");
}

// The snapshot stores parsed numbers, so the remembered texts come back normalised: "" as "65535"
// and "04" as "4". The flag changed after remembering returns to false.
TEST_F(SettingsHandOver, CancelPutsTheRememberedValuesBack) {
  Settings().rescanFreq = "";
  Settings().maxFailures = "04";
  const SettingsSnapshot before = RememberSettings();
  Settings().rescanFreq = "9";
  Settings().noVerboseOutput = true;
  RestoreSettings(before);
  EXPECT_EQ(Settings().rescanFreq, "65535");
  EXPECT_EQ(Settings().maxFailures, "4");
  EXPECT_FALSE(Settings().noVerboseOutput);
}

// A set saved on purpose comes back whole, an empty scan frequency included;
// a file with a line no setting takes is refused at that line, and the
// settings stay as they were.
TEST(SettingsFile, ASavedSetComesBackAndABadLineIsRefused) {
  namespace fs = std::filesystem;
  // The process id in the directory name keeps concurrent test runs from sharing files.
  const fs::path dir = fs::temp_directory_path() / ("kvtest_settings_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // ".ini" is appended only to a name without an extension; "a.cfg" is kept as given.
  EXPECT_EQ(SettingsFilePath((dir / "mine").string()), (dir / "mine.ini").string());
  EXPECT_EQ(SettingsFilePath("a.cfg"), "a.cfg");

  // Several fields differ from the defaults, so each value read back must have come from the file.
  // soloMode keeps its default to show an untouched field also survives.
  DebuggerSettings saved;
  saved.rescanFreq = "";
  saved.maxFailures = "7";
  saved.noVerboseOutput = true;
  saved.soloActMode = false;
  saved.clearOnLoad = false;
  std::string error;
  const std::string path = (dir / "mine.ini").string();
  ASSERT_TRUE(WriteSettingsFile(path, saved, error)) << error;
  DebuggerSettings read;
  ASSERT_TRUE(ReadSettingsFile(path, read, error)) << error;
  // Unlike the snapshot, where an empty scan frequency turns into "65535", the file keeps it
  // empty.
  EXPECT_EQ(read.rescanFreq, "");
  EXPECT_EQ(read.maxFailures, "7");
  EXPECT_TRUE(read.noVerboseOutput);
  EXPECT_FALSE(read.soloActMode);
  EXPECT_FALSE(read.clearOnLoad);
  EXPECT_FALSE(read.soloMode);

  const struct {
    const char* text;
    const char* says;
  } bad[] = {
      {"# mine\nscan-frequency = 2\nmax-failures = lots\n", ":3: the maximum of failures"},
      {"solo-assumption = maybe\n", ":1: solo-assumption is on or off, not \"maybe\""},
      {"speed = 3\n", ":1: no setting \"speed\""},
      {"scan-frequency 3\n", ":1: not \"name = value\""},
  };
  // Each case overwrites the same file and reads it into a copy of the saved set. An unchanged
  // scan frequency shows that the valid "scan-frequency = 2" line before the bad one was not
  // applied.
  for (const auto& b : bad) {
    std::ofstream(path) << b.text;
    DebuggerSettings untouched = saved;
    EXPECT_FALSE(ReadSettingsFile(path, untouched, error)) << b.text;
    EXPECT_NE(error.find(path + b.says), std::string::npos) << error;
    EXPECT_EQ(untouched.rescanFreq, saved.rescanFreq);
  }
  // A missing file fails with the system's error text carried in the message.
  EXPECT_FALSE(ReadSettingsFile((dir / "none.ini").string(), read, error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  fs::remove_all(dir);
}

// The terminal saves a set; kvtest --settings FILE starts with it, and a run
// without it starts with the defaults.
TEST(SettingsFile, KvtestStartsWithTheSetItIsGiven) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kvtest_given_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string saved = (dir / "quiet").string();
  // Writes the given script lines to run.kvs and returns the option that runs them; every call
  // overwrites the same file.
  const auto script = [&dir](const std::string& lines) {
    const std::string path = (dir / "run.kvs").string();
    std::ofstream(path) << lines;
    return " --script " + path;
  };
  // The script names the file without an extension, and the reply shows ".ini" added.
  const ProgramRun save = RunKvtest(
      "--console" +
      script("set no-verbose-output on\nset scan-frequency 2\nsavesettings " + saved + "\n"));
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_NE(save.out.find("Settings saved to " + saved + ".ini."), std::string::npos) << save.out;

  // The settings listing pads each name to a fixed column and quotes text values.
  const ProgramRun given =
      RunKvtest("--console --settings " + saved + ".ini" + script("settings\n"));
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_NE(given.out.find("no-verbose-output   on"), std::string::npos) << given.out;
  EXPECT_NE(given.out.find("scan-frequency      \"2\""), std::string::npos) << given.out;
  // Without --settings the run starts from the defaults, so verbose output is reported as on.
  const ProgramRun plain = RunKvtest("--console" + script("settings\n"));
  EXPECT_NE(plain.out.find("no-verbose-output   off"), std::string::npos) << plain.out;

  // A settings file that cannot be read stops kvtest with status 2, and the error names the
  // option.
  const ProgramRun missing = RunKvtest("--console --settings " + saved + ".none --turns 0");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--settings"), std::string::npos) << missing.err;
  fs::remove_all(dir);
}

} // namespace
} // namespace kvtest::test
