// A personality core with its attitude tree, restored in two steps, saved,
// and restored again: the second core is the first one again.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

namespace {

using kvn::fuzz::Bytes;

// Restores the block into the core, whose last initiator is looked for
// among itself alone.
void Restore(_Core& core, Bytes block) {
  BSRestoreFromBufferStep1(block.data(), static_cast<unsigned short>(block.size()), &core);
  _Core* cores[] = {&core};
  BSRestoreFromBufferStep2(&core, cores, 1);
}

Bytes SaveInKeyOrder(_Core& core) {
  return kvn::fuzz::SaveWithTreeInKeyOrder(
      core.attitudes, [&core] { return BSGetSaveBufferSize(core); },
      [&core](unsigned char* buffer) { return BSFillSaveBuffer(core, buffer); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0xFFFF) return 0;
  _Core first{};
  Restore(first, kvn::fuzz::Copy(data, size));
  const Bytes saved = SaveInKeyOrder(first);
  Bytes block(saved.size());
  block.resize(BSFillSaveBuffer(first, block.data()));
  _Core second{};
  Restore(second, block);
  const bool same = SaveInKeyOrder(second) == saved;
  DelAttitudeTree(&first.attitudes);
  DelAttitudeTree(&second.attitudes);
  kvn::fuzz::Require(same, "a core restored from its own save is not the same core");
  return 0;
}
