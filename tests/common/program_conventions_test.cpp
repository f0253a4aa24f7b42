// Every kvn program answers --help and --version alike, refuses what it does
// not understand alike, and ends with the same statuses; the window programs
// do so without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/version.h"
#include "program_run.h"

namespace kvn::test {
namespace {

constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

struct Program {
  const char* name;
  const char* path;
};

std::vector<Program> Programs() {
  return {
#ifdef KVN_KVTEST_PROGRAM
      {"kvtest", KVN_KVTEST_PROGRAM},
#endif
#ifdef KVN_KVFM_PROGRAM
      {"kvfm", KVN_KVFM_PROGRAM},
#endif
      {"kvdb", KVN_KVDB_PROGRAM},
  };
}

TEST(ProgramConventions, HelpVersionAndBadUsageAreAnsweredAlike) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.name);
    const std::string name = program.name;

    const ProgramRun version = RunProgram(program.path, "--version", kNoDisplay);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, name + " " KVN_VERSION_TEXT "\n");
    EXPECT_EQ(version.err, "");

    const ProgramRun help = RunProgram(program.path, "--help", kNoDisplay);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: " + name), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Exit status:\n  0  success\n"), std::string::npos) << help.out;
    EXPECT_EQ(RunProgram(program.path, "-h", kNoDisplay).out, help.out);

    const ProgramRun bad = RunProgram(program.path, "--no-such-option", kNoDisplay);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind(name + ": ", 0), 0u) << bad.err;
    EXPECT_NE(bad.err.find("Try '" + name + " --help' for more information.\n"), std::string::npos)
        << bad.err;
  }
}

#ifdef KVN_KVFM_PROGRAM
// Without a display a refused folder is told on standard error, and a good
// one ends at once with a reason, rather than waiting for a box nobody sees.
TEST(ProgramConventions, TheEditorWithoutADisplayTellsWhyItCannotStart) {
  struct Case {
    const char* arguments;
    const char* expected;
  } cases[] = {
      {"/nonexistent-kvfm-folder", "kvfm: /nonexistent-kvfm-folder is not a folder.\n"},
      {"/ /", "kvfm: only one folder can be edited at a time\n"},
      {"/", "kvfm: there is no display to open the windows on.\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(KVN_KVFM_PROGRAM, c.arguments, kNoDisplay);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.err.rfind(c.expected, 0), 0u) << run.err;
  }
}
#endif

} // namespace
} // namespace kvn::test
