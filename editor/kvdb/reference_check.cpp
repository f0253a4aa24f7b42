/*
 * Checks a loaded definition set for references the engine would not resolve, and for content it
 * would cut off or ignore, returning one message per problem. Checker's constructor gathers the
 * identifiers of the live goals, actions and strategies and of every group-1 parameter. Run then
 * checks each table file's presence and length and walks each table's records, params first and
 * minds last, appending messages to problems_ in that order. LabelChecker looks for the calling
 * modules' files from the tables' folder and compares each live action's function label with the
 * exports of its module's file. Run moves the message list out in both checkers, so each checker
 * object yields its messages once.
 */
#include "reference_check.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <type_traits>

#include "module_exports.h"
#include "text_codec.h"

namespace kvn::kvdb {

namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::ParamRecord;
using db::StrategyActionEntry;
using db::StrategyRecord;

template <class Record>
std::string Where(std::size_t index, const char* idField, unsigned id) {
  return std::string(Record::kFileName) + " record " + std::to_string(index) + " (" +
         Record::kPrefix + ":" + idField + " " + std::to_string(id) + ")";
}

// Identifiers that the engine loads: records neither deleted nor with identifier 0.
template <class Record, class IdOf>
std::set<std::uint16_t> LoadedIds(const std::optional<LoadedTable<Record>>& table, IdOf idOf) {
  std::set<std::uint16_t> ids;
  // A missing table gives an empty set, so every nonzero reference into it is reported as missing.
  if (!table) return ids;
  for (const Record& record : table->records) {
    if (record.ISDELETED == 0 && idOf(record) != 0) ids.insert(idOf(record));
  }
  return ids;
}

// The identifier sets are built once in the constructor and only read during Run; problems_ is the
// single list every check appends to.
class Checker {
public:
  explicit Checker(const DefinitionSet& set)
      : set_(set),
        goals_(LoadedIds(set.goals, [](const GoalRecord& r) { return r.ITSELF; })),
        actions_(LoadedIds(set.actions, [](const ActionRecord& r) { return r.ACTIONID; })),
        strategies_(
            LoadedIds(set.strategies, [](const StrategyRecord& r) { return r.STRATEGYID; })) {
    // The engine takes every group-1 parameter as a calling module, deleted or not.
    if (set.params) {
      // Identifier 0 is kept in this set, unlike the others, but ACT:FUNCTIONMODULE 0 is never
      // looked up in it.
      for (const ParamRecord& record : set.params->records) {
        if (record.PARAMGROUP == ParamRecord::kCallingModuleGroup) modules_.insert(record.PARID);
      }
    }
  }

  std::vector<std::string> Run() {
    // File-level messages come before every record-level message.
    ForEachTable(set_, [&](const auto& table) { CheckFile(table); });
    if (set_.params) {
      for (std::size_t i = 0; i < set_.params->records.size(); ++i) CheckParam(i);
    }
    if (set_.goals) {
      for (std::size_t i = 0; i < set_.goals->records.size(); ++i) CheckGoal(i);
    }
    if (set_.actions) {
      for (std::size_t i = 0; i < set_.actions->records.size(); ++i) CheckAction(i);
    }
    if (set_.strategies) {
      for (std::size_t i = 0; i < set_.strategies->records.size(); ++i) CheckStrategy(i);
    }
    if (set_.minds) {
      for (std::size_t i = 0; i < set_.minds->records.size(); ++i) CheckMind(i);
    }
    return std::move(problems_);
  }

private:
  template <class Record>
  void CheckFile(const std::optional<LoadedTable<Record>>& table) {
    const std::string file = Record::kFileName;
    if (!table) {
      // Without these three the engine refuses to start; the other two are optional.
      if (std::is_same_v<Record, GoalRecord> || std::is_same_v<Record, ActionRecord> ||
          std::is_same_v<Record, StrategyRecord>) {
        problems_.push_back(file + ": missing; the engine does not start without it");
      }
      return;
    }
    // The remainder is reported but does not stop the record checks, which see only the whole
    // records.
    if (table->TrailingBytes() != 0) {
      problems_.push_back(file + ": the last " + std::to_string(table->TrailingBytes()) +
                          " bytes do not make a whole record of " +
                          std::to_string(Record::kLength) + " bytes and are ignored");
    }
  }

  void Report(const std::string& where, const std::string& what) {
    problems_.push_back(where + ": " + what);
  }

  // A text that fills its field has no terminator; the engine's copy of it
  // is cut or runs into the next field.
  template <class Record>
  void CheckTerminated(const LoadedTable<Record>& table, std::size_t index,
                       const std::string& where) {
    // Only std::string fields are text; a size equal to the width leaves no room for the zero, so
    // a 16-character value in a 16-byte field is reported while 15 characters are not.
    Record::ForEachField(table.records[index], [&](db::FieldSpec f, const auto& value) {
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
        if (value.size() >= f.width) {
          Report(where, std::string(Record::kPrefix) + ":" + f.name + " fills all " +
                            std::to_string(f.width) + " bytes without a terminating zero");
        }
      }
    });
  }

