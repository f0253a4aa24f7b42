/*
 * Runs a program through the shell with empty standard input, captures standard output through a
 * pipe and standard error through a temporary file, and reports the exit status.
 */
#include "program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kvn::test {

ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                      const std::string& environment) {
  // The file name uses the process id, so runs in different processes do not share it. Runs within
  // one process reuse it one after another.
  const std::filesystem::path errFile =
      std::filesystem::temp_directory_path() / ("kvn_program_err_" + std::to_string(getpid()));
  const std::string command = (environment.empty() ? "" : "env " + environment + " ") + program +
                              " " + arguments + " 2>" + errFile.string() + " </dev/null";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, read);
  const int status = pclose(pipe);
  // A run ended by a signal, or a failed pclose, gives status -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream errors(errFile);
  std::ostringstream text;
  text << errors.rdbuf();
  run.err = text.str();
  std::filesystem::remove(errFile);
  return run;
}

} // namespace kvn::test
