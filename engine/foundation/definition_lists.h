// The loaded definitions: calling modules and the goal, action, strategy and
// mind-set lists. Filled by InitActionLib, emptied by FreeLibLists.
#pragma once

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
};

DefinitionLists& Definitions();

// Puts a strategy after every entry whose difficulty sum is less than or equal
// to its own, so equal sums keep their file order.
void InsertStrategySorted(_StrategyDefNode* strategy);

void FreeGoalDef(_GoalDefNode* goal);
void FreeStrategyDef(_StrategyDefNode* strategy);

// Releases every list and unloads the calling modules; a second call does nothing.
void FreeDefinitions();

} // namespace kvn
