// The words by which attitudes are named: the engine's thoughts use them, and
// hosts that show attitudes (the debugger's views) use the same ones. Kept
// header-only and free of engine state so that a host can include it alone.
#pragma once

namespace kvn {

inline const char* AttitudeWord(signed char attitude) {
  if (attitude < -80) return "hostile";
  if (attitude <= -51) return "angry";
  if (attitude <= -31) return "unfriendly";
  if (attitude <= 29) return "indifferent";
  if (attitude <= 69) return "friendly";
  if (attitude <= 100) return "loving";
  return "***";
}

} // namespace kvn
