// The decisions of a run, as a user of kvtest sees them: a trace that leaves
// the run as it was and whose every line meets the schema, kvtrace reading
// it, "why" in the terminal, and the warning of an action left unbound.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kvtest_run.h"

namespace kvtest::test {
namespace {

namespace fs = std::filesystem;

// The sample directory is set by the build, and every run below reads the village script from it.
const std::string kSampleDirectory = KVN_SAMPLE_DIRECTORY;
// Both suite runs share these arguments, so only --save and --trace differ between them. Random
// answers with a fixed seed make the two runs comparable line by line.
const std::string kVillageRun = "--console --script " + kSampleDirectory +
                                "/village.kvs --turns 20 --answers random --seed 2 --clock 1000";

// Reads the whole file in binary so the saved worlds can be compared byte for byte. A file that
// cannot be opened yields an empty string rather than an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a program printed, on either output, and its exit status.
struct Output {
  int status;
  std::string text;
};

// Joins standard output and standard error into one text, output first, so a test can search for a
// message without knowing which stream carried it.
Output RunCommand(const std::string& program, const std::string& arguments) {
  const ProgramRun run = kvn::test::RunProgram(program, arguments);
  return Output{run.status, run.out + run.err};
}

class DecisionTrace : public ::testing::Test {
protected:
  // Runs kvtest twice per suite, once plain and once with --trace, each saving to its own file.
  // The directory is named after the process id so concurrent test processes do not share files,
  // and every test reads these two results instead of running again.
  static void SetUpTestSuite() {
    directory_ = fs::temp_directory_path() / ("kvtest_trace_" + std::to_string(getpid()));
    fs::create_directories(directory_);
    plain_ = RunKvtest(kVillageRun + " --save " + (directory_ / "plain.kvn").string());
    traced_ = RunKvtest(kVillageRun + " --save " + (directory_ / "traced.kvn").string() +
                        " --trace " + Trace());
  }
  // Removes both saves, the trace and anything a test wrote there, such as broken.jsonl.
  static void TearDownTestSuite() { fs::remove_all(directory_); }

  // Path of the trace the traced run writes; the validator and kvtrace both read it.
  static std::string Trace() { return (directory_ / "village.jsonl").string(); }

  // Static so that the suite-wide setup fills these once and every test of the suite sees the same
  // runs. They are defined outside the class just below.
  static fs::path directory_;
  static ProgramRun plain_;
  static ProgramRun traced_;
};

fs::path DecisionTrace::directory_;
ProgramRun DecisionTrace::plain_;
ProgramRun DecisionTrace::traced_;

// Tracing must not show: both runs succeed, and the traced one writes nothing to error output. Its
// console output and saved world match the plain run exactly, and the trace itself is not empty.
TEST_F(DecisionTrace, ChangesNoLineOfTheRunAndNoByteOfTheSavedWorld) {
  ASSERT_EQ(plain_.status, 0) << plain_.err;
  ASSERT_EQ(traced_.status, 0) << traced_.err;
  EXPECT_EQ(traced_.err, "");
  EXPECT_EQ(traced_.out, plain_.out);
  EXPECT_EQ(ReadFile(directory_ / "traced.kvn"), ReadFile(directory_ / "plain.kvn"));
  EXPECT_GT(fs::file_size(Trace()), 0u);
}

// Runs the validator under the build's Python with the schema and the trace. Passing needs both
// exit status 0 and the summary phrase in its output.
TEST_F(DecisionTrace, EveryLineMeetsTheSchema) {
  const Output check = RunCommand(
      KVN_PYTHON, std::string(KVN_TRACE_VALIDATOR) + " " + KVN_TRACE_SCHEMA + " " + Trace());
  EXPECT_EQ(check.status, 0) << check.text;
  EXPECT_NE(check.text.find(" lines meet the schema"), std::string::npos) << check.text;
}

TEST_F(DecisionTrace, KvtraceFiltersAndExplains) {
  const std::string kvtrace = KVTRACE_PROGRAM;
  // Filtering by character, kind and a single turn leaves exactly one line, which is checked
  // whole.
  const Output steps =
      RunCommand(kvtrace, "--character Grimnak --kind plan_adopted --turn 0 " + Trace());
  EXPECT_EQ(steps.status, 0) << steps.text;
  EXPECT_EQ(steps.text,
            "turn 0, scan: Grimnak takes up 'Gang up' (importance 8) against Aldric.\n");

  // --turn also takes a range. With --json the output starts at offset 0 with the turn and phase
  // of the first record, and since only scan_end is asked for, no criteria record may appear.
  const Output json = RunCommand(kvtrace, "--kind scan_end --turn 0..0 --json " + Trace());
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.text.find("{\"turn\":0,\"phase\":\"scan\""), 0u) << json.text;
  EXPECT_EQ(json.text.find("\"kind\":\"criteria\""), std::string::npos);

