// Context that target assignment hands to the criteria tests while it aims a
// step: which core acts, whose plan is meant and which candidate matched last.
// One set serves the whole engine, since agents are driven one at a time.
#pragma once

#include "kvn.h"

namespace kvn {

struct WorkingSlots {
  // When set, this core stands in for the agent's own as the initiator of the
  // step being aimed.
  _Core* referenceCore = nullptr;
  // When set, the plan whose objective, item and steps are meant instead of
  // the agent's own: a candidate plan or a group plan being primed.
  Strategy* strategyOwner = nullptr;
  // Population index chosen by the last criteria search.
  unsigned short lastMatchIndex = 0;

  void Clear() { *this = WorkingSlots{}; }
};

WorkingSlots& Slots();

} // namespace kvn
