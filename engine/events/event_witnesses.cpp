#include "events/event_witnesses.h"

#include <algorithm>
#include <limits>
#include <new>

#include "foundation/errors.h"

namespace kvn {

void ForgetWitnesses(EventEntry& entry) {
  delete[] entry.witnesses;
  entry.witnesses = nullptr;
  entry.witnessCount = 0;
}

} // namespace kvn

void AddWitnessToEvent(EventEntry* entry, unsigned short witness) {
  if (entry == nullptr) return;
  kvn::SetLastKVErrorCode(KVN_OK);
  // The count is 16 bits wide: a full list cannot take one more id.
  if (entry->witnessCount == std::numeric_limits<unsigned short>::max()) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return;
  }
  auto* grown = new (std::nothrow) unsigned short[entry->witnessCount + 1];
  if (grown == nullptr) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return;
  }
  std::copy_n(entry->witnesses, entry->witnessCount, grown);
  grown[entry->witnessCount] = witness;
  delete[] entry->witnesses;
  entry->witnesses = grown;
  ++entry->witnessCount;
}

void RemoveWitnessFromEvent(EventEntry* entry, unsigned short witness) {
  if (entry == nullptr || entry->witnesses == nullptr) return;
  unsigned short* end = entry->witnesses + entry->witnessCount;
  unsigned short* found = std::find(entry->witnesses, end, witness);
  if (found == end) return;
  // Shortened in place: the array may stay longer than the count, which only
  // ever bounds what is read.
  std::copy(found + 1, end, found);
  if (--entry->witnessCount == 0) kvn::ForgetWitnesses(*entry);
}

int IsEventWitness(EventEntry* entry, unsigned short witness) {
  if (entry == nullptr || entry->witnesses == nullptr) return 0;
  unsigned short* end = entry->witnesses + entry->witnessCount;
  return std::find(entry->witnesses, end, witness) != end ? 1 : 0;
}
