// A host program that lives in another directory than libkvn.so. It writes a
// small definition set next to itself and checks that the engine reads it
// from there, and that module 0 is the engine library.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "dbformat/records.h"
#include "dbformat/table_file.h"
#include "kvn.h"

namespace {

// Found without the engine's help, to check what the engine finds.
std::string OwnDirectory() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string file(path, static_cast<std::size_t>(length));
  return file.substr(0, file.rfind('/') + 1);
}

int Fail(const char* what) {
  std::fprintf(stderr, "definitions location probe: %s\n", what);
  return 1;
}

} // namespace

int main() {
  using namespace kvn::db;
  std::string dir = OwnDirectory();
  ActionRecord action{};
  action.ACTIONID = 5;
  action.VERB = "Roll";
  action.FUNCTIONLABEL = "_Z6Randomii"; // an export of the engine library, module 0
  GoalRecord goal{};
  goal.ITSELF = 1;
  if (!WriteTable(dir + GoalRecord::kFileName, std::vector<GoalRecord>{goal}) ||
      !WriteTable(dir + ActionRecord::kFileName, std::vector<ActionRecord>{action}) ||
      !WriteTable(dir + StrategyRecord::kFileName, std::vector<StrategyRecord>{}))
    return Fail("cannot write the tables");

  if (dir != GetDefinitionsDirectory()) return Fail("the engine names another directory");
  if (InitActionLib(nullptr) != 1) return Fail("InitActionLib did not find the tables");
  _ActionDefNode* node = GetActionNode(5);
  if (!node) return Fail("action 5 was not loaded");
  if (reinterpret_cast<void*>(node->actionFn) != reinterpret_cast<void*>(&Random))
    return Fail("module 0 is not the engine library");
  FreeLibLists();
  std::puts("1 passed, 0 failed");
  return 0;
}
