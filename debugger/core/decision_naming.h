// Names for what a decision concerns, as the debugger's world and the loaded
// definitions name them.
#pragma once

#include "trace/decision_record.h"

namespace kvtest {

// Fills the record's names from its event: beings (characters and gangs),
// goals, strategies, actions, items, and what its value identifies.
void NameDecision(kvn::trace::DecisionRecord& record);

} // namespace kvtest
