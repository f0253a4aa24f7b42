#include "support/failing_allocation.h"

#include <cstddef>
#include <new>

namespace {

constexpr int kDisarmed = -1;
constexpr int kSpent = -2;

// Allocations still to succeed before the failure; kSpent once it happened.
int remainingSuccesses = kDisarmed;

} // namespace

// Replaces the library's non-throwing array new for the whole test program.
// Disarmed it forwards to the throwing form, so memory still comes from the
// allocator that the matching delete[] expects.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (remainingSuccesses == 0) {
    remainingSuccesses = kSpent;
    return nullptr;
  }
  if (remainingSuccesses > 0) --remainingSuccesses;
  try {
    return ::operator new[](size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace kvn::test {

FailingAllocation::FailingAllocation(int successesBefore) { remainingSuccesses = successesBefore; }

FailingAllocation::~FailingAllocation() { remainingSuccesses = kDisarmed; }

bool FailingAllocation::Happened() const { return remainingSuccesses == kSpent; }

} // namespace kvn::test
