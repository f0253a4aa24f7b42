/*
 * Checks a loaded definition set for what the engine would reject, skip or fail to resolve, and
 * returns each finding as a DefinitionProblem. Checker first gathers into sets the identifiers the
 * engine would load: goals, actions, strategies, and group-1 parameters as calling modules. Run
 * then lists file-level problems, missing required files and per-record findings, table by table.
 * Locate sets the table and record that later Report calls are filed under, so each record check
 * locates before it reports. CheckDefinitions adds duplicate-identifier findings at the end.
 */
#include "editor/tables/definition_check.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <type_traits>

#include "editor/tables/check_support.h"
#include "editor/tables/record_fields.h"
#include "editor/tables/text_codec.h"

namespace kvn::tables {

namespace {

constexpr const char* kCannotBeRead = ": cannot be read: ";
constexpr const char* kSkippedRecord = " is 0: the engine skips the record";
constexpr const char* kNoMainStep = "STR:ACTIONS: no main step; the engine makes no plan of it";

using db::ActionRecord;
using db::GoalRecord;
using db::ParamRecord;
using db::StrategyActionEntry;
using db::StrategyRecord;

// Identifiers that the engine loads: records neither deleted nor with identifier 0.
template <class Record, class IdOf>
std::set<std::uint16_t> LoadedIds(const std::optional<LoadedTable<Record>>& table, IdOf idOf) {
  // A table that is not loaded gives an empty set, and duplicate identifiers collapse into one
  // entry.
  std::set<std::uint16_t> ids;
  if (!table) return ids;
  for (const Record& record : table->records) {
    if (record.ISDELETED == 0 && idOf(record) != 0) ids.insert(idOf(record));
  }
  return ids;
}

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
      // Unlike LoadedIds, this keeps deleted records and identifier 0.
      for (const ParamRecord& record : set.params->records) {
        if (record.PARAMGROUP == ParamRecord::kCallingModuleGroup) modules_.insert(record.PARID);
      }
    }
  }

  std::vector<DefinitionProblem> Run() {
    // Findings start with the unreadable tables and the trailing bytes, so these come first in the
    // result.
    problems_ = CheckTableFiles(set_);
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
    // problems_ is moved out; a second Run starts over from CheckTableFiles.
    return std::move(problems_);
  }

