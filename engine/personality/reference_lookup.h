// Turning saved references back into addresses.
#pragma once

#include "kvn.h"

namespace kvn {

// The core of the being a saved reference names, or null. A saved id of 0
// says there was no being, even when a being of the population holds id 0
// (one whose saved block was cut short comes back cleared).
_Core* FindSavedBeing(unsigned short id, _Core** cores, unsigned short count);

// The cores of the `count` agents of `population` (null for a missing one),
// valid until the next call. A host restores its population agent by agent,
// each time with the same population: the table is kept for as long as the
// population stays the same, and FindSavedBeing finds an id in it by its
// index instead of a walk. Null when memory ran out.
_Core** PopulationCores(Agent** population, unsigned short count);

// The population a host passes, as the full-state forms refer to it: a being
// by its place in the population, an item by its owner's place and its
// position in that owner's array. Ids name a being only while every being
// holds a different one, and items are renumbered as they change hands;
// places name exactly what the host lists.
inline constexpr unsigned short kNoPlace = 0xFFFF;

struct ItemPlace {
  unsigned short being = kNoPlace;
  unsigned short position = 0;
};

class PopulationPlaces {
public:
  PopulationPlaces(Agent** population, unsigned short count, ItemScores*** items,
                   unsigned short* itemCounts)
      : population_(population), count_(count), items_(items), itemCounts_(itemCounts) {}

  // Where the being or item is listed; kNoPlace when it is not. Places are
  // looked up in a table kept from call to call while the host passes the
  // same arrays, and checked against what the arrays hold now.
  unsigned short PlaceOf(const _Core* core);
  ItemPlace PlaceOf(const ItemScores* item);

  // What a place names now; null for kNoPlace, a place past the population
  // or an empty entry.
  Agent* AgentAt(unsigned short place) const;
  _Core* CoreAt(unsigned short place) const;
  ItemScores* ItemAt(ItemPlace place) const;

private:
  bool Holds(unsigned short place, const _Core* core) const;
  bool Holds(ItemPlace place, const ItemScores* item) const;
  void Rebuild();

  Agent** population_;
  unsigned short count_;
  ItemScores*** items_;
  unsigned short* itemCounts_;
  // A walk of one form rebuilds the table at most once: what it then does
  // not find is not there.
  bool rebuilt_ = false;
};

} // namespace kvn
