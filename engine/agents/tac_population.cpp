/*
 * Keeps one engine-wide copy of the population and its item tables for target assignment.
 * SetDynamicTACAssumptionPopulation clears the error code and frees any earlier copy, then copies
 * the being pointers and, only when both item tables are given, each being's item-pointer array.
 * When an allocation fails it sets KVN_OUT_OF_MEMORY and keeps what was built so far.
 * FreeDynamicTACAssumptionPopulation can still release that partial copy and resets the struct to
 * empty.
 */
#include "agents/tac_population.h"

#include <algorithm>
#include <new>

#include "foundation/errors.h"

namespace kvn {

TacPopulation& TacAssumptionPopulation() {
  static TacPopulation population;
  return population;
}

namespace {

template <class T>
T* ZeroFilledCopy(const T* source, unsigned short count) {
  // The array is value-initialised before copying, so on failure the caller gets null and no
  // partial copy.
  T* copy = new (std::nothrow) T[count]();
  if (copy) std::copy(source, source + count, copy);
  return copy;
}

// A being's count is recorded only once its array exists, so a partly built
// population never claims items it does not hold.
bool CopyItems(TacPopulation& population, ItemScores*** items, unsigned short* itemCounts) {
  population.items = new (std::nothrow) ItemScores**[population.count]();
  if (!population.items) return false;
  population.itemCounts = new (std::nothrow) unsigned short[population.count]();
  if (!population.itemCounts) return false;
  for (unsigned short i = 0; i < population.count; ++i) {
    if (itemCounts[i] == 0 || !items[i]) continue;
    population.items[i] = ZeroFilledCopy(items[i], itemCounts[i]);
    if (!population.items[i]) return false;
    population.itemCounts[i] = itemCounts[i];
  }
  return true;
}

} // namespace
} // namespace kvn

void SetDynamicTACAssumptionPopulation(Agent** population, unsigned short count,
                                       ItemScores*** items, unsigned short* itemCounts) {
  kvn::SetLastKVErrorCode(KVN_OK);
  FreeDynamicTACAssumptionPopulation();
  // With no beings the freed, empty population stays in place, so Exists() reports false.
  if (!population || count == 0) return;
  kvn::TacPopulation& copy = kvn::TacAssumptionPopulation();
  copy.beings = kvn::ZeroFilledCopy(population, count);
  if (!copy.beings) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return;
  }
  copy.count = count;
  if (!items || !itemCounts) return;
  if (!kvn::CopyItems(copy, items, itemCounts)) kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
}

void FreeDynamicTACAssumptionPopulation() {
  kvn::TacPopulation& population = kvn::TacAssumptionPopulation();
  if (population.items) {
    for (unsigned short i = 0; i < population.count; ++i) delete[] population.items[i];
  }
  delete[] population.items;
  delete[] population.itemCounts;
  delete[] population.beings;
  // Resetting to the default struct nulls every table and zeroes count.
  population = kvn::TacPopulation{};
}
