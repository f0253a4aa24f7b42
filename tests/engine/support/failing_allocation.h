// Makes one of the engine's non-throwing array allocations fail, so that the
// out-of-memory paths can be driven on purpose.
#pragma once

namespace kvn::test {

class FailingAllocation {
public:
  // The allocation after `successesBefore` successful ones returns null.
  explicit FailingAllocation(int successesBefore = 0);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  bool Happened() const;
};

} // namespace kvn::test
