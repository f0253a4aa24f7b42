// The agent save block and its two-step restore: values first, then the
// links to other agents' cores and the plan once the whole population exists.
#include "agents/agent_image.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "actions/strategy_image.h"
#include "agents/working_slots.h"
#include "dbformat/little_endian.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "personality/attitude_tree.h"
#include "personality/reference_lookup.h"

namespace kvn {
namespace {

constexpr std::size_t kTrueStatsOffset = 0;
constexpr std::size_t kAttitudeViewOffset = 1;
constexpr std::size_t kCoreSetOffset = 2;
constexpr std::size_t kProbeOnlyOffset = 3;
constexpr std::size_t kTreeStart = kAgentCurrentCoreOffset + kCoreImageSize;

bool IsMarkerAt(const unsigned char* block, std::size_t at) {
  return std::memcmp(block + at, kAgentBlockEndMarker, kAgentBlockEndMarkerSize) == 0;
}

} // namespace

std::size_t FindAgentBlockEnd(const unsigned char* block, std::size_t length) {
  if (block == nullptr || length < kTreeStart + kAgentBlockEndMarkerSize) return length;
  const bool hasTree = CoreImageHasTree(block + kAgentCurrentCoreOffset);
  const std::size_t first = hasTree ? kTreeStart + kAttitudeEntrySize : kTreeStart;
  const std::size_t last = hasTree ? length : first + kAgentBlockEndMarkerSize;
  std::size_t cutShort = length;
  if (first + kAgentBlockEndMarkerSize > last) return cutShort;
  // Every place an entry may start, up to the last that leaves room for a marker.
  const std::size_t places = (last - kAgentBlockEndMarkerSize - first) / kAttitudeEntrySize + 1;
  for (std::size_t place = 0; place < places; ++place) {
    const std::size_t at = first + place * kAttitudeEntrySize;
    if (!IsMarkerAt(block, at)) continue;
    const std::size_t planAt = at + kAgentBlockEndMarkerSize;
    if (IsWrittenPlanImage(block + planAt, length - planAt)) return at;
    if (cutShort == length) cutShort = at;
  }
  return cutShort;
}

} // namespace kvn

std::size_t Agent::GetSaveBufferSize() {
  return kvn::kAgentCurrentCoreOffset + BSGetSaveBufferSize(core) + kvn::kAgentBlockEndMarkerSize +
         Strategy::GetSaveBufferSize();
}

unsigned short Agent::FillSaveBuffer(unsigned char* buffer) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (buffer == nullptr || !kvn::FitsSavedLength(GetSaveBufferSize())) return 0;
  kvn::le::WriteU8(buffer + kvn::kTrueStatsOffset, trueStats);
  kvn::le::WriteU8(buffer + kvn::kAttitudeViewOffset, attitudeView);
  kvn::le::WriteU8(buffer + kvn::kCoreSetOffset, coreSet ? 1 : 0);
  kvn::le::WriteU8(buffer + kvn::kProbeOnlyOffset, probeOnly ? 1 : 0);
  // The original core's block is always a bare image: it never carries a tree.
  _Core original = originalCore;
  original.attitudes = nullptr;
  BSFillSaveBuffer(original, buffer + kvn::kAgentOriginalCoreOffset);
  std::size_t at = kvn::kAgentCurrentCoreOffset;
  at += BSFillSaveBuffer(core, buffer + at);
  std::copy_n(kvn::kAgentBlockEndMarker, kvn::kAgentBlockEndMarkerSize, buffer + at);
  at += kvn::kAgentBlockEndMarkerSize;
  at += Strategy::FillSaveBuffer(buffer + at);
  return static_cast<unsigned short>(at);
}

// Reads nothing beyond `length`: a block too short for the four flags leaves
// the agent untouched, and a core whose image is cut short comes back cleared.
void Agent::RestoreFromBufferStep1(unsigned char* block, unsigned short length) {
  if (block == nullptr || length < kvn::kAgentFlagsSize) return;
  trueStats = kvn::le::ReadU8(block + kvn::kTrueStatsOffset);
  attitudeView = kvn::le::ReadU8(block + kvn::kAttitudeViewOffset);
  coreSet = kvn::le::ReadU8(block + kvn::kCoreSetOffset);
  probeOnly = kvn::le::ReadU8(block + kvn::kProbeOnlyOffset);

  const auto originalLength = static_cast<unsigned short>(
      std::min<std::size_t>(kvn::kCoreImageSize, length - kvn::kAgentOriginalCoreOffset));
  BSRestoreFromBufferStep1(block + kvn::kAgentOriginalCoreOffset, originalLength, &originalCore);

  const std::size_t end = kvn::FindAgentBlockEnd(block, length);
  const bool hasCurrent = end > kvn::kAgentCurrentCoreOffset;
  _Attitude* previousTree = core.attitudes;
  BSRestoreFromBufferStep1(
      hasCurrent ? block + kvn::kAgentCurrentCoreOffset : nullptr,
      hasCurrent ? static_cast<unsigned short>(end - kvn::kAgentCurrentCoreOffset) : 0, &core);
  // The restored tree replaces the agent's own, which would otherwise be lost.
  if (previousTree != core.attitudes) DelAttitudeTree(&previousTree);

  currentAction = nullptr;
  kvn::Slots().referenceCore = nullptr;
}

void Agent::RestoreFromBufferStep2(unsigned char* block, unsigned short length, Agent** population,
                                   unsigned short count, ItemScores*** items,
                                   unsigned short* itemCounts) {
  _Core** cores = kvn::PopulationCores(population, count);
  if (cores == nullptr && count != 0) return;
  BSRestoreFromBufferStep2(&originalCore, cores, count);
  BSRestoreFromBufferStep2(&core, cores, count);

  if (block == nullptr) return;
  const std::size_t planStart =
      kvn::FindAgentBlockEnd(block, length) + kvn::kAgentBlockEndMarkerSize;
  // Without a whole plan header the agent keeps the plan it has.
  if (planStart + kvn::kStrategyImageHeaderSize > length) return;
  End();
  kvn::RestoreStrategyFromImage(*this, block + planStart, length - planStart, cores, count, items,
                                itemCounts);
  _ActionNode* next = GetNextAction();
  currentAction = next != nullptr ? &next->action : nullptr;
}
