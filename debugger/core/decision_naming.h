// Names for what a decision concerns, as the debugger's world and the loaded
// definitions name them.
#pragma once

#include <map>
#include <string>

#include "trace/decision_record.h"

namespace kvtest {

// The names of gangs that the world does not list yet: a gang is named when
// its founding has been carried out, after the engine told of it.
using GangNames = std::map<unsigned short, std::string>;

// Fills the record's names from its event: beings (characters and gangs),
// goals, strategies, actions, items, and what its value identifies.
void NameDecision(kvn::trace::DecisionRecord& record, const GangNames& foundedGangs);

} // namespace kvtest