  void CheckParam(std::size_t index) {
    const ParamRecord& r = set_.params->records[index];
    // Deleted calling-module records are checked too, since the engine takes them regardless of
    // ISDELETED.
    if (r.PARAMGROUP != ParamRecord::kCallingModuleGroup) return;
    CheckTerminated(*set_.params, index, Where<ParamRecord>(index, "PARID", r.PARID));
  }

  void CheckGoal(std::size_t index) {
    const GoalRecord& r = set_.goals->records[index];
    // Skips exactly the records that LoadedIds leaves out, so only goals the engine loads are
    // checked.
    if (r.ISDELETED != 0 || r.ITSELF == 0) return;
    const std::string where = Where<GoalRecord>(index, "ITSELF", r.ITSELF);
    CheckTerminated(*set_.goals, index, where);
    // INCGOALID 0 is never reported; any other value must be a live goal.
    if (r.INCGOALID != 0 && !goals_.count(r.INCGOALID)) {
      Report(where, "GOA:INCGOALID: goal " + std::to_string(r.INCGOALID) + " does not exist");
    }
    // Identity conditions 1 and 2 compare an action identifier; 0 is the built-in initiator entry.
    if ((r.IDENTITYFLAG1 == 1 || r.IDENTITYFLAG1 == 2) && r.IDFLAG2 != 0 &&
        !actions_.count(r.IDFLAG2)) {
      Report(where, "GOA:IDFLAG2: action " + std::to_string(r.IDFLAG2) + " does not exist");
    }
  }

  void CheckAction(std::size_t index) {
    const ActionRecord& r = set_.actions->records[index];
    if (r.ISDELETED != 0 || r.ACTIONID == 0) return;
    const std::string where = Where<ActionRecord>(index, "ACTIONID", r.ACTIONID);
    CheckTerminated(*set_.actions, index, where);
    if (r.VERB.size() > ActionRecord::kNameLength) {
      Report(where, "ACT:VERB \"" + BytesToUtf8(r.VERB) + "\" is longer than " +
                        std::to_string(ActionRecord::kNameLength) +
                        " characters; the engine knows the action by its first " +
                        std::to_string(ActionRecord::kNameLength));
    }
    // Module 0 is the engine library and needs no group-1 record; any other module needs one,
    // deleted or not.
    if (r.FUNCTIONMODULE != 0 && !modules_.count(r.FUNCTIONMODULE)) {
      Report(where, "ACT:FUNCTIONMODULE: calling module " + std::to_string(r.FUNCTIONMODULE) +
                        " does not exist (no group-1 record of kvparam.db has that PAR:PARID)");
    }
  }

  void CheckMind(std::size_t index) {
    const db::MindRecord& r = set_.minds->records[index];
    if (r.ISDELETED != 0 || r.MINDID == 0) return;
    CheckTerminated(*set_.minds, index, Where<db::MindRecord>(index, "MINDID", r.MINDID));
  }

  // The main steps as the engine builds them: for each, whether it carries a
  // first and a second reported action.
  struct MainStep {
    // Whether a first and a second reported slot followed this main step, which is what a
    // reference with bit 7 set resolves to.
    bool reported1 = false;
    bool reported2 = false;
  };

  // With bit 7 clear the byte is a main step numbered from 1; with it set, bits 1 to 6 give the
  // step and bit 0 picks the second reported action. For 0x85, (0x85 & 0x7E) / 2 = 2 and bit 0 is
  // set, which gives "the second reported action of step 2".
  static std::string DescribeReference(std::uint8_t reference) {
    if ((reference & 0x80) == 0) return "step " + std::to_string(reference);
    return std::string((reference & 1) ? "the second" : "the first") + " reported action of step " +
           std::to_string((reference & 0x7E) / 2);
  }

  static std::string MissingStepSuffix(std::size_t mainSteps) {
    return ", which the strategy does not have (it has " + std::to_string(mainSteps) +
           " main steps)";
  }

  // Whether the engine's lookup of an action reference finds a step.
  static bool Resolves(std::uint8_t reference, const std::vector<MainStep>& steps) {
    // With three main steps, 3 resolves and 4 does not; 0 never resolves.
    if ((reference & 0x80) == 0) return reference >= 1 && reference <= steps.size();
    const std::size_t position = (reference & 0x7E) / 2;
    // Position 0, as in 0x80 or 0x81, never resolves, and a reported reference also fails when
    // that step got fewer reported slots.
    if (position < 1 || position > steps.size()) return false;
    const MainStep& step = steps[position - 1];
    return (reference & 1) ? step.reported2 : step.reported1;
  }

