#include "console/program_options.h"

#include "console/words.h"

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
      options.load = text;
    } else if (option == "--save") {
      if (!value(text)) return false;
      options.save = text;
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
    } else {
      error = "unknown option \"" + option + "\"";
      return false;
    }
  }
  return true;
}

} // namespace kvtest::console
