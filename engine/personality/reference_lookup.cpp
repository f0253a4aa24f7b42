/*
 * Turns saved references back into addresses, and addresses into places in the host's arrays.
 * PopulationTable keeps the last population's agents and cores, with an index from id to first
 * position. FindSavedBeing asks that index and falls back to the linear FindBSAddress when the
 * arrays differ or the index misses. PopulationPlaces maps a core or item to its place through a
 * PlaceTable keyed by address, rebuilt when the host's arrays change or a lookup misses, and
 * checks each hit against what the arrays hold now. Both tables are function-local statics shared
 * by every caller, with no locking.
 */
#include "personality/reference_lookup.h"

#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

namespace kvn {
namespace {

// The last population asked for: its agents, their cores, and, by id, the
// position of the first core of that id.
class PopulationTable {
public:
  _Core** Cores(Agent** population, unsigned short count) {
    // The population is compared by the contents of its pointer array, so the same array with one
    // agent swapped is rebuilt. The returned pointer goes stale at the next rebuild.
    if (!Same(population, count) && !Rebuild(population, count)) return nullptr;
    return cores_.data();
  }

  // Only a table this class made is searched by its index. A found core
  // still has to hold the id (the host may have renumbered it since); an id
  // the index does not know is looked for the long way.
  bool Find(unsigned short id, _Core** cores, unsigned short count, _Core*& found) const {
    // Only the exact pointer Cores returned, together with the same count, shows that the index
    // belongs to these cores.
    if (cores == nullptr || cores != cores_.data() || count != cores_.size()) return false;
    if (id >= positionById_.size() || positionById_[id] == kNoPosition) return false;
    _Core* core = cores_[positionById_[id]];
    if (core == nullptr || core->id != id) return false;
    found = core;
    return true;
  }

private:
  // Positions lie below count, so they are at most 65534 and 0xFFFF never names one.
  static constexpr unsigned short kNoPosition = 0xFFFF;

  bool Same(Agent** population, unsigned short count) const {
    return population != nullptr && count == agents_.size() && !agents_.empty() &&
           std::memcmp(population, agents_.data(), count * sizeof(Agent*)) == 0;
  }

  // Everything is cleared first, so a failed allocation leaves an empty table and Cores returns
  // null. Ids 3, 7, 3 at positions 0, 1, 2 index id 3 to position 0 and id 7 to position 1.
  bool Rebuild(Agent** population, unsigned short count) {
    agents_.clear();
    cores_.clear();
    positionById_.clear();
    try {
      for (unsigned short i = 0; i < count; ++i) {
        Agent* agent = population != nullptr ? population[i] : nullptr;
        _Core* core = agent != nullptr ? agent->GetCoreAddress() : nullptr;
        agents_.push_back(agent);
        cores_.push_back(core);
        if (core == nullptr) continue;
        if (core->id >= positionById_.size()) positionById_.resize(core->id + 1, kNoPosition);
        // Of equal ids the first in the population is found.
        if (positionById_[core->id] == kNoPosition) positionById_[core->id] = i;
      }
    } catch (const std::bad_alloc&) {
      agents_.clear();
      cores_.clear();
      positionById_.clear();
      return false;
    }
    return true;
  }

  std::vector<Agent*> agents_;
  std::vector<_Core*> cores_;
  std::vector<unsigned short> positionById_;
};

PopulationTable& Populations() {
  static PopulationTable table;
  return table;
}

// Where each being and item of the last population asked for is listed;
// the first place of one listed twice.
struct PlaceTable {
  Agent** population = nullptr;
  unsigned short count = 0;
  ItemScores*** items = nullptr;
  std::unordered_map<const _Core*, unsigned short> beings;
  std::unordered_map<const ItemScores*, ItemPlace> itemPlaces;

