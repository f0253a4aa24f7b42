/*
 * Builds goal, action, strategy and mind records for engine tests, writes a DefinitionSet's tables
 * as real table files into a fresh temporary directory, and loads them through the engine. Write
 * picks a new directory, writes each table whose flag is set, records the directory and points the
 * engine at it. Load then calls InitActionLib, which reads from that directory.
 * ReleaseDefinitions, run by DefinitionsTest::TearDown, frees the loaded lists, clears the
 * engine's directory and deletes every directory recorded since the last release.
 */
#include <gtest/gtest.h>

#include "support/definition_set.h"

#include <filesystem>
#include <random>

#include "dbformat/table_file.h"

namespace kvn::test {
namespace {

// The value UnboundGoal writes into each of the forty low and high bound fields of a goal record.
constexpr short kNoBound = 129;

// A function-local static that FreshDirectory appends to and ReleaseDefinitions empties, so
// created directories are tracked across Write calls until the next release.
std::vector<std::filesystem::path>& CreatedDirectories() {
  static std::vector<std::filesystem::path> directories;
  return directories;
}

std::string FreshDirectory() {
  // Seeded once per process; each call draws a new 64-bit number, so repeated Write calls in one
  // test get distinct directories such as kvn_defs_<number> under the temp path.
  static std::mt19937_64 generator{std::random_device{}()};
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kvn_defs_" + std::to_string(generator()));
  // Without an error_code argument, create_directories throws on failure instead of returning.
  std::filesystem::create_directories(dir);
  CreatedDirectories().push_back(dir);
  // The trailing slash lets callers append a table file name directly, as Write does.
  return dir.string() + "/";
}

} // namespace

db::GoalRecord UnboundGoal(unsigned char id, unsigned char importance) {
  db::GoalRecord r{};
  r.ITSELF = id;
  r.IMPORTANCE = importance;
  // Fields not in this list, apart from the three set here, keep the zero from value
  // initialisation.
  for (short* field : {&r.LWICKEDNESS,    &r.HWICKEDNESS,    &r.LANARCHY,        &r.HANARCHY,
                       &r.LATT2EVAL,      &r.HATT2EVAL,      &r.LATTBYEVAL,      &r.HATTBYEVAL,
                       &r.LATT2STROBJ,    &r.HATT2STROBJ,    &r.LATTBYSTROBJ,    &r.HATTBYSTROBJ,
                       &r.LATT2LASTINIT,  &r.HATT2LASTINIT,  &r.LATTBYLASTINIT,  &r.HATTBYLASTINIT,
                       &r.LATT2REFACTOBJ, &r.HATT2REFACTOBJ, &r.LATTBYREFACTOBJ, &r.HATTBYREFACTOBJ,
                       &r.LUSERDEFATT,    &r.HUSERDEFATT,    &r.LMEANNESS,       &r.HMEANNESS,
                       &r.LSEEMMEAN,      &r.HSEEMMEAN,      &r.LWEALTH,         &r.HWEALTH,
                       &r.LSEEMWEAL,      &r.HSEEMWEAL,      &r.LBEAUTY,         &r.HBEAUTY,
                       &r.LPERSONALITY,   &r.HPERSONALITY,   &r.LFOREIGNNESS,    &r.HFOREIGNNESS,
                       &r.LINTELLIGENCE,  &r.HINTELLIGENCE,  &r.LCOURAGE,        &r.HCOURAGE})
    *field = kNoBound;
  r.ISDEAD = 2;
  return r;
}

db::ActionRecord MakeAction(unsigned short id, const std::string& verb, signed char difficulty) {
  db::ActionRecord r{};
  r.ACTIONID = id;
  r.VERB = verb;
  // Difficulty is taken signed and stored by bit pattern, so -1 is stored as 255.
  r.DIFFICULTY = static_cast<unsigned char>(difficulty);
  // The attitude limits are opened to the full -100..100 span rather than left at zero.
  r.MINATTITUDE = -100;
  r.MAXATTITUDE = 100;
  return r;
}

db::StrategyRecord MakeStrategy(unsigned short id, const std::string& name, unsigned char goal,
                                unsigned char importance,
                                const std::vector<db::StrategyActionEntry>& steps) {
  db::StrategyRecord r{};
  r.STRATEGYID = id;
  r.STRNAME = name;
  r.GOALITSELF = goal;
  r.GOALIMPORTANCE = importance;
  r.MAXINTEL = 100;
  // Steps beyond the record's ACTIONS capacity are dropped without notice; slots past the given
  // steps stay zero.
  for (std::size_t i = 0; i < steps.size() && i < r.ACTIONS.size(); ++i) r.ACTIONS[i] = steps[i];
  return r;
}

db::StrategyActionEntry Step(unsigned short id, unsigned char tac, unsigned char takeFrom,
                             unsigned char failureGoto) {
  return db::StrategyActionEntry{id, tac, takeFrom, failureGoto};
}

db::StrategyActionEntry Reported(unsigned short id, unsigned char tac, unsigned char takeFrom,
                                 unsigned char failureGoto) {
  // The OR keeps the id in the low 15 bits, so id 5 is stored as 0x8005.
  return db::StrategyActionEntry{static_cast<unsigned short>(id | 0x8000), tac, takeFrom,
                                 failureGoto};
}

db::MindRecord MakeMind(unsigned short id, const std::string& description) {
  db::MindRecord r{};
  r.MINDID = id;
  r.DESCR = description;
  return r;
}

// Every call makes a new directory, even for the same set; a table whose flag is false is simply
// absent, so tests can drive a missing file.
std::string DefinitionSet::Write() const {
  std::string dir = FreshDirectory();
  if (writeParams) db::WriteTable(dir + db::ParamRecord::kFileName, params);
  if (writeGoals) db::WriteTable(dir + db::GoalRecord::kFileName, goals);
  if (writeActions) db::WriteTable(dir + db::ActionRecord::kFileName, actions);
  if (writeStrategies) db::WriteTable(dir + db::StrategyRecord::kFileName, strategies);
  if (writeMinds) db::WriteTable(dir + db::MindRecord::kFileName, minds);
  // The engine is pointed at the directory only after every file has been written.
  SetDefinitionsDirectory(dir.c_str());
  return dir;
}

int DefinitionSet::Load(ActionFn defaultAction) const {
  // The returned directory is dropped here; ReleaseDefinitions still removes it through the shared
  // list.
  Write();
  return InitActionLib(defaultAction);
}

void DefinitionsTest::TearDown() { ReleaseDefinitions(); }

void ReleaseDefinitions() {
  FreeLibLists();
  SetDefinitionsDirectory(nullptr);
  // Removal errors are ignored, so one directory that cannot be deleted neither stops the rest
  // from being removed nor fails TearDown.
  std::error_code ignored;
  for (const auto& dir : CreatedDirectories()) std::filesystem::remove_all(dir, ignored);
  // Cleared after the loop, so the next Write starts a fresh list and no path is removed twice.
  CreatedDirectories().clear();
}

} // namespace kvn::test
