// Saved references name beings and items by identifier; these lookups turn
// them back into addresses once the whole population exists again.
#include "personality/reference_lookup.h"

namespace kvn {

_Core* FindSavedBeing(unsigned short id, _Core** cores, unsigned short count) {
  constexpr unsigned short kNoBeing = 0;
  return id == kNoBeing ? nullptr : FindBSAddress(id, cores, count);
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
