// An agent's save block, restored in two steps, saved, and restored again:
// the second agent is the first one again, whatever the block held.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

namespace {

using kvn::fuzz::Bytes;

// Restores the block into the agent, whose plan is aimed within a
// population of itself alone, and saves it again.
Bytes RestoreAndSave(Agent& agent, Bytes block) {
  const auto length = static_cast<unsigned short>(block.size());
  agent.RestoreFromBufferStep1(block.data(), length);
  Agent* population[] = {&agent};
  agent.RestoreFromBufferStep2(block.data(), length, population, 1, nullptr, nullptr);
  return kvn::fuzz::SaveInKeyOrder(agent);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0xFFFF) return 0;
  kvn::fuzz::UseSampleGame();
  Agent first;
  const Bytes saved = RestoreAndSave(first, kvn::fuzz::Copy(data, size));
  if (saved.size() > 0xFFFF) return 0;
  Agent second;
  std::vector<unsigned char> block(saved.size());
  block.resize(first.FillSaveBuffer(block.data()));
  kvn::fuzz::Require(RestoreAndSave(second, block) == saved,
                     "an agent restored from its own save block is not the same agent");
  return 0;
}
