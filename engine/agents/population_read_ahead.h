// Loops over the whole population that look into every being's attitude
// tree: in a large population most trees lie outside the cache, and a being
// looked at waits for its tree's memory unless that was asked for earlier.
#pragma once

#include <algorithm>

#include "kvn.h"
#include "personality/attitude_index.h"

namespace kvn {

// Visits the beings of the population in order, in batches, each with what
// the visits read asked for first, all at once: each being's core and, in
// its tree, what AttitudeReadAhead reads ahead for `id` and `thenId` (nothing
// in the tree when `id` is 0). `visit(being, position)` returns false to stop
// there; the being may be null.
template <typename Visit>
void VisitReadingAhead(Agent** population, unsigned short count, unsigned short id,
                       unsigned short thenId, Visit visit) {
  AttitudeReadAhead readAhead;
  for (unsigned first = 0; first < count; first += AttitudeReadAhead::kBatch) {
    const unsigned end = std::min<unsigned>(count, first + AttitudeReadAhead::kBatch);
    for (unsigned i = first; i < end; ++i) {
      if (population[i] == nullptr) continue;
      const char* core = reinterpret_cast<const char*>(&population[i]->core);
      for (unsigned byte = 0; byte < sizeof(_Core); byte += 64) __builtin_prefetch(core + byte);
    }
    if (id != 0) {
      readAhead.Start();
      for (unsigned i = first; i < end; ++i)
        if (population[i]) readAhead.Add(population[i]->core.attitudes);
      readAhead.Run(id, thenId);
    }
    for (unsigned i = first; i < end; ++i)
      if (!visit(population[i], static_cast<unsigned short>(i))) return;
  }
}

} // namespace kvn
