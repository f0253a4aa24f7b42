// The beings among which steps look for their targets, kept by the engine
// between scan passes. The engine owns these arrays, never the agents or items
// they point to: the host rebuilds the population whenever beings or items
// are destroyed.
#pragma once

#include "kvn.h"

namespace kvn {

struct TacPopulation {
  Agent** beings = nullptr;
  unsigned short count = 0;
  // One copied item array per being (null for a being without items) and the
  // matching counts; both tables are null when the population has no items.
  ItemScores*** items = nullptr;
  unsigned short* itemCounts = nullptr;

  bool Exists() const { return beings != nullptr; }
};

TacPopulation& TacAssumptionPopulation();

} // namespace kvn
