/*
 * Holds the one engine-wide WorkingSlots, made on first use.
 */
#include "agents/working_slots.h"

namespace kvn {

WorkingSlots& Slots() {
  static WorkingSlots slots;
  return slots;
}

} // namespace kvn