  // --why with --target narrows the explanation to that one target. Only fragments are checked,
  // and the goal line only up to the value that follows it.
  const Output why = RunCommand(kvtrace, "--why Mira --target Grimnak --turn 0..2 " + Trace());
  EXPECT_EQ(why.status, 0) << why.text;
  EXPECT_NE(why.text.find("Why Mira:\n"), std::string::npos) << why.text;
  EXPECT_NE(why.text.find("    Looking at Grimnak: nothing to do.\n"), std::string::npos);
  EXPECT_NE(why.text.find("      Goal 4 'Revenge' against Grimnak: attitude toward Grimnak is "),
            std::string::npos);

  // Each bad command line must exit with status 2 and name its problem. The trace path is
  // appended, so only the argument under test is wrong.
  const struct {
    const char* arguments;
    int status;
    const char* says;
  } mistakes[] = {
      {"--kind nonsense", 2, "kvtrace: unknown kind \"nonsense\""},
      {"--turn 5..2", 2, "--turn takes N or FIRST..LAST"},
      {"--why Nobody", 2, "kvtrace: no being \"Nobody\""},
      {"--target Mira", 2, "--target goes with --why"},
  };
  for (const auto& m : mistakes) {
    const Output wrong = RunCommand(kvtrace, std::string(m.arguments) + " " + Trace());
    EXPECT_EQ(wrong.status, m.status) << m.arguments;
    EXPECT_NE(wrong.text.find(m.says), std::string::npos) << wrong.text;
  }
  // A file with one good line followed by one that is not JSON. kvtrace names the bad line by path
  // and line number, still prints the good record, and exits with 1 rather than the 2 used for bad
  // arguments.
  const fs::path broken = directory_ / "broken.jsonl";
  std::ofstream(broken) << "{\"kind\":\"thought\",\"agent\":1,\"text\":\"hm\"}\nnot json\n";
  const Output partly = RunCommand(kvtrace, broken.string());
  EXPECT_EQ(partly.status, 1);
  EXPECT_NE(partly.text.find(broken.string() + ":2: not a JSON object"), std::string::npos)
      << partly.text;
  EXPECT_NE(partly.text.find("being 1 thinks: \"hm\""), std::string::npos);
}

// Three turns into the village, Mira has done nothing: why says what she
// follows, how her last turn went and what each goal of her last scan found.
TEST(Why, SaysWhyACharacterHasNoActionToExecute) {
  // The script is the village sample with console commands appended. The per-process name keeps
  // concurrent runs apart, and the file is removed right after the run, before any check can stop
  // the test.
  const fs::path script = fs::temp_directory_path() / ("kvtest_why_" + std::to_string(getpid()));
  std::ofstream(script) << ReadFile(kSampleDirectory + "/village.kvs")
                        << "turn 3\nwhy Mira\nwhy Mira Brug\nwhy Nobody\n";
  const ProgramRun run = RunKvtest("--console --script " + script.string() +
                                   " --answers random --seed 2 --clock 1000");
  fs::remove(script);
  // Status 1 comes from the last command, which names no character; the earlier why commands still
  // print their reports.
  EXPECT_EQ(run.status, 1) << "the last line names nobody";
  EXPECT_NE(run.err.find("why: no character \"Nobody\""), std::string::npos) << run.err;
  const std::string why =
      "Why Mira:\n"
      "  Mira follows no plan.\n"
      "  Last step, turn 2: Mira has no action to execute: no plan.\n"
      "  Last scan, turn 0:\n"
      "    Looking at Grimnak: nothing to do.\n"
      "      Goal 4 'Revenge' against Grimnak: attitude toward Grimnak is 8, "
      "needs -100..-60.\n";
  EXPECT_NE(run.out.find(why), std::string::npos) << run.out;
  // The second report is searched for only after the end of the first, so the checks against Brug
  // cannot match text from the first report.
  const std::size_t second = run.out.find("Why Mira:", run.out.find(why) + why.size());
  ASSERT_NE(second, std::string::npos);
  const std::string againstBrug = run.out.substr(second);
  EXPECT_NE(againstBrug.find("    Looking at Brug: nothing to do.\n"), std::string::npos);
  // With a target named, only that target is looked at, so Grimnak must not appear anywhere in the
  // second report.
  EXPECT_EQ(againstBrug.find("Looking at Grimnak"), std::string::npos) << againstBrug;
}

// A host whose action names a label its module does not export hears of it
// when the tables are loaded.
TEST(BindingWarnings, NameTheActionItsLabelAndModule) {
  // The tables bind an action to the label "Attak", and the expected warning shows that the kvtest
  // module does not export it. Write gives the path that is passed to --definitions.
  const std::string tables = TablesBoundToKvtest("Attak").Write();
  const ProgramRun run = RunKvtest("--console --definitions " + tables + " --turns 1");
  kvn::test::ReleaseDefinitions();
  // An unbound label is only a warning: the run still exits 0, and the whole error output is that
  // single line, which also says the action falls back to the default action.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "kvtest: warning: Action 7 'Kill': function 'Attak' not bound (module 1 'kvtest' does "
            "not export it); it calls the default action.\n");
}

} // namespace
} // namespace kvtest::test