private:
  // Without these three the engine refuses to start; the other two are optional.
  template <class Record>
  void CheckFile(const std::optional<LoadedTable<Record>>& table) {
    // A present table has nothing to report here, and an unreadable one was already reported by
    // CheckTableFiles.
    if (table || set_.IsUnreadable(KindOf<Record>())) return;
    // A missing parameters or minds file is not reported.
    if (std::is_same_v<Record, GoalRecord> || std::is_same_v<Record, ActionRecord> ||
        std::is_same_v<Record, StrategyRecord>) {
      problems_.push_back(
          {KindOf<Record>(), std::nullopt,
           std::string(Record::kFileName) + ": missing; the engine does not start without it"});
    }
  }

  // What a table that cannot be read holds is not known: nothing is said to
  // be missing from it.
  bool Lacks(const std::set<std::uint16_t>& ids, TableKind table, std::uint16_t id) const {
    return !set_.IsUnreadable(table) && !ids.count(id);
  }

  // The record the next reports are about.
  template <class Record>
  std::string Locate(std::size_t index, const char* idField, unsigned id) {
    table_ = KindOf<Record>();
    record_ = index;
    return Where<Record>(index, idField, id);
  }

  void Report(const std::string& where, const std::string& what, bool warning = false) {
    // table_ and record_ come from the last Locate; file-level findings built elsewhere carry no
    // record position.
    problems_.push_back({table_, record_, where + ": " + what, warning});
  }

  // A text that fills its field has no terminator; the engine's copy of it
  // is cut or runs into the next field.
  template <class Record>
  void CheckTerminated(const LoadedTable<Record>& table, std::size_t index,
                       const std::string& where) {
    Record::ForEachField(table.records[index], [&](db::FieldLayout f, const auto& value) {
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
        // A text field of width 20 holding 20 or more bytes is reported.
        if (value.size() >= f.width) {
          Report(where, std::string(Record::kPrefix) + ":" + f.name + " fills all " +
                            std::to_string(f.width) + " bytes without a terminating zero");
        }
      }
    });
  }

  void CheckParam(std::size_t index) {
    const ParamRecord& r = set_.params->records[index];
    // Only calling modules are checked; other parameter records are not looked at.
    if (r.PARAMGROUP != ParamRecord::kCallingModuleGroup) return;
    CheckTerminated(*set_.params, index, Locate<ParamRecord>(index, "PARID", r.PARID));
  }

  // Records the engine skips: a deleted one, as the editor leaves it, and one
  // numbered 0, which only looks like a definition.
  template <class Record>
  bool Skipped(std::size_t index, const char* idField, std::uint16_t id, std::uint8_t deleted) {
    // Deleted records are skipped without a report.
    if (deleted != 0) return true;
    // A record with identifier 0 is reported once here and then skipped like a deleted one.
    if (id != 0) return false;
    Report(Locate<Record>(index, idField, id),
           std::string(Record::kPrefix) + ":" + idField + kSkippedRecord);
    return true;
  }

  void CheckGoal(std::size_t index) {
    const GoalRecord& r = set_.goals->records[index];
    if (Skipped<GoalRecord>(index, "ITSELF", r.ITSELF, r.ISDELETED)) return;
    const std::string where = Locate<GoalRecord>(index, "ITSELF", r.ITSELF);
    CheckTerminated(*set_.goals, index, where);
    // An INCGOALID of 0 is not looked up; any other value must be a loaded goals record.
    if (r.INCGOALID != 0 && Lacks(goals_, TableKind::kGoals, r.INCGOALID)) {
      Report(where, "GOA:INCGOALID: goal " + std::to_string(r.INCGOALID) + " does not exist");
    }
    // Identity conditions 1 and 2 compare an action identifier; 0 is the built-in initiator entry.
    if ((r.IDENTITYFLAG1 == 1 || r.IDENTITYFLAG1 == 2) && r.IDFLAG2 != 0 &&
        Lacks(actions_, TableKind::kActions, r.IDFLAG2)) {
      Report(where, "GOA:IDFLAG2: action " + std::to_string(r.IDFLAG2) + " does not exist");
    }
  }

  void CheckAction(std::size_t index) {
    const ActionRecord& r = set_.actions->records[index];
    if (Skipped<ActionRecord>(index, "ACTIONID", r.ACTIONID, r.ISDELETED)) return;
    const std::string where = Locate<ActionRecord>(index, "ACTIONID", r.ACTIONID);
    CheckTerminated(*set_.actions, index, where);
    // The name is converted to UTF-8 only for the message.
    if (r.VERB.size() > ActionRecord::kNameLength) {
      Report(where, "ACT:VERB \"" + BytesToUtf8(r.VERB) + "\" is longer than " +
                        std::to_string(ActionRecord::kNameLength) +
                        " characters; the engine knows the action by its first " +
                        std::to_string(ActionRecord::kNameLength));
    }
    // The module is looked up among group-1 parameters, deleted ones included, as the constructor
    // collected them.
    if (r.FUNCTIONMODULE != 0 && Lacks(modules_, TableKind::kParams, r.FUNCTIONMODULE)) {
      Report(where, "ACT:FUNCTIONMODULE: calling module " + std::to_string(r.FUNCTIONMODULE) +
                        " does not exist (no group-1 record of kvparam.db has that PAR:PARID)");
    }
  }

  void CheckMind(std::size_t index) {
    const db::MindRecord& r = set_.minds->records[index];
    if (Skipped<db::MindRecord>(index, "MINDID", r.MINDID, r.ISDELETED)) return;
    CheckTerminated(*set_.minds, index, Locate<db::MindRecord>(index, "MINDID", r.MINDID));
  }

  static std::string DescribeReference(std::uint8_t reference) {
    // High bit clear: the byte is a main-step number. High bit set: bit 0 picks the first or
    // second reported action, and bits 1 to 6 hold the step, so 0x85 gives the second reported
    // action of step 2.
    if ((reference & 0x80) == 0) return "step " + std::to_string(reference);
    return std::string((reference & 1) ? "the second" : "the first") + " reported action of step " +
           std::to_string((reference & 0x7E) / 2);
  }

  static std::string MissingStepSuffix(std::size_t mainSteps) {
    return ", which the strategy does not have (it has " + std::to_string(mainSteps) +
           " main steps)";
  }

  void CheckStrategy(std::size_t index) {
    const StrategyRecord& r = set_.strategies->records[index];
    if (Skipped<StrategyRecord>(index, "STRATEGYID", r.STRATEGYID, r.ISDELETED)) return;
    const std::string where = Locate<StrategyRecord>(index, "STRATEGYID", r.STRATEGYID);
    CheckTerminated(*set_.strategies, index, where);
    // GOALITSELF is looked up even when it is 0, and LoadedIds never holds 0, so 0 is reported
    // unless the goals table is unreadable.
    if (Lacks(goals_, TableKind::kGoals, r.GOALITSELF)) {
      Report(where, "STR:GOALITSELF: goal " + std::to_string(r.GOALITSELF) + " does not exist");
    }

    const StrategySteps steps = StepsOf(r);
    if (steps.main.empty()) Report(where, kNoMainStep);
    const std::size_t read = steps.roles.size();
    // For example, 12 used slots with 10 read gives slots 10 to 11.
    if (steps.used > read) {
      Report(where, "STR:ACTIONS: slots " + std::to_string(read) + " to " +
                        std::to_string(steps.used - 1) +
                        " are never used by the engine, which reads " +
                        std::to_string(StrategyRecord::kEngineSlots) + " slots");
    }
    // This counts the main slots seen so far, so a reported action is attributed to the main step
    // before it, numbered from 1.
    std::size_t mainSteps = 0;
    for (std::size_t slot = 0; slot < read; ++slot) {
      const std::string at = "STR:ACTIONS[" + std::to_string(slot) + "]";
      if (steps.roles[slot] == SlotRole::kMain) ++mainSteps;
      if (steps.roles[slot] == SlotRole::kIgnored)
        Report(where, at + ": a reported action before the first main step is ignored");
      if (steps.roles[slot] == SlotRole::kReplacesSecond) {
        Report(where, at + ": a third reported action of step " + std::to_string(mainSteps) +
                          " replaces the second one");
      }
    }

    // A squad strategy's steps name strategies; any other strategy's steps name actions.
    const bool squad = r._TYPE == StrategyRecord::kSquad;
    for (std::size_t slot = 0; slot < read; ++slot) {
      // Ignored slots were reported above and get no further checks.
      if (steps.roles[slot] == SlotRole::kIgnored) continue;
      const StrategyActionEntry& entry = r.ACTIONS[slot];
      const std::string at = "STR:ACTIONS[" + std::to_string(slot) + "]";
      // A reported step with identifier 0 is the editor's dummy content.
      if (entry.Id() != 0 || !entry.IsReported()) {
        // A step that is not reported is looked up even with identifier 0, which is never in the
        // sets.
        const bool missing = squad ? Lacks(strategies_, TableKind::kStrategies, entry.Id())
                                   : Lacks(actions_, TableKind::kActions, entry.Id());
        if (missing) {
          Report(where, at + ": " + (squad ? "strategy " : "action ") + std::to_string(entry.Id()) +
                            " does not exist");
        }
      }
      // A nonzero TARGETASSIGNMENT may be any loaded goals record, goal or criterion, since goals_
      // holds both.
      if (entry.TARGETASSIGNMENT != 0 && Lacks(goals_, TableKind::kGoals, entry.TARGETASSIGNMENT)) {
        Report(where, at + ": target criterion (goal) " + std::to_string(entry.TARGETASSIGNMENT) +
                          " does not exist");
      }
      // With a criterion this byte is a restriction code, not a reference.
      if (entry.TARGETASSIGNMENT == 0 && entry.TAKETACFROM != 0 &&
          ReferencedStep(entry.TAKETACFROM, steps.main) == 0) {
        Report(where, at + ": STR:TAKETACFROM " + std::to_string(entry.TAKETACFROM) +
                          " refers to " + DescribeReference(entry.TAKETACFROM) +
                          MissingStepSuffix(steps.main.size()));
      }
      // 255 marks a conditional step, not a jump.
      const std::uint8_t jump = entry.CONDITIONALGOTO;
      if (jump == 0 || jump == 255) continue;
      const std::size_t target = ReferencedStep(jump, steps.main);
      // A reference to a missing step is an error; a reference to a content step of an existing
      // step is only a warning.
      if (target == 0) {
        Report(where, at + ": STR:CONDITIONALGOTO " + std::to_string(jump) + " jumps to " +
                          DescribeReference(jump) + MissingStepSuffix(steps.main.size()));
      } else if ((jump & 0x80) != 0) {
        // A content step is never executed on its own.
        Report(where,
               at + ": STR:CONDITIONALGOTO " + std::to_string(jump) + " jumps to " +
                   DescribeReference(jump) + ", a content step; the strategy goes on with step " +
                   std::to_string(target) + " itself",
               true);
      }
    }
  }

  const DefinitionSet& set_;
  std::set<std::uint16_t> goals_;
  std::set<std::uint16_t> actions_;
  std::set<std::uint16_t> strategies_;
  std::set<std::uint16_t> modules_;
  std::vector<DefinitionProblem> problems_;
  // The table and record of the current findings, set by Locate; record_ stays empty until the
  // first Locate.
  TableKind table_ = TableKind::kParams;
  std::optional<std::size_t> record_;
};

} // namespace

