// Loading the definition tables at InitActionLib and releasing them at
// FreeLibLists.
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "dbformat/records.h"
#include "dbformat/table_file.h"
#include "foundation/binding_problems.h"
#include "foundation/definition_builders.h"
#include "foundation/definition_lists.h"
#include "kvn.h"
#include "platform/modules.h"
#include "platform/program_directory.h"

namespace kvn {
namespace {

std::string& DefinitionsDirectoryOverride() {
  // Empty means no override is set, and the program directory is used.
  static std::string directory;
  return directory;
}

std::string DefinitionsDirectory() {
  const std::string& chosen = DefinitionsDirectoryOverride();
  return chosen.empty() ? platform::ProgramDirectory() : chosen;
}

// Whether every table's path in this directory stays within the system's
// limit on a path's length.
bool TablePathsFit(const std::string& directory) {
  const std::size_t longestName = std::max(
      {std::strlen(db::ParamRecord::kFileName), std::strlen(db::GoalRecord::kFileName),
       std::strlen(db::ActionRecord::kFileName), std::strlen(db::StrategyRecord::kFileName),
       std::strlen(db::MindRecord::kFileName)});
  // The strict comparison keeps one byte of PATH_MAX for the terminating null.
  return directory.size() + longestName < PATH_MAX;
}

template <class Record>
std::optional<std::vector<Record>> ReadDefinitionTable(const std::string& directory) {
  return db::ReadTable<Record>(directory + Record::kFileName);
}

// The parameter table's deleted flag is not examined: a group-1 record is a
// calling module whatever that byte holds.
bool LoadCallingModules(const std::vector<db::ParamRecord>& records) {
  // Counting first lets the array be allocated at its exact size; with no group-1 record, modules
  // stays null and the count 0.
  DefinitionLists& lists = Definitions();
  unsigned short count = 0;
  for (const db::ParamRecord& r : records)
    if (r.PARAMGROUP == db::ParamRecord::kCallingModuleGroup) ++count;
  if (count == 0) return true;
  // The empty braces zero each slot's identifier and module before it is filled.
  lists.modules = new (std::nothrow) CallingModule[count]{};
  if (!lists.modules) return false;
  for (const db::ParamRecord& r : records) {
    if (r.PARAMGROUP != db::ParamRecord::kCallingModuleGroup) continue;
    CallingModule& slot = lists.modules[lists.moduleCount++];
    slot.id = r.PARID;
    slot.module = platform::LoadModule(r.DESCR.c_str());
    // Names are pushed even when loading fails, so names and modules stay aligned by position.
    CallingModuleNames().push_back(r.DESCR);
    // A module that does not load keeps its slot with a null module and is noted as a binding
    // problem; only an allocation failure makes this return false.
    if (!slot.module)
      NoteBindingProblem(KVN_MODULE_NOT_LOADED, 0, slot.id, r.DESCR, "",
                         platform::LastModuleError());
  }
  return true;
}

unsigned short IdOf(const db::GoalRecord& r) { return r.ITSELF; }
unsigned short IdOf(const db::ActionRecord& r) { return r.ACTIONID; }
unsigned short IdOf(const db::MindRecord& r) { return r.MINDID; }

// Goals, actions and mind sets: each new entry goes to the front, so the
// last record of an identifier in the file is the one lookups find.
template <class Node, class Record, class Build>
bool PrependAll(Node*& head, const std::vector<Record>& records, Build build) {
  for (const Record& r : records) {
    if (IsSkippedRecord(IdOf(r), r.ISDELETED)) continue;
    Node* node = build(r);
    // Nodes already prepended stay in the list, so releasing the lists after a failure frees them
    // too.
    if (!node) return false;
    node->next = head;
    head = node;
  }
  return true;
}

bool LoadGoals(const std::vector<db::GoalRecord>& records) {
  return PrependAll(Definitions().goals, records, BuildGoalDef);
}

bool LoadActions(const std::vector<db::ActionRecord>& records) {
  DefinitionLists& lists = Definitions();
  if (!PrependAll(lists.actions, records, BuildActionDef)) return false;
  // The initiator is added after the records so it sits at the head, and a lookup of identifier 0
  // finds it ahead of any table entry with that identifier.
  _ActionDefNode* initiator = BuildInitiatorActionDef();
  if (!initiator) return false;
  initiator->next = lists.actions;
  lists.actions = initiator;
  return true;
}

bool LoadStrategies(const std::vector<db::StrategyRecord>& records) {
  std::vector<_StrategyDefNode*> built;
  built.reserve(records.size());
  bool complete = true;
  for (const db::StrategyRecord& r : records) {
    if (IsSkippedRecord(r.STRATEGYID, r.ISDELETED)) continue;
    _StrategyDefNode* strategy = BuildStrategyDef(r);
    if (!strategy) {
      complete = false;
      break;
    }
    built.push_back(strategy);
  }
  // What was built joins the list even after a failure, so that releasing
  // the lists frees it.
  LinkStrategiesSorted(built);
  return complete;
}

bool LoadMinds(const std::vector<db::MindRecord>& records) {
  return PrependAll(Definitions().minds, records, BuildMindDef);
}

// Releases everything loaded so far, so a failed load leaves the lists empty.
int FailOutOfMemory() {
  FreeLibLists();
  return 0;
}

} // namespace
} // namespace kvn

