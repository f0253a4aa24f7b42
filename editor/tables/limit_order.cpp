/*
 * Keeps a low/high pair in order after one end is edited.
 */
#include "editor/tables/limit_order.h"

namespace kvn::tables {

// Low 60, high 40: editing low lifts high to 60, while editing high zeroes it.
bool KeepLimitOrder(LimitPair& pair, LimitEnd changed) {
  if (pair.low <= pair.high) return false;
  if (changed == LimitEnd::kLow) {
    pair.high = pair.low;
    return false;
  }
  pair.high = 0;
  return true;
}

} // namespace kvn::tables
