// A mind set's wickedness and anarchy ranges are kept in order while they are
// edited: raising the low end lifts the high end with it, while a high end
// set below the low end is refused.
#pragma once

namespace kvn::tables {

struct LimitPair {
  int low = 0;
  int high = 0;
};

enum class LimitEnd { kLow, kHigh };

// Applies the rule to the pair as it is after `changed` was edited. Returns
// true when the edit was refused: the high end is then 0, and the user is to
// be told (a beep) and taken back to the high end.
bool KeepLimitOrder(LimitPair& pair, LimitEnd changed);

} // namespace kvn::tables
