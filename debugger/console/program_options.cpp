#include "console/program_options.h"

#include "console/words.h"
#include "kvn.h"

namespace kvtest::console {

bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = option + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string text;
    if (option == "--console") {
      options.console = true;
    } else if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--definitions") {
      if (!value(text)) return false;
      options.definitions = text;
    } else if (option == "--load") {
      if (!value(text)) return false;
      if (options.load) {
        error = "only one characters file can be loaded";
        return false;
      }
      options.load = text;
    } else if (option == "--save") {
      if (!value(text)) return false;
      options.save = text;
    } else if (option == "--trace") {
      if (!value(text)) return false;
      options.trace = text;
    } else if (option == "--script") {
      if (!value(text)) return false;
      options.script = text;
    } else if (option == "--turns") {
      long turns = 0;
      if (!value(text)) return false;
      if (!ToInteger(text, turns) || turns < 0) {
        error = "--turns needs a number of turns, not \"" + text + "\"";
        return false;
      }
      options.turns = turns;
    } else if (option == "--answers") {
      AnswerMode mode;
      if (!value(text)) return false;
      if (!ToAnswerMode(text, mode)) {
        error = "--answers is yes, no, random or ask, not \"" + text + "\"";
        return false;
      }
      options.answers = mode;
    } else if (option == "--seed") {
      long seed = 0;
      if (!value(text)) return false;
      if (!ToInteger(text, seed)) {
        error = "--seed needs a whole number, not \"" + text + "\"";
        return false;
      }
      options.seed = static_cast<unsigned long>(seed);
    } else if (option == "--clock") {
      long seconds = 0;
      if (!value(text)) return false;
      if (!ToInteger(text, seconds)) {
        error = "--clock needs a number of seconds, not \"" + text + "\"";
        return false;
      }
      options.clock = seconds;
    } else if (option.rfind("-", 0) == 0) {
      error = "unknown option \"" + option + "\"";
      return false;
    } else if (options.load) {
      error = "only one characters file can be loaded";
      return false;
    } else {
      options.load = option;
    }
  }
  return true;
}

const char* TerminalOnlyOption(const ProgramOptions& options) {
  if (options.script) return "--script";
  if (options.turns) return "--turns";
  if (options.answers) return "--answers";
  if (options.seed) return "--seed";
  if (options.save) return "--save";
  return nullptr;
}

bool ApplyEngineOptions(const ProgramOptions& options, std::string& error) {
  if (options.definitions && !SetDefinitionsDirectory(options.definitions->c_str())) {
    error = "--definitions: the directory name is too long";
    return false;
  }
  // A fixed clock makes every Random draw of the engine, and so a whole run
  // with the same answers, replayable.
  if (options.clock) SetRandomClock(*options.clock);
  return true;
}

} // namespace kvtest::console
