/*
 * Declares kvtest's options once, in a table that both registers them with the Qt parser and
 * stores their values into ProgramOptions. Each entry pairs an option with a Store function, built
 * by Switch, Text or WholeNumber or written by hand. ParseProgramOptions runs every given value
 * through its Store and rejects the command line at the first refusal. Terminal-only options are
 * recorded as typed, and TerminalOnlyOption reports the first of them. ApplyEngineOptions is a
 * separate step after parsing: it points the engine at its definitions directory and can fix its
 * random clock.
 */
#include "console/program_options.h"

#include <climits>
#include <filesystem>
#include <functional>

#include "console/words.h"
#include "core/settings_file.h"
#include "kvn.h"

namespace kvtest::console {
namespace {

using kvn::programs::ProgramCommandLine;
using Store =
    std::function<bool(const std::string& value, ProgramOptions& options, std::string& error)>;

constexpr const char* kProgram = "kvtest";
constexpr const char* kUsage =
    "kvtest [--definitions DIR] [--settings FILE.ini] [--trace FILE.jsonl] [FILE.kvn]\n"
    "kvtest --console [options] [FILE.kvn]";
// Help texts are wrapped for an 80-column terminal.
constexpr const char* kDescription =
    "The debugger of the kvn behaviour engine: characters look at one another,\n"
    "choose plans and act, turn by turn, and every step is told. Without --console\n"
    "it opens its windows; with --console it runs in the terminal, from a script or\n"
    "from commands typed there.";
constexpr const char* kClosing =
    "The definition tables are read from DIR, else from the folder of the kvtest\n"
    "program, else from the sample game installed with it.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a script line was rejected\n"
    "  2  bad usage, or a run that could not be made (no display, tables or files\n"
    "     missing)\n"
    "  3  the user ended the program from the engine's \"Stop\" box";
constexpr const char* kFileArgument = "FILE.kvn";
constexpr const char* kFileDescription = "The characters file to load, as --load FILE.kvn.";
constexpr const char* kConsoleOption = "console";
constexpr const char* kLoadOption = "load";
constexpr const char* kOnlyOneFile = "only one characters file can be loaded";
// The table whose presence says that a folder holds definitions.
constexpr const char* kRequiredTable = "kvgoals.db";

// Every option of kvtest with the name of its value (null for a switch), what
// it does, whether only the terminal takes it and where its value goes (a
// refused value gives the reason after the option's name). A new option is
// an entry here and its field in ProgramOptions.
struct OptionSpec {
  const char* name;
  const char* valueName;
  const char* description;
  bool terminalOnly;
  Store store;
};

// A switch ignores its value and stores true; ParseProgramOptions hands it an empty string.
Store Switch(bool ProgramOptions::*field) {
  return [field](const std::string&, ProgramOptions& options, std::string&) {
    options.*field = true;
    return true;
  };
}

// When a text option is repeated, each value overwrites the field, so the last one is kept.
Store Text(std::optional<std::string> ProgramOptions::*field) {
  return [field](const std::string& value, ProgramOptions& options, std::string&) {
    options.*field = value;
    return true;
  };
}

// `what` names the number the option needs, for the refusal.
Store WholeNumber(std::optional<long> ProgramOptions::*field, const char* what, long minimum) {
  // The lambda captures field, what and minimum by copy. A value that is not an integer, or is
  // below minimum, is refused; for example, --turns -1 gives: needs a number of turns, not "-1".
  return [=](const std::string& value, ProgramOptions& options, std::string& error) {
    long number = 0;
    if (!ToInteger(value, number) || number < minimum) {
      error = std::string("needs ") + what + ", not \"" + value + "\"";
      return false;
    }
    options.*field = number;
    return true;
  };
}

bool StoreAnswers(const std::string& value, ProgramOptions& options, std::string& error) {
  AnswerMode mode;
  if (!ToAnswerMode(value, mode)) {
    error = "is yes, no, random or ask, not \"" + value + "\"";
    return false;
  }
  options.answers = mode;
  return true;
}

// Any integer is accepted, negatives included; the cast to unsigned long wraps them, so -1 becomes
// the largest unsigned long.
bool StoreSeed(const std::string& value, ProgramOptions& options, std::string& error) {
  long seed = 0;
  if (!ToInteger(value, seed)) {
    error = "needs a whole number, not \"" + value + "\"";
    return false;
  }
  options.seed = static_cast<unsigned long>(seed);
  return true;
}

// The file is read while parsing, so a settings file that cannot be read refuses the command line
// with ReadSettingsFile's reason.
bool StoreSettings(const std::string& value, ProgramOptions& options, std::string& error) {
  DebuggerSettings settings;
  if (!ReadSettingsFile(value, settings, error)) return false;
  options.settings = settings;
  return true;
}

// Built once, on the first call. The order of the entries is the order in which options are
// registered and stored, and LONG_MIN as the clock minimum lets it take any integer.
const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> options = {
      {kConsoleOption, nullptr, "Runs the debugger in the terminal instead of its windows.", false,
       Switch(&ProgramOptions::console)},
      {"definitions", "DIR", "Reads the five definition tables from DIR.", false,
       Text(&ProgramOptions::definitions)},
      {"clock", "SECONDS",
       "Fixes the clock the engine's random numbers are drawn from, so that a run can be "
       "replayed.",
       false, WholeNumber(&ProgramOptions::clock, "a number of seconds", LONG_MIN)},
      {kLoadOption, "FILE.kvn", "Loads the characters file first.", false,
       Text(&ProgramOptions::load)},
      {"trace", "FILE.jsonl",
       "Writes every decision of the engine to FILE.jsonl, one JSON object a line "
       "(docs/trace.md).",
       false, Text(&ProgramOptions::trace)},
      {"settings", "FILE.ini",
       "Starts with the settings saved in FILE.ini (the settings window's Save As..., the "
       "terminal's savesettings); without it every run starts with the defaults.",
       false, StoreSettings},
      {"script", "FILE", "Terminal: runs the commands of FILE, one a line.", true,
       Text(&ProgramOptions::script)},
      {"turns", "N", "Terminal: runs N turns (after the script).", true,
       WholeNumber(&ProgramOptions::turns, "a number of turns", 0)},
      {"answers", "MODE",
       "Terminal: answers the questions of fights and gangs yes, no, random or ask (on the "
       "terminal).",
       true, StoreAnswers},
      {"seed", "N", "Terminal: seeds the random answers.", true, StoreSeed},
      {"save", "FILE.kvn", "Terminal: saves the world into FILE.kvn when the run is over.", true,
       Text(&ProgramOptions::save)},
  };
  return options;
}

// An installed kvtest has no tables beside it: it plays the sample game
// installed with it.
void PreferInstalledSampleToNoTables() {
  // Only a non-empty own directory without the required table is redirected, and only when the
  // installed sample folder has that table; otherwise the directory stays as it is. The error_code
  // overload keeps exists from throwing.
  const std::string own = GetDefinitionsDirectory();
  std::error_code error;
  if (own.empty() || std::filesystem::exists(own + kRequiredTable, error)) return;
  const std::string sample = own + KVTEST_INSTALLED_SAMPLE + "/";
  if (std::filesystem::exists(sample + kRequiredTable, error))
    SetDefinitionsDirectory(sample.c_str());
}

} // namespace

