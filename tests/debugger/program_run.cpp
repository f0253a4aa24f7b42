/*
 * Runs a shell command with standard input empty, reading its standard output through a pipe and
 * its standard error from a temporary file named after the process id, which is removed
 * afterwards. RunKvtest builds such a command from the kvtest program path, an optional env prefix
 * and the arguments. TablesBoundToKvtest builds definition tables that bind action 7 to a function
 * of that program.
 */
#include "program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kvtest::test {

ProgramRun RunProgram(const std::string& command) {
  const std::filesystem::path errFile =
      std::filesystem::temp_directory_path() / ("kvtest_err_" + std::to_string(getpid()));
  ProgramRun run;
  // popen reads only the one stream, so standard error goes to the file; /dev/null as input keeps
  // the program from waiting for a user.
  FILE* pipe = popen((command + " 2>" + errFile.string() + " </dev/null").c_str(), "r");
  // When the pipe cannot be opened, the run comes back with status -1 and empty output.
  if (!pipe) return run;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, read);
  const int status = pclose(pipe);
  // A program ended by a signal rather than by exit reports -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream errors(errFile);
  std::ostringstream text;
  text << errors.rdbuf();
  run.err = text.str();
  std::filesystem::remove(errFile);
  return run;
}

ProgramRun RunKvtest(const std::string& arguments, const std::string& environment) {
  // With environment "LANG=C" and arguments "--help" the line becomes "env LANG=C <program>
  // --help"; an empty environment drops the env prefix.
  return RunProgram((environment.empty() ? "" : "env " + environment + " ") + KVTEST_PROGRAM + " " +
                    arguments);
}

kvn::test::DefinitionSet TablesBoundToKvtest(const std::string& label) {
  kvn::test::DefinitionSet set;
  kvn::db::ParamRecord module{};
  module.PARAMGROUP = kvn::db::ParamRecord::kCallingModuleGroup;
  module.PARID = 1;
  module.DESCR = "kvtest";
  set.params = {module};
  set.goals = {kvn::test::UnboundGoal(1, 5)};
  kvn::db::ActionRecord kill = kvn::test::MakeAction(7, "Kill");
  kill.FUNCTIONMODULE = 1;
  kill.FUNCTIONLABEL = label;
  set.actions = {kill};
  set.strategies = {kvn::test::MakeStrategy(1, "Plan", 1, 5, {kvn::test::Step(7)})};
  return set;
}

} // namespace kvtest::test