int SetDefinitionsDirectory(const char* directory) {
  std::string chosen = directory ? directory : "";
  // The slash lets table file names be appended directly: "data" becomes "data/".
  if (!chosen.empty() && chosen.back() != '/') chosen += '/';
  // A directory too long for the table paths is refused, and the earlier override stays.
  if (!kvn::TablePathsFit(chosen)) return 0;
  kvn::DefinitionsDirectoryOverride() = chosen;
  return 1;
}

const char* GetDefinitionsDirectory() {
  // The pointer stays valid until the next call, which overwrites the string.
  static std::string directory;
  directory = kvn::DefinitionsDirectory();
  return directory.c_str();
}

namespace kvn {
namespace {

int LoadTables(const std::string& directory) {
  // The parameter table is optional: if it cannot be read, loading goes on without calling
  // modules.
  if (auto params = ReadDefinitionTable<db::ParamRecord>(directory)) {
    if (!LoadCallingModules(*params)) return FailOutOfMemory();
  }
  auto goals = ReadDefinitionTable<db::GoalRecord>(directory);
  // A goal, action or strategy table that cannot be read ends the load with 0. What was already
  // loaded stays until InitActionLib or FreeLibLists releases it.
  if (!goals) return 0;
  if (!LoadGoals(*goals)) return FailOutOfMemory();

  auto actions = ReadDefinitionTable<db::ActionRecord>(directory);
  if (!actions) return 0;
  if (!LoadActions(*actions)) return FailOutOfMemory();

  auto strategies = ReadDefinitionTable<db::StrategyRecord>(directory);
  if (!strategies) return 0;
  if (!LoadStrategies(*strategies)) return FailOutOfMemory();

  auto minds = ReadDefinitionTable<db::MindRecord>(directory);
  if (!minds) return 1; // mind sets are optional
  if (!LoadMinds(*minds)) return FailOutOfMemory();
  return 1;
}

} // namespace
} // namespace kvn

int InitActionLib(ActionFn defaultAction) {
  using namespace kvn;
  // Loading over loaded lists would lose them: release them first.
  FreeDefinitions();
  std::string directory = DefinitionsDirectory();
  // An empty directory returns 0 before anything is loaded.
  if (directory.empty()) return 0;

  DefinitionLists& lists = Definitions();
  lists.engineModule = platform::EngineModule();
  lists.defaultAction = defaultAction;
  try {
    return LoadTables(directory);
  } catch (const std::bad_alloc&) {
    return FailOutOfMemory();
  }
}

void FreeLibLists() {
  // Besides the definitions, this releases the dynamic TAC assumption population and the history,
  // which InitActionLib's own release leaves in place.
  FreeDynamicTACAssumptionPopulation();
  ClearHistory();
  kvn::FreeDefinitions();
}
