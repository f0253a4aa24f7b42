// Turns decoded table records into definition entries. Each builder returns
// null when the entry cannot be allocated.
#pragma once

#include "dbformat/records.h"
#include "kvn.h"

namespace kvn {

bool IsSkippedRecord(unsigned short id, unsigned char deletedFlag);

_GoalDefNode* BuildGoalDef(const db::GoalRecord& record);

// Resolves the action's function in its calling module (the engine itself for
// module 0 or an unknown module), falling back to the default action function.
_ActionDefNode* BuildActionDef(const db::ActionRecord& record);

// The built-in "<initiator>" entry, identifier 0.
_ActionDefNode* BuildInitiatorActionDef();

_StrategyDefNode* BuildStrategyDef(const db::StrategyRecord& record);

_MindDefNode* BuildMindDef(const db::MindRecord& record);

} // namespace kvn
