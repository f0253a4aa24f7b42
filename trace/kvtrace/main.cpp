// kvtrace: reads a decision trace and tells what is in it, in words.
//
//   kvtrace [--character NAME] [--kind KIND[,KIND...]] [--turn N | --turn FIRST..LAST]
//           [--json] FILE
//   kvtrace --why NAME [--target NAME] [--turn ...] FILE
//
// Exit status: 0 done, 1 the trace holds a line that is not a decision (it is
// named on standard error and the rest is read), 2 bad usage or a file that
// cannot be read.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "trace/decision_names.h"
#include "trace/decision_words.h"
#include "trace/explanation.h"
#include "trace/trace_reading.h"

namespace {

using kvn::trace::DecisionRecord;

// Set only for lines that do not parse. Reading goes on past them, and the status is returned at
// the end.
constexpr int kExitBadLine = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: kvtrace [--character NAME] [--kind KIND[,KIND...]] [--turn N | --turn FIRST..LAST]\n"
    "               [--json] FILE\n"
    "       kvtrace --why NAME [--target NAME] [--turn ...] FILE\n"
    "Prints the decisions of a kvtest trace in words, or with --json the lines as they are.\n"
    "--character keeps the decisions NAME made (or a being's id); --kind keeps those kinds\n"
    "(scan_begin, criteria, strategy, plan_adopted, step, response, thought, ...); --turn\n"
    "keeps those turns. --why explains NAME's last scan in the trace (of --target only).\n";

// An empty kinds list keeps every kind.
struct Options {
  std::optional<std::string> character;
  std::vector<int> kinds;
  long firstTurn = 0;
  long lastTurn = -1; // below firstTurn: no limit
  bool json = false;
  std::optional<std::string> why;
  std::optional<std::string> target;
  std::string file;
};

// "12" sets both ends to 12, and "3..9" sets 3 and 9. "9..3", "3..x", "..5" or trailing text give
// false. std::stol throws when there are no digits or the value is out of range, and that is
// caught here too.
bool ParseTurns(const std::string& text, Options& options) {
  const std::size_t dots = text.find("..");
  try {
    std::size_t used = 0;
    if (dots == std::string::npos) {
      options.firstTurn = options.lastTurn = std::stol(text, &used);
      return used == text.size();
    }
    options.firstTurn = std::stol(text.substr(0, dots), &used);
    if (used != dots) return false;
    const std::string last = text.substr(dots + 2);
    options.lastTurn = std::stol(last, &used);
    return used == last.size() && options.lastTurn >= options.firstTurn;
  } catch (const std::exception&) {
    return false;
  }
}

// Each comma-separated name is looked up in the kind table. A repeated --kind adds to the list
// rather than replacing it.
bool ParseKinds(const std::string& text, Options& options, std::string& error) {
  std::stringstream list(text);
  std::string name;
  while (std::getline(list, name, ',')) {
    const std::optional<int> kind = kvn::trace::ValueOf(kvn::trace::KindNames(), name);
    if (!kind) {
      error = "unknown kind \"" + name + "\"";
      return false;
    }
    options.kinds.push_back(*kind);
  }
  return true;
}

// The value lambda takes the next argument and moves i past it. --help returns false with no
// error, so main prints the usage to standard output and exits 0. A later --character, --why or
// --target replaces an earlier one. When both final checks fail, the --target message wins.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> given;
    if (word == "--json") {
      options.json = true;
    } else if (word == "--character" || word == "--why" || word == "--target" ||
               word == "--kind" || word == "--turn") {
      given = value();
      if (!given) {
        error = word + " needs a value";
        return false;
      }
      if (word == "--character") options.character = given;
      if (word == "--why") options.why = given;
      if (word == "--target") options.target = given;
      if (word == "--kind" && !ParseKinds(*given, options, error)) return false;
      if (word == "--turn" && !ParseTurns(*given, options)) {
        error = "--turn takes N or FIRST..LAST";
        return false;
      }
    } else if (word == "--help" || word == "-h") {
      return false;
    } else if (!word.empty() && word[0] == '-') {
      error = "unknown option " + word;
      return false;
    } else if (options.file.empty()) {
      options.file = word;
    } else {
      error = "one trace file only";
      return false;
    }
  }
  if (options.file.empty()) error = "no trace file given";
  if (options.target && !options.why) error = "--target goes with --why";
  return error.empty();
}

