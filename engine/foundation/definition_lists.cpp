/*
 * Owns the process-wide definition lists (calling modules and the goal, action, strategy and
 * mind-set lists) that loading fills and FreeDefinitions empties. Each lookup walks its singly
 * linked list from the head and returns the first entry with the identifier, so when identifiers
 * repeat, list order decides which one is found. LinkStrategiesSorted links strategies in
 * ascending difficulty sum and tracks the highest plan importance. FreeDefinitions unloads the
 * modules, frees every node with what it owns, and resets every field, so a later load starts from
 * empty lists.
 */
#include "foundation/definition_lists.h"

#include <algorithm>

#include "foundation/binding_problems.h"
#include "platform/modules.h"

namespace kvn {
namespace {

// Non-const storage because GetMindDesc hands it out as a plain char pointer when no mind set
// matches.
char customMindDescription[] = "custom";

template <class Node>
void FreeSimpleList(Node*& head) {
  while (head) {
    Node* next = head->next;
    delete head;
    head = next;
  }
}

} // namespace

DefinitionLists& Definitions() {
  static DefinitionLists lists;
  return lists;
}

std::vector<std::string>& CallingModuleNames() {
  static std::vector<std::string> names;
  return names;
}

void LinkStrategiesSorted(std::vector<_StrategyDefNode*>& strategies) {
  // A stable sort keeps file order among equal sums: sums 5, 2, 5 for A, B, C link as B, A, C.
  std::stable_sort(strategies.begin(), strategies.end(),
                   [](const _StrategyDefNode* a, const _StrategyDefNode* b) {
                     return a->difficultySum < b->difficultySum;
                   });
  DefinitionLists& lists = Definitions();
  // Each strategy is inserted before whatever the head held, then the link moves to its next
  // field, so the list keeps the sorted order and any strategies already linked end up after the
  // new ones.
  _StrategyDefNode** link = &lists.strategies;
  for (_StrategyDefNode* strategy : strategies) {
    strategy->next = *link;
    *link = strategy;
    link = &strategy->next;
    // An empty vector leaves the value unchanged, at its lowest signed char start unless
    // strategies were linked earlier.
    lists.highestPlanImportance =
        std::max(lists.highestPlanImportance, static_cast<signed char>(strategy->goal.importance));
  }
}

void FreeGoalDef(_GoalDefNode* goal) {
  if (!goal) return;
  // Both attitude trees are released before the node, since deleting the node alone would not free
  // them.
  DelAttitudeTree(&goal->low.attitudes);
  DelAttitudeTree(&goal->high.attitudes);
  delete goal;
}

void FreeStrategyDef(_StrategyDefNode* strategy) {
  if (!strategy) return;
  delete[] strategy->actionIds;
  delete[] strategy->tac;
  delete[] strategy->refTac;
  delete[] strategy->failureGoto;
  delete[] strategy->reported1Index;
  delete[] strategy->reported2Index;
  delete[] strategy->reported1Ids;
  delete[] strategy->reported1Tac;
  delete[] strategy->reported1RefTac;
  delete[] strategy->reported1FailureGoto;
  delete[] strategy->reported2Ids;
  delete[] strategy->reported2Tac;
  delete[] strategy->reported2RefTac;
  delete[] strategy->reported2FailureGoto;
  delete strategy;
}

void FreeDefinitions() {
  DefinitionLists& lists = Definitions();
  // Modules are unloaded first; with no modules the count is 0 and the loop does nothing.
  for (unsigned short i = 0; i < lists.moduleCount; ++i)
    platform::UnloadModule(lists.modules[i].module);
  while (lists.goals) {
    _GoalDefNode* next = lists.goals->next;
    FreeGoalDef(lists.goals);
    lists.goals = next;
  }
  // Actions and mind sets are freed node by node only, while goals and strategies go through their
  // own free functions for the trees and arrays they own.
  FreeSimpleList(lists.actions);
  while (lists.strategies) {
    _StrategyDefNode* next = lists.strategies->next;
    FreeStrategyDef(lists.strategies);
    lists.strategies = next;
  }
  FreeSimpleList(lists.minds);
  delete[] lists.modules;
  lists.modules = nullptr;
  lists.moduleCount = 0;
  CallingModuleNames().clear();
  ForgetBindingProblems();
  platform::UnloadModule(lists.engineModule);
  lists.engineModule = nullptr;
  lists.defaultAction = nullptr;
  // Resets to the default-constructed value, so the next load computes the maximum afresh.
  lists.highestPlanImportance = DefinitionLists{}.highestPlanImportance;
}

} // namespace kvn

using kvn::Definitions;

_GoalDefNode* GetGoalNode(unsigned short id) {
  for (_GoalDefNode* goal = Definitions().goals; goal; goal = goal->next)
    if (goal->id == id) return goal;
  return nullptr;
}

_ActionDefNode* GetActionNode(unsigned short id) {
  for (_ActionDefNode* action = Definitions().actions; action; action = action->next)
    if (action->id == id) return action;
  return nullptr;
}

_StrategyDefNode* GetStrategyNode(unsigned short id) {
  for (_StrategyDefNode* strategy = Definitions().strategies; strategy; strategy = strategy->next)
    if (strategy->id == id) return strategy;
  return nullptr;
}

_MindDefNode* GetMindNode(unsigned short id) {
  for (_MindDefNode* mind = Definitions().minds; mind; mind = mind->next)
    if (mind->id == id) return mind;
  return nullptr;
}

char* GetMindDesc(unsigned short id) {
  _MindDefNode* mind = GetMindNode(id);
  // An unknown identifier yields the shared "custom" text rather than null.
  return mind ? mind->description : kvn::customMindDescription;
}

// Returns the first mind set whose inclusive ranges hold both values. Bounds count as inside: with
// wickedness range 0..10, a wickedness of 10 matches. Mind sets are prepended at load, so among
// overlapping ranges the one later in the file wins.
_MindDefNode* GetMatchMindNode(signed char wickedness, signed char anarchy) {
  for (_MindDefNode* mind = Definitions().minds; mind; mind = mind->next) {
    if (mind->lowWickedness <= wickedness && wickedness <= mind->highWickedness &&
        mind->lowAnarchy <= anarchy && anarchy <= mind->highAnarchy)
      return mind;
  }
  return nullptr;
}

// Copies in list order and stops at capacity, so a capacity of 0 or less writes nothing; the
// return value is the number of pointers written.
int FillBufferWithMindPtrs(_MindDefNode** buffer, int capacity) {
  if (!buffer) return 0;
  int written = 0;
  for (_MindDefNode* mind = Definitions().minds; mind && written < capacity; mind = mind->next)
    buffer[written++] = mind;
  return written;
}

int FillBufferWithActionPtrs(_ActionDefNode** buffer, int capacity) {
  if (!buffer) return 0;
  int written = 0;
  for (_ActionDefNode* action = Definitions().actions; action && written < capacity;
       action = action->next)
    buffer[written++] = action;
  return written;
}

// Only the first action with the identifier gets the function; an unknown identifier changes
// nothing and returns null.
_ActionDefNode* LinkFnToAction(unsigned short id, ActionFn fn) {
  _ActionDefNode* action = GetActionNode(id);
  if (action) action->actionFn = fn;
  return action;
}