  // Only the array pointers are compared, not their contents, which is why every hit is checked
  // with Holds.
  bool IsFor(Agent** p, unsigned short c, ItemScores*** i) const {
    return population == p && count == c && items == i;
  }
};

PlaceTable& Places() {
  static PlaceTable table;
  return table;
}

} // namespace

unsigned short PopulationPlaces::PlaceOf(const _Core* core) {
  if (core == nullptr || population_ == nullptr || count_ == 0) return kNoPlace;
  // Runs at most twice per object: a miss rebuilds the shared table once, and after that a miss is
  // final. Another object with other arrays may rebuild the table in between, which then makes
  // IsFor fail.
  for (;;) {
    const PlaceTable& table = Places();
    if (table.IsFor(population_, count_, items_)) {
      const auto found = table.beings.find(core);
      if (found != table.beings.end() && Holds(found->second, core)) return found->second;
    }
    if (rebuilt_) return kNoPlace;
    Rebuild();
  }
}

ItemPlace PopulationPlaces::PlaceOf(const ItemScores* item) {
  if (item == nullptr || items_ == nullptr || count_ == 0) return {};
  for (;;) {
    const PlaceTable& table = Places();
    if (table.IsFor(population_, count_, items_)) {
      const auto found = table.itemPlaces.find(item);
      if (found != table.itemPlaces.end() && Holds(found->second, item)) return found->second;
    }
    if (rebuilt_) return {};
    Rebuild();
  }
}

Agent* PopulationPlaces::AgentAt(unsigned short place) const {
  return population_ != nullptr && place < count_ ? population_[place] : nullptr;
}

_Core* PopulationPlaces::CoreAt(unsigned short place) const {
  Agent* agent = AgentAt(place);
  return agent != nullptr ? agent->GetCoreAddress() : nullptr;
}

ItemScores* PopulationPlaces::ItemAt(ItemPlace place) const {
  // kNoPlace, 65535, is never below a 16-bit count, so it always fails this check.
  if (items_ == nullptr || itemCounts_ == nullptr || place.being >= count_) return nullptr;
  ItemScores** owned = items_[place.being];
  if (owned == nullptr || place.position >= itemCounts_[place.being]) return nullptr;
  return owned[place.position];
}

bool PopulationPlaces::Holds(unsigned short place, const _Core* core) const {
  return CoreAt(place) == core;
}

bool PopulationPlaces::Holds(ItemPlace place, const ItemScores* item) const {
  return ItemAt(place) == item;
}

void PopulationPlaces::Rebuild() {
  rebuilt_ = true;
  PlaceTable& table = Places();
  // The table is replaced before it is filled. Emplace keeps the first place of a core or item
  // listed twice.
  table = PlaceTable{population_, count_, items_, {}, {}};
  try {
    for (unsigned short being = 0; being < count_; ++being) {
      if (_Core* core = CoreAt(being)) table.beings.emplace(core, being);
      if (items_ == nullptr || itemCounts_ == nullptr || items_[being] == nullptr) continue;
      for (unsigned short position = 0; position < itemCounts_[being]; ++position)
        if (items_[being][position] != nullptr)
          table.itemPlaces.emplace(items_[being][position], ItemPlace{being, position});
    }
  } catch (const std::bad_alloc&) {
    // Without a table nothing is found: what is not found is saved as none.
    table = PlaceTable{};
  }
}

// The index is tried first. A core array the index did not build, an unknown id or a renumbered
// core all fall back to the walk.
_Core* FindSavedBeing(unsigned short id, _Core** cores, unsigned short count) {
  constexpr unsigned short kNoBeing = 0;
  if (id == kNoBeing) return nullptr;
  _Core* found = nullptr;
  if (Populations().Find(id, cores, count, found)) return found;
  return FindBSAddress(id, cores, count);
}

_Core** PopulationCores(Agent** population, unsigned short count) {
  return Populations().Cores(population, count);
}

} // namespace kvn

// The first core in array order with the id wins; null entries are skipped.
_Core* FindBSAddress(unsigned short id, _Core** cores, unsigned short count) {
  if (cores == nullptr) return nullptr;
  for (unsigned short i = 0; i < count; ++i) {
    if (cores[i] != nullptr && cores[i]->id == id) return cores[i];
  }
  return nullptr;
}

ItemScores* FindItemAddress(unsigned short itemId, unsigned short ownerId,
                            unsigned short arrayCount, ItemScores*** arrays,
                            unsigned short* counts) {
  // Item id 0 is how a saved reference says "no item".
  if (arrays == nullptr || counts == nullptr || arrayCount == 0 || itemId == 0) return nullptr;
  // An item matches only when both its id and its owner's id agree. Arrays are searched in order,
  // and the first match wins.
  for (unsigned short a = 0; a < arrayCount; ++a) {
    ItemScores** items = arrays[a];
    if (items == nullptr) continue;
    for (unsigned short i = 0; i < counts[a]; ++i) {
      if (items[i] != nullptr && items[i]->id == itemId && items[i]->ownerId == ownerId) {
        return items[i];
      }
    }
  }
  return nullptr;
}
