// Random reseeds a linear congruential generator from the calendar clock on
// every call, so all calls within one second with the same bounds agree.
#include <ctime>

#include "kvn.h"

namespace {

constexpr unsigned kMultiplier = 22695477u;
constexpr unsigned kIncrement = 1u;

struct RandomClock {
  bool fixed = false;
  long long seconds = 0;
};

RandomClock& Clock() {
  static RandomClock clock;
  return clock;
}

unsigned CurrentSeed() {
  const RandomClock& clock = Clock();
  long long seconds = clock.fixed ? clock.seconds : static_cast<long long>(std::time(nullptr));
  return static_cast<unsigned>(seconds);
}

} // namespace

int Random(int low, int high) {
  unsigned state = CurrentSeed() * kMultiplier + kIncrement;
  int value = static_cast<int>((state >> 16) & 0x7FFFu);
  long long range = static_cast<long long>(high) - low + 1;
  if (range <= 0) return low; // reversed bounds: no range to draw from
  return static_cast<int>(low + value % range);
}

void SetRandomClock(long long seconds) {
  Clock().fixed = true;
  Clock().seconds = seconds;
}

void ResetRandomClock() { Clock().fixed = false; }