  void CheckStrategy(std::size_t index) {
    const StrategyRecord& r = set_.strategies->records[index];
    if (r.ISDELETED != 0 || r.STRATEGYID == 0) return;
    const std::string where = Where<StrategyRecord>(index, "STRATEGYID", r.STRATEGYID);
    CheckTerminated(*set_.strategies, index, where);
    if (!goals_.count(r.GOALITSELF)) {
      Report(where, "STR:GOALITSELF: goal " + std::to_string(r.GOALITSELF) + " does not exist");
    }

    // The list ends at the first slot whose ACTIONIDS is 0, so slots after it are never checked
    // here.
    const auto listEnd =
        std::find_if(r.ACTIONS.begin(), r.ACTIONS.end(),
                     [](const StrategyActionEntry& e) { return e.ACTIONIDS == 0; });
    const std::size_t used = static_cast<std::size_t>(listEnd - r.ACTIONS.begin());
    // A list longer than kEngineSlots is cut for every later check; its extra slots are reported
    // once as a range.
    const std::size_t read = std::min(used, StrategyRecord::kEngineSlots);
    if (used > read) {
      Report(where, "STR:ACTIONS: slots " + std::to_string(read) + " to " +
                        std::to_string(used - 1) + " are never used by the engine, which reads " +
                        std::to_string(StrategyRecord::kEngineSlots) + " slots");
    }

    // First pass: the step structure the references are resolved against.
    std::vector<MainStep> steps;
    // The step structure must be complete before any reference is checked, because a reference may
    // point to a later step; ignored marks the slots that the second pass skips.
    std::vector<bool> ignored(read, false);
    for (std::size_t slot = 0; slot < read; ++slot) {
      const StrategyActionEntry& entry = r.ACTIONS[slot];
      const std::string at = "STR:ACTIONS[" + std::to_string(slot) + "]";
      // Each main slot opens a step; the next reported slot fills reported1 and any later one sets
      // reported2, so a third reported slot overwrites the second.
      if (!entry.IsReported()) {
        steps.emplace_back();
      } else if (steps.empty()) {
        ignored[slot] = true;
        Report(where, at + ": a reported action before the first main step is ignored");
      } else if (!steps.back().reported1) {
        steps.back().reported1 = true;
      } else {
        if (steps.back().reported2) {
          Report(where, at + ": a third reported action of step " + std::to_string(steps.size()) +
                            " replaces the second one");
        }
        steps.back().reported2 = true;
      }
    }

    // In a squad strategy the slot identifiers name strategies; otherwise they name actions.
    const bool squad = r._TYPE == StrategyRecord::kSquad;
    for (std::size_t slot = 0; slot < read; ++slot) {
      if (ignored[slot]) continue;
      const StrategyActionEntry& entry = r.ACTIONS[slot];
      const std::string at = "STR:ACTIONS[" + std::to_string(slot) + "]";
      // A reported step with identifier 0 is the editor's dummy content.
      if (entry.Id() != 0 || !entry.IsReported()) {
        const bool exists = squad ? strategies_.count(entry.Id()) : actions_.count(entry.Id());
        if (!exists) {
          Report(where, at + ": " + (squad ? "strategy " : "action ") + std::to_string(entry.Id()) +
                            " does not exist");
        }
      }
      // TARGETASSIGNMENT 0 is never reported; any other value must be a live goal, and it also
      // decides below whether TAKETACFROM is a reference.
      if (entry.TARGETASSIGNMENT != 0 && !goals_.count(entry.TARGETASSIGNMENT)) {
        Report(where, at + ": target criterion (goal) " + std::to_string(entry.TARGETASSIGNMENT) +
                          " does not exist");
      }
      // With a criterion this byte is a restriction code, not a reference.
      if (entry.TARGETASSIGNMENT == 0 && entry.TAKETACFROM != 0 &&
          !Resolves(entry.TAKETACFROM, steps)) {
        Report(where, at + ": STR:TAKETACFROM " + std::to_string(entry.TAKETACFROM) +
                          " refers to " + DescribeReference(entry.TAKETACFROM) +
                          MissingStepSuffix(steps.size()));
      }
      // 255 marks a conditional step, not a jump.
      if (entry.CONDITIONALGOTO != 0 && entry.CONDITIONALGOTO != 255 &&
          !Resolves(entry.CONDITIONALGOTO, steps)) {
        Report(where, at + ": STR:CONDITIONALGOTO " + std::to_string(entry.CONDITIONALGOTO) +
                          " jumps to " + DescribeReference(entry.CONDITIONALGOTO) +
                          MissingStepSuffix(steps.size()));
      }
    }
  }

