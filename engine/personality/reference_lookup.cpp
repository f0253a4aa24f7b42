#include "personality/reference_lookup.h"

#include <cstring>
#include <new>
#include <vector>

namespace kvn {
namespace {

// The last population asked for: its agents, their cores, and, by id, the
// position of the first core of that id.
class PopulationTable {
public:
  _Core** Cores(Agent** population, unsigned short count) {
    if (!Same(population, count) && !Rebuild(population, count)) return nullptr;
    return cores_.data();
  }

  // Only a table this class made is searched by its index. A found core
  // still has to hold the id (the host may have renumbered it since); an id
  // the index does not know is looked for the long way.
  bool Find(unsigned short id, _Core** cores, unsigned short count, _Core*& found) const {
    if (cores == nullptr || cores != cores_.data() || count != cores_.size()) return false;
    if (id >= positionById_.size() || positionById_[id] == kNoPosition) return false;
    _Core* core = cores_[positionById_[id]];
    if (core == nullptr || core->id != id) return false;
    found = core;
    return true;
  }

private:
  static constexpr unsigned short kNoPosition = 0xFFFF;

  bool Same(Agent** population, unsigned short count) const {
    return population != nullptr && count == agents_.size() && !agents_.empty() &&
           std::memcmp(population, agents_.data(), count * sizeof(Agent*)) == 0;
  }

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

} // namespace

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