std::unique_ptr<ProgramCommandLine> MakeCommandLine() {
  // Entries with a value name are registered as options that take a value; those with a null value
  // name become switches.
  auto commandLine = std::make_unique<ProgramCommandLine>(kProgram, kUsage, kDescription, kClosing);
  QCommandLineParser& parser = commandLine->Parser();
  for (const OptionSpec& spec : Options()) {
    parser.addOption(spec.valueName
                         ? QCommandLineOption(spec.name, spec.description, spec.valueName)
                         : QCommandLineOption(spec.name, spec.description));
  }
  parser.addPositionalArgument(kFileArgument, kFileDescription, "[FILE.kvn]");
  return commandLine;
}

bool ParseProgramOptions(ProgramCommandLine& commandLine, int argc, char** argv,
                         ProgramOptions& options) {
  const bool parsed = commandLine.Parse(argc, argv);
  const QCommandLineParser& parser = commandLine.Parser();
  // Even a refused command line says whether it was meant for the terminal.
  options.console = parser.isSet(kConsoleOption);
  if (!parsed) return false;
  // --load values and positional files are pooled, so two positional files, or --load together
  // with a positional file, are refused with kOnlyOneFile.
  const QStringList files = parser.values(kLoadOption) + parser.positionalArguments();
  if (files.size() > 1) {
    commandLine.Reject(kOnlyOneFile);
    return false;
  }
  for (const OptionSpec& spec : Options()) {
    if (!parser.isSet(spec.name)) continue;
    const std::string option = std::string("--") + spec.name;
    // Recorded as typed, with the -- in front, in the order of the table rather than the order on
    // the command line. TerminalOnlyOption therefore names the first one in the table.
    if (spec.terminalOnly) options.terminalOnlyGiven.push_back(option);
    // A switch has no values of its own, so it is run once with an empty string. A valued option
    // given twice is stored once for each value.
    const QStringList values = spec.valueName ? parser.values(spec.name) : QStringList{""};
    for (const QString& value : values) {
      std::string reason;
      if (!spec.store(value.toStdString(), options, reason)) {
        // The refusal puts the option before its reason, for example: --answers is yes, no, random
        // or ask, not "maybe".
        commandLine.Reject(option + " " + reason);
        return false;
      }
    }
  }
  // The file is stored only after every option has been accepted.
  if (!files.isEmpty()) options.load = files.front().toStdString();
  return true;
}

// Builds a command line for this parse alone and copies its error text before that command line is
// destroyed.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error) {
  const std::unique_ptr<ProgramCommandLine> commandLine = MakeCommandLine();
  const bool parsed = ParseProgramOptions(*commandLine, argc, argv, options);
  error = commandLine->Error();
  return parsed;
}

// The pointer points into the options' vector, so it stays valid only while those options live and
// the vector is not changed.
const char* TerminalOnlyOption(const ProgramOptions& options) {
  return options.terminalOnlyGiven.empty() ? nullptr : options.terminalOnlyGiven.front().c_str();
}

bool ApplyEngineOptions(const ProgramOptions& options, std::string& error) {
  // A false return from SetDefinitionsDirectory is reported as a name that is too long.
  if (options.definitions && !SetDefinitionsDirectory(options.definitions->c_str())) {
    error = "--definitions: the directory name is too long";
    return false;
  }
  // The installed-sample fallback is tried only when --definitions was not given.
  if (!options.definitions) PreferInstalledSampleToNoTables();
  // A fixed clock makes every Random draw of the engine, and so a whole run
  // with the same answers, replayable.
  if (options.clock) SetRandomClock(*options.clock);
  return true;
}

} // namespace kvtest::console
