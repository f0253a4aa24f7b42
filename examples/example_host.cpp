// A minimal host of the engine: shows the error reporting and the shared
// random numbers that every later example builds on.
#include <cstdio>

#include "kvn.h"

int main() {
  std::printf("engine status: %s\n", LastKVError());
  std::printf("percentage roll: %d\n", Random(0, 100));
  return 0;
}
