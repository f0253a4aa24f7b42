// The loaded definitions: calling modules and the goal, action, strategy and
// mind-set lists. Filled by InitActionLib, emptied by FreeLibLists.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "kvn.h"

namespace kvn {

struct DefinitionLists {
  CallingModule* modules = nullptr;
  unsigned short moduleCount = 0;
  _GoalDefNode* goals = nullptr;
  _ActionDefNode* actions = nullptr;
  _StrategyDefNode* strategies = nullptr;
  _MindDefNode* minds = nullptr;
  ActionFn defaultAction = nullptr;
  void* engineModule = nullptr;
  // The highest importance of any strategy, as plans compare it: a mind whose
  // plan is worth at least this much takes up no other.
  signed char highestPlanImportance = std::numeric_limits<signed char>::min();
};

// Trivially destructible, so that the lists, which every scan reads, cost
// no guard to reach.
DefinitionLists& Definitions();

// The name each calling module is listed under, by its position in the
// lists' modules.
std::vector<std::string>& CallingModuleNames();

// Makes the strategies, given in file order, the strategy list, sorted by
// difficulty sum; equal sums keep their file order.
void LinkStrategiesSorted(std::vector<_StrategyDefNode*>& strategies);

void FreeGoalDef(_GoalDefNode* goal);
void FreeStrategyDef(_StrategyDefNode* strategy);

// Releases every list and unloads the calling modules; a second call does nothing.
void FreeDefinitions();

} // namespace kvn