std::vector<DefinitionProblem> CheckTableFiles(const DefinitionSet& set) {
  std::vector<DefinitionProblem> problems;
  // Each unreadable table gives one finding, with the reason it could not be read.
  for (const UnreadableTable& table : set.unreadable)
    problems.push_back({table.kind, std::nullopt,
                        std::string(LayoutOf(table.kind).fileName) + kCannotBeRead + table.reason});
  ForEachTable(set, [&problems](const auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    // Tables not loaded, and those whose size is a whole number of records, give nothing.
    if (!table || table->TrailingBytes() == 0) return;
    problems.push_back({KindOf<Record>(), std::nullopt,
                        std::string(Record::kFileName) + ": the last " +
                            std::to_string(table->TrailingBytes()) +
                            " bytes do not make a whole record of " +
                            std::to_string(Record::kLength) + " bytes and are ignored"});
  });
  return problems;
}

std::vector<DefinitionProblem> CheckDefinitions(const DefinitionSet& set) {
  // Checker's findings, which already include CheckTableFiles' findings, come first, then the
  // duplicate identifiers.
  std::vector<DefinitionProblem> problems = Checker(set).Run();
  for (DefinitionProblem& duplicate : CheckDuplicateIds(set))
    problems.push_back(std::move(duplicate));
  return problems;
}

} // namespace kvn::tables