  const DefinitionSet& set_;
  // Live identifiers only: records that are deleted or have identifier 0 are never in these sets.
  std::set<std::uint16_t> goals_;
  std::set<std::uint16_t> actions_;
  std::set<std::uint16_t> strategies_;
  // PARID of every group-1 parameter, deleted ones included.
  std::set<std::uint16_t> modules_;
  std::vector<std::string> problems_;
};

// Module 0's file, looked for next to the tables.
constexpr const char* kEngineLibraryFile = "libkvn.so";

// A calling module as the engine resolves an action's: its file and exports.
struct ModuleFile {
  std::string description; // how messages name it
  std::string path;
  std::optional<std::set<std::string>> exports; // nothing: not a module
};

// Reads module files from disk and looks up every module name from the tables' folder, with no
// host program involved.
class LabelChecker {
public:
  LabelChecker(const DefinitionSet& set, const std::string& folder) : set_(set), folder_(folder) {}

  std::vector<std::string> Run() {
    // Without an actions table there is no label to check and no file is opened.
    if (!set_.actions) return {};
    // When the engine library is not found, engine_ stays empty and actions that fall back to
    // module 0 are not checked.
    if (const auto engine = FindModuleFile(folder_, kEngineLibraryFile))
      engine_ = Open("the engine library", *engine);
    FindCallingModules();
    for (std::size_t i = 0; i < set_.actions->records.size(); ++i) CheckAction(i);
    return std::move(problems_);
  }

private:
  ModuleFile Open(const std::string& description, const std::string& path) {
    return ModuleFile{description, path, ReadModuleExports(path)};
  }

  // The first group-1 record of an id whose file is found is the module of
  // that id; ids whose files are all missing cannot be looked into.
  void FindCallingModules() {
    if (!set_.params) return;
    for (std::size_t i = 0; i < set_.params->records.size(); ++i) {
      const ParamRecord& r = set_.params->records[i];
      if (r.PARAMGROUP != ParamRecord::kCallingModuleGroup) continue;
      declared_.insert(r.PARID);
      // A later record whose id is already mapped is skipped, while an id whose earlier file was
      // missing is tried again, since only found files enter modules_.
      if (modules_.count(r.PARID)) continue;
      const std::optional<std::string> path = FindModuleFile(folder_, r.DESCR);
      // A module that is not found adds no message; ModuleOf then gives nullptr and its actions
      // are skipped.
      if (!path) continue;
      ModuleFile module = Open("calling module " + std::to_string(r.PARID), *path);
      // The unreadable file is reported once and stays in modules_ without exports, so its actions
      // are not reported as well.
      if (!module.exports) {
        problems_.push_back(Where<ParamRecord>(i, "PARID", r.PARID) + ": PAR:DESCR: " + *path +
                            " is not a module the engine can load");
      }
      modules_.emplace(r.PARID, std::move(module));
    }
  }

  // The engine looks in module 0 for an action whose module is 0 or names no
  // calling module at all.
  const ModuleFile* ModuleOf(std::uint16_t moduleId) const {
    if (moduleId != 0) {
      const auto found = modules_.find(moduleId);
      if (found != modules_.end()) return &found->second;
      // A declared module that was not found gives nullptr instead of falling back to module 0.
      if (declared_.count(moduleId)) return nullptr;
    }
    return engine_ ? &*engine_ : nullptr;
  }

  void CheckAction(std::size_t index) {
    const ActionRecord& r = set_.actions->records[index];
    if (r.ISDELETED != 0 || r.ACTIONID == 0 || r.FUNCTIONLABEL.empty()) return;
    const ModuleFile* module = ModuleOf(r.FUNCTIONMODULE);
    // A message comes only when a readable export set lacks the label.
    if (!module || !module->exports || module->exports->count(r.FUNCTIONLABEL)) return;
    problems_.push_back(Where<ActionRecord>(index, "ACTIONID", r.ACTIONID) +
                        ": ACT:FUNCTIONLABEL \"" + BytesToUtf8(r.FUNCTIONLABEL) +
                        "\" is not exported by " + module->description + " (" + module->path +
                        "); the action runs the default action function");
  }

  const DefinitionSet& set_;
  // Held by reference, so the caller's string must outlive the checker, as it does within
  // CheckFunctionLabels.
  const std::string& folder_;
  std::optional<ModuleFile> engine_;
  std::map<std::uint16_t, ModuleFile> modules_;
  std::set<std::uint16_t> declared_;
  std::vector<std::string> problems_;
};

} // namespace

// A fresh Checker on each call, since Run moves its messages out.
std::vector<std::string> CheckDefinitions(const DefinitionSet& set) { return Checker(set).Run(); }

std::vector<std::string> CheckFunctionLabels(const DefinitionSet& set, const std::string& folder) {
  return LabelChecker(set, folder).Run();
}

} // namespace kvn::kvdb
