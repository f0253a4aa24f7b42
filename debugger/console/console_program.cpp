/*
 * Runs kvtest in the terminal. It installs a ConsoleFrontEnd as the engine's front end, opens the
 * trace if one was asked for, and starts the engine. It then drives a CommandInterpreter in a
 * fixed order: load the characters file, run the script, run turns or read commands from standard
 * input, and save. Every return path clears the front end. The engine is stopped before the trace
 * is closed, and the first failure decides the exit status.
 */
#include "console/console_program.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "console/command_interpreter.h"
#include "console/console_front_end.h"
#include "core/binding_warnings.h"
#include "core/decision_log.h"
#include "core/engine_session.h"
#include "core/front_end.h"
#include "core/settings.h"
#include "kvn.h"

namespace kvtest::console {
namespace {

constexpr const char* kWarningPrefix = "kvtest: warning: ";

// Commands from a file or from standard input. A script stops at its first
// rejected line; at the terminal the user just goes on.
int RunCommands(std::istream& in, const std::string& source, bool interactive,
                CommandInterpreter& interpreter) {
  std::string line;
  int number = 0;
  for (;;) {
    if (interactive) std::cout << "kvtest> " << std::flush;
    if (!std::getline(in, line)) break;
    ++number;
    interpreter.SetErrorPrefix(interactive ? "" : source + ":" + std::to_string(number) + ": ");
    // A rejected script line gives kExitBadInput. A quit is checked only after its line has run.
    if (!interpreter.Execute(line) && !interactive) return kExitBadInput;
    if (interpreter.QuitRequested()) break;
  }
  // Ends the prompt line after end of input, so the next shell output does not follow "kvtest> "
  // on the same line.
  if (interactive) std::cout << std::endl;
  return 0;
}

} // namespace

bool StartTracing(const std::string& path) {
  std::string reason;
  if (StartTrace(path, reason)) return true;
  std::cerr << "kvtest: cannot write the trace " << path << ": " << reason << std::endl;
  return false;
}

// The path is read before StopTrace so that the message can name the file. An empty error string
// means the trace closed without trouble.
bool StopTracing() {
  const std::string path = TracePath();
  const std::string error = StopTrace();
  if (error.empty()) return true;
  std::cerr << "kvtest: " << path << ": " << error << std::endl;
  return false;
}

void ExplainMissingDefinitions() {
  std::cerr << "kvtest: the definition tables could not be loaded from "
            << GetDefinitionsDirectory() << "\n"
            << "  kvgoals.db, kvact.db and kvstr.db are needed (kvparam.db and kvminds.db are "
               "optional).\n"
            << "  kvtest reads them next to the kvtest program (else from the installed sample "
               "game); --definitions DIR names another directory."
            << std::endl;
}

int RunConsole(const ProgramOptions& options) {
  // Interactive means a person types the commands: there is no script and no --turns, and standard
  // input is a terminal. Without a terminal the default answer mode is yes, so piped runs never
  // wait on a question.
  const bool terminal = isatty(STDIN_FILENO) != 0;
  const bool interactive = !options.script && !options.turns && terminal;

  ConsoleFrontEnd frontEnd(std::cout, std::cin);
  frontEnd.SetAnswerMode(options.answers.value_or(terminal ? AnswerMode::kAsk : AnswerMode::kYes));
  // Without --seed, a random_device draw seeds the answers. In random mode that seed is printed so
  // the run can be repeated with --seed.
  const unsigned long seed = options.seed.value_or(std::random_device{}());
  frontEnd.Seed(seed);
  if (frontEnd.GetAnswerMode() == AnswerMode::kRandom && !options.seed)
    std::cerr << "kvtest: random answers with --seed " << seed << std::endl;
  // The front end is installed before the trace and the engine start, and every return below
  // clears it again.
  SetFrontEnd(&frontEnd);

  // Opened first, the trace also holds what loading the tables found.
  if (options.trace && !StartTracing(*options.trace)) {
    SetFrontEnd(nullptr);
    return kExitCannotRun;
  }
  const bool started = StartEngine();
  for (const std::string& warning : DefinitionTableWarnings())
    std::cerr << "kvtest: " << warning << std::endl;
  for (const std::string& warning : BindingWarnings())
    std::cerr << kWarningPrefix << warning << std::endl;
  // Missing tables end the run only when no person is at the terminal. Interactively, the session
  // still starts after the explanation.
  if (!started) {
    ExplainMissingDefinitions();
    if (!interactive) {
      StopEngine();
      SetFrontEnd(nullptr);
      return kExitCannotRun;
    }
  }
  // Settings from --settings replace the current ones. Either way, HandSettingsToEngine runs next.
  if (options.settings) Settings() = *options.settings;
  HandSettingsToEngine();

  int status = 0;
  {
    // The interpreter lives in this block, so it is destroyed before StopEngine runs.
    CommandInterpreter interpreter(frontEnd, std::cout, std::cerr);
    // A failed load skips every later step, the save included, because each step is guarded by
    // status == 0.
    if (options.load && !interpreter.OpenCharactersFile(*options.load)) status = kExitCannotRun;
    if (status == 0 && options.script) {
      std::ifstream script(*options.script);
      if (!script) {
        std::cerr << "kvtest: cannot read the script " << *options.script << std::endl;
        status = kExitCannotRun;
      } else {
        status = RunCommands(script, *options.script, false, interpreter);
      }
    }
    // Turns run after any script, unless the script asked to quit.
    if (status == 0 && options.turns && !interpreter.QuitRequested())
      interpreter.RunTurns(*options.turns);
    // Standard input is read only when neither --script nor --turns was given.
    if (status == 0 && !options.script && !options.turns) {
      if (interactive) std::cout << "kvtest: help lists the commands." << std::endl;
      status = RunCommands(std::cin, "stdin", interactive, interpreter);
    }
    if (status == 0 && options.save && !interpreter.SaveCharactersFile(*options.save))
      status = kExitCannotRun;
  }
  StopEngine();
  SetFrontEnd(nullptr);
  // A failing trace close changes the status only when the run had succeeded, so an earlier exit
  // code is kept.
  if (!StopTracing() && status == 0) status = kExitCannotRun;
  return status;
}

} // namespace kvtest::console
