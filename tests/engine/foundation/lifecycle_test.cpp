/*
 * Checks how the engine loads its definition tables and binds actions to functions. Each test
 * writes a DefinitionSet into table files and loads it with DefaultAction as the fallback
 * function. Parameter records of group 1 list calling modules by path, and an action's
 * FUNCTIONMODULE and FUNCTIONLABEL pick a module and an exported name within it. An action that
 * cannot be bound keeps the fallback and leaves a binding problem, readable by index and sent to a
 * decision observer, until FreeLibLists empties lists and problems alike. A separate test checks
 * which definitions directories are accepted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/definition_lists.h"
#include "kvn.h"
#include "support/definition_set.h"

// Exported by the test program itself, which the parameter table can name as
// a calling module.
extern "C" __attribute__((visibility("default"))) int TestProgramAction(void*) { return 17; }

namespace kvn::test {
namespace {

using Lifecycle = DefinitionsTest;

// Returns 99 so a call can tell the fallback apart from the 42 of the module's ModuleAction and
// the 17 of the test program's TestProgramAction.
int DefaultAction(void*) { return 99; }

// A group-1 parameter record with the module path in DESCR; its PARID is the number an action
// gives in FUNCTIONMODULE, as action 10 naming module 3 shows below.
db::ParamRecord CallingModuleRecord(unsigned short id, const std::string& path) {
  db::ParamRecord r{};
  r.PARAMGROUP = 1;
  r.PARID = id;
  r.DESCR = path;
  return r;
}

db::ActionRecord Bound(unsigned short id, unsigned char module, const std::string& label) {
  db::ActionRecord r = MakeAction(id, "Bound");
  r.FUNCTIONMODULE = module;
  r.FUNCTIONLABEL = label;
  return r;
}

// Writes all five tables: one goal, one strategy whose single step is action 5, and one mind.
// Action 5 has no function label, so loading this set alone yields one KVN_LABEL_MISSING problem.
DefinitionSet MinimalSet() {
  DefinitionSet set;
  set.goals = {UnboundGoal(1, 1)};
  set.actions = {MakeAction(5, "Act")};
  set.strategies = {MakeStrategy(1, "Plan", 1, 1, {Step(5)})};
  set.minds = {MakeMind(1, "Mind")};
  return set;
}

// Load returns 0 without the goals, actions or strategies table, and still returns 1 without the
// parameter or minds table.
TEST_F(Lifecycle, WhichMissingTableIsFatal) {
  struct Case {
    const char* missing;
    bool DefinitionSet::*write;
    int result;
  } cases[] = {
      {"kvparam.db", &DefinitionSet::writeParams, 1},
      {"kvgoals.db", &DefinitionSet::writeGoals, 0},
      {"kvact.db", &DefinitionSet::writeActions, 0},
      {"kvstr.db", &DefinitionSet::writeStrategies, 0},
      {"kvminds.db", &DefinitionSet::writeMinds, 1},
  };
  for (const Case& c : cases) {
    DefinitionSet set = MinimalSet();
    // The pointer to member switches off writing exactly one table, so each case differs from the
    // full set by that file alone.
    set.*c.write = false;
    EXPECT_EQ(set.Load(DefaultAction), c.result) << "without " << c.missing;
    // Frees what this case loaded so the next case starts from empty lists.
    FreeLibLists();
  }
}

TEST_F(Lifecycle, MissingMindsStillLoadsEverythingElse) {
  DefinitionSet set = MinimalSet();
  set.writeMinds = false;
  ASSERT_EQ(set.Load(DefaultAction), 1);
  EXPECT_NE(GetStrategyNode(1), nullptr);
  EXPECT_EQ(GetMindNode(1), nullptr);
}

TEST_F(Lifecycle, EmptyAndTruncatedTablesLoadOnlyWholeRecords) {
  DefinitionSet set = MinimalSet();
  set.actions.clear();
  std::string dir = set.Write();
  // A trailing partial record is ignored.
  FILE* f = std::fopen((dir + "kvact.db").c_str(), "ab");
  ASSERT_NE(f, nullptr);
  // Forty bytes follow the last whole record; with the test's actions cleared, loading must leave
  // only the engine's own entry.
  unsigned char partial[40] = {7, 0};
  std::fwrite(partial, 1, sizeof partial, f);
  std::fclose(f);
  ASSERT_EQ(InitActionLib(DefaultAction), 1);
  _ActionDefNode* nodes[4];
  // There is room for four pointers, yet the count is one: the partial record produced no node.
  EXPECT_EQ(FillBufferWithActionPtrs(nodes, 4), 1); // just "<initiator>"
}

TEST_F(Lifecycle, FunctionsResolveInCallingModulesOrFallBackToTheDefault) {
  DefinitionSet set = MinimalSet();
  set.params = {CallingModuleRecord(3, KVN_TEST_MODULE_PATH),
                CallingModuleRecord(4, "kvn_engine_tests"),
                CallingModuleRecord(5, "/nonexistent/module.so"),
                CallingModuleRecord(6, "kvn_engine_tests.exe")};
  db::ParamRecord otherGroup = CallingModuleRecord(7, KVN_TEST_MODULE_PATH);
  otherGroup.PARAMGROUP = 2;
  db::ParamRecord deletedButUsed = CallingModuleRecord(8, KVN_TEST_MODULE_PATH);
  deletedButUsed.ISDELETED = 1;
  set.params.push_back(otherGroup);
  set.params.push_back(deletedButUsed);
  set.actions = {Bound(10, 3, "ModuleAction"),      Bound(11, 4, "TestProgramAction"),
                 Bound(12, 3, "NoSuchExport"),      Bound(13, 5, "ModuleAction"),
                 Bound(14, 6, "TestProgramAction"), Bound(15, 7, "ModuleAction"),
                 Bound(16, 8, "ModuleAction"),      Bound(17, 0, "TestProgramAction")};
  ASSERT_EQ(set.Load(DefaultAction), 1);

  // Five group-1 records (ids 3, 4, 5, 6 and the deleted 8) give five slots, and the group-2
  // record adds none. The third slot, for "/nonexistent/module.so", stays in the list with a null
  // handle.
  ASSERT_EQ(Definitions().moduleCount, 5); // group-1 records only, failed slot included
  EXPECT_EQ(Definitions().modules[2].module, nullptr);

  struct Case {
    unsigned short action;
    int result;
  } cases[] = {
      {10, 42}, // a real shared library
      {11, 17}, // the host program, referenced by its file name
      {12, 99}, // label not found: default function
      {13, 99}, // the module failed to load: engine module, label not there
      {14, 17}, // ".exe" suffix ignored
      {15, 99}, // group 2 is not a calling module
      {16, 42}, // the parameter table's deleted flag is not examined
      {17, 17}, // module 0 is the module holding the engine: here the test program
  };
  // Every listed action, bound or not, must end up with a callable function.
  for (const Case& c : cases) {
    _ActionDefNode* node = GetActionNode(c.action);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionFn, nullptr);
    EXPECT_EQ(node->actionFn(nullptr), c.result) << "action " << c.action;
  }
}

// set.actions replaces MinimalSet's unlabelled action 5, so no KVN_LABEL_MISSING appears; action
// 10 binds and leaves no problem either.
TEST_F(Lifecycle, BindingProblemsNameEveryActionLeftToTheDefault) {
  DefinitionSet set = MinimalSet();
  set.params = {CallingModuleRecord(3, KVN_TEST_MODULE_PATH),
                CallingModuleRecord(5, "/nonexistent/module.so")};
  set.actions = {Bound(10, 3, "ModuleAction"), Bound(12, 3, "NoSuchExport"),
                 Bound(13, 5, "ModuleAction"), Bound(15, 7, "ModuleAction")};
  std::vector<KvnDecisionEvent> events;
  SetDecisionObserver(
      [](const KvnDecisionEvent* event, void* seen) {
        static_cast<std::vector<KvnDecisionEvent>*>(seen)->push_back(*event);
      },
      &events);
  ASSERT_EQ(set.Load(DefaultAction), 1);
  // Removed right after loading, since the observer holds a pointer to the local vector events.
  SetDecisionObserver(nullptr, nullptr);

  // The first problem comes from loading module 5 itself, with action 0 and an empty label; the
  // next three follow the order of the failing actions 12, 13 and 15.
  struct Expected {
    int kind;
    unsigned short action;
    unsigned short module;
    const char* moduleName;
    const char* label;
  } expected[] = {
      {KVN_MODULE_NOT_LOADED, 0, 5, "/nonexistent/module.so", ""},
      {KVN_LABEL_NOT_EXPORTED, 12, 3, KVN_TEST_MODULE_PATH, "NoSuchExport"},
      {KVN_MODULE_NOT_LOADED, 13, 5, "/nonexistent/module.so", "ModuleAction"},
      {KVN_MODULE_NOT_LISTED, 15, 7, "", "ModuleAction"},
  };
  ASSERT_EQ(GetBindingProblemCount(), std::size(expected));
  ASSERT_EQ(events.size(), std::size(expected));
  // Each event mirrors the problem at the same index: reason carries the problem kind and value
  // carries the module number.
  for (unsigned short i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    const KvnBindingProblem* problem = GetBindingProblem(i);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->kind, e.kind) << "problem " << i;
    EXPECT_EQ(problem->actionId, e.action) << "problem " << i;
    EXPECT_EQ(problem->moduleId, e.module) << "problem " << i;
    EXPECT_STREQ(problem->module, e.moduleName) << "problem " << i;
    EXPECT_STREQ(problem->label, e.label) << "problem " << i;
    EXPECT_STRNE(problem->reason, "") << "problem " << i;
    EXPECT_EQ(events[i].kind, KVN_DECISION_BINDING_PROBLEM);
    EXPECT_EQ(events[i].reason, e.kind);
    EXPECT_EQ(events[i].action, e.action);
    EXPECT_EQ(events[i].value, e.module);
  }
  EXPECT_NE(std::string(GetBindingProblem(0)->reason).find("/nonexistent/module.so"),
            std::string::npos)
      << "the system's own words: " << GetBindingProblem(0)->reason;
  EXPECT_EQ(GetBindingProblem(std::size(expected)), nullptr);

  FreeLibLists();
  EXPECT_EQ(GetBindingProblemCount(), 0);
}

TEST_F(Lifecycle, AnActionWithoutALabelIsABindingProblemToo) {
  ASSERT_EQ(MinimalSet().Load(DefaultAction), 1);
  ASSERT_EQ(GetBindingProblemCount(), 1);
  EXPECT_EQ(GetBindingProblem(0)->kind, KVN_LABEL_MISSING);
  EXPECT_EQ(GetBindingProblem(0)->actionId, 5);
  EXPECT_EQ(GetBindingProblem(0)->moduleId, 0);
}

// A module's own exports are its action functions, not whatever the dynamic
// loader finds in the libraries it depends on: such a label is not found.
TEST_F(Lifecycle, LabelsOfFunctionsFromOtherLibrariesAreNotFound) {
  DefinitionSet set = MinimalSet();
  set.params = {CallingModuleRecord(3, KVN_TEST_MODULE_PATH),
                CallingModuleRecord(4, "kvn_engine_tests")};
  // Labels for actions 20 to 23 name functions of the C and C++ runtime libraries, sought through
  // module 3, the host program by file name, and module 0.
  set.actions = {Bound(20, 3, "abort"), Bound(21, 4, "abort"), Bound(22, 0, "getpid"),
                 Bound(23, 3, "_ZSt9terminatev"), Bound(24, 3, "ModuleAction")};
  ASSERT_EQ(set.Load(DefaultAction), 1);
  for (unsigned short id : {20, 21, 22, 23})
    EXPECT_EQ(GetActionNode(id)->actionFn, &DefaultAction) << "action " << id;
  // Action 24 shows module 3 itself loaded, so the refusals above concern the labels only.
  EXPECT_EQ(GetActionNode(24)->actionFn(nullptr), 42);
}

TEST_F(Lifecycle, FreeLibListsTwiceOrBeforeLoadingLeavesEverythingEmpty) {
  FreeLibLists();
  ASSERT_EQ(MinimalSet().Load(DefaultAction), 1);
  FreeLibLists();
  FreeLibLists();
  const DefinitionLists& lists = Definitions();
  EXPECT_EQ(lists.goals, nullptr);
  EXPECT_EQ(lists.actions, nullptr);
  EXPECT_EQ(lists.strategies, nullptr);
  EXPECT_EQ(lists.minds, nullptr);
  EXPECT_EQ(lists.modules, nullptr);
  EXPECT_EQ(lists.moduleCount, 0);
}

TEST_F(Lifecycle, LoadingAgainReplacesTheLists) {
  ASSERT_EQ(MinimalSet().Load(DefaultAction), 1);
  DefinitionSet second = MinimalSet();
  second.actions = {MakeAction(6, "Other")};
  ASSERT_EQ(second.Load(DefaultAction), 1);
  // Action 5 from the first load is gone: loading again replaces the lists instead of merging into
  // them.
  EXPECT_EQ(GetActionNode(5), nullptr);
  EXPECT_NE(GetActionNode(6), nullptr);
}

} // namespace
} // namespace kvn::test

namespace kvn::test {
namespace {

TEST(DefinitionsDirectory, IsChosenOnlyWhenEveryTablePathFits) {
  const std::string programDirectory = GetDefinitionsDirectory();
  ASSERT_FALSE(programDirectory.empty());
  EXPECT_EQ(programDirectory.back(), '/');

  EXPECT_EQ(SetDefinitionsDirectory("/games/tables"), 1);
  EXPECT_STREQ(GetDefinitionsDirectory(), "/games/tables/");
  // kvminds.db and kvparam.db are the longest names: 10 characters.
  const std::string longest(PATH_MAX - 1 - 10 - 1, 'd');
  // If PATH_MAX is 4096, longest has 4084 characters. With the separator and a 10-character table
  // name that makes 4095, leaving room for the terminator, so one more character is refused.
  EXPECT_EQ(SetDefinitionsDirectory(longest.c_str()), 1);
  EXPECT_EQ(GetDefinitionsDirectory(), longest + "/");
  EXPECT_EQ(SetDefinitionsDirectory((longest + "d").c_str()), 0);
  EXPECT_EQ(GetDefinitionsDirectory(), longest + "/"); // the refused one changes nothing

  EXPECT_EQ(SetDefinitionsDirectory(""), 1);
  EXPECT_EQ(GetDefinitionsDirectory(), programDirectory);
  // Moved away first so the reset by nullptr below has something to undo; this path already ends
  // in a separator.
  SetDefinitionsDirectory("/elsewhere/");
  EXPECT_EQ(SetDefinitionsDirectory(nullptr), 1);
  EXPECT_EQ(GetDefinitionsDirectory(), programDirectory);
}

} // namespace
} // namespace kvn::test