// A being named by its name or its id, as the agent or the other.
bool Names(const std::string& wanted, unsigned short id, const std::string& name) {
  return wanted == name || wanted == std::to_string(id);
}

bool InTurns(const Options& options, long turn) {
  // The defaults 0 and -1 mean no --turn was given, so every turn is kept.
  if (options.lastTurn < options.firstTurn) return true;
  return turn >= options.firstTurn && turn <= options.lastTurn;
}

// All three filters must pass. --character matches the record's agent only, never its other.
bool Kept(const Options& options, const DecisionRecord& r) {
  if (!InTurns(options, r.turn)) return false;
  if (options.character && !Names(*options.character, r.event.agent, r.agentName)) return false;
  if (options.kinds.empty()) return true;
  for (int kind : options.kinds)
    if (kind == r.event.kind) return true;
  return false;
}

// The id the trace gives a being of this name (or id), as agent or other.
std::optional<unsigned short> BeingId(const std::vector<DecisionRecord>& records,
                                      const std::string& wanted) {
  // The first record that matches wins, and its agent is checked before its other. An other of 0
  // is skipped, so a record with no other cannot match through it.
  for (const DecisionRecord& r : records) {
    if (Names(wanted, r.event.agent, r.agentName)) return r.event.agent;
    if (r.event.other != 0 && Names(wanted, r.event.other, r.otherName)) return r.event.other;
  }
  return std::nullopt;
}

// Both names are looked up in every record, but the explanation only sees records within --turn.
// So "last scan" means the last one in those turns. The display name comes from the agent's first
// record anywhere.
int Why(const Options& options, const std::vector<DecisionRecord>& records) {
  const std::optional<unsigned short> agent = BeingId(records, *options.why);
  if (!agent) {
    std::cerr << "kvtrace: no being \"" << *options.why << "\" in " << options.file << std::endl;
    return kExitUsage;
  }
  std::optional<unsigned short> target;
  if (options.target) {
    target = BeingId(records, *options.target);
    if (!target) {
      std::cerr << "kvtrace: no being \"" << *options.target << "\" in " << options.file
                << std::endl;
      return kExitUsage;
    }
  }
  std::vector<DecisionRecord> inTurns;
  std::string name;
  for (const DecisionRecord& r : records) {
    if (InTurns(options, r.turn)) inTurns.push_back(r);
    if (r.event.agent == *agent && name.empty()) name = r.agentName;
  }
  const kvn::trace::Explanation why =
      kvn::trace::ExplainLastDecisions(inTurns, *agent, target.value_or(0), name);
  for (const std::string& line : kvn::trace::ExplanationLines(why)) std::cout << line << "\n";
  return 0;
}

} // namespace

// With --why, every parsed record is kept and explained after reading. Otherwise each kept record
// is printed as soon as it is read. A failure in Why (2) replaces the bad-line status (1).
int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    if (!error.empty()) std::cerr << "kvtrace: " << error << "\n";
    (error.empty() ? std::cout : std::cerr) << kUsage;
    return error.empty() ? 0 : kExitUsage;
  }
  std::ifstream in(options.file);
  if (!in) {
    std::cerr << "kvtrace: cannot read " << options.file << std::endl;
    return kExitUsage;
  }

  int status = 0;
  std::vector<DecisionRecord> records;
  std::string line;
  // number counts every line, empty ones included, so the numbers on standard error match the
  // file's lines.
  for (long number = 1; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::string reason;
    std::optional<DecisionRecord> record = kvn::trace::ParseTraceLine(line, reason);
    if (!record) {
      std::cerr << options.file << ":" << number << ": " << reason << std::endl;
      status = kExitBadLine;
      continue;
    }
    if (options.why) {
      records.push_back(std::move(*record));
    } else if (Kept(options, *record)) {
      if (options.json)
        std::cout << line << "\n";
      else
        std::cout << "turn " << record->turn << ", "
                  << kvn::trace::NameOf(kvn::trace::PhaseNames(),
                                        static_cast<int>(record->phase))
                  << ": " << kvn::trace::DescribeDecision(*record) << "\n";
    }
  }
  if (options.why) {
    const int why = Why(options, records);
    if (why != 0) return why;
  }
  return status;
}
