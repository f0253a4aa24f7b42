/*
 * Hands out zero-filled calloc blocks and records each one with its finalizer in a process-wide
 * map, so that a release can run the finalizer before freeing. GlobalFree returns null once a
 * block is released and returns any block this heap does not know unchanged.
 */
#include "platform/global_heap.h"

#include <cstdlib>
#include <new>
#include <unordered_map>

#include "kvn.h"

namespace kvn::platform {
namespace {

std::unordered_map<void*, Finalizer>& LiveBlocks() {
  static std::unordered_map<void*, Finalizer> blocks;
  return blocks;
}

} // namespace

void* GlobalAllocZeroed(std::size_t size, Finalizer finalizer) {
  // A zero size still asks for one byte, so a success is a real pointer that can serve as the map
  // key.
  void* block = std::calloc(1, size ? size : 1);
  if (!block) return nullptr;
  try {
    LiveBlocks().emplace(block, finalizer);
  } catch (const std::bad_alloc&) {
    // A block without a map entry could never be released, so it is freed and reported as out of
    // memory.
    std::free(block);
    return nullptr;
  }
  return block;
}

bool GlobalRelease(void* block) {
  auto found = LiveBlocks().find(block);
  if (found == LiveBlocks().end()) return false;
  // The entry is erased before the finalizer runs, so a finalizer that releases the same block
  // again finds nothing.
  Finalizer finalizer = found->second;
  LiveBlocks().erase(found);
  if (finalizer) finalizer(block);
  std::free(block);
  return true;
}

} // namespace kvn::platform

void* GlobalFree(void* block) {
  if (!block) return nullptr;
  return kvn::platform::GlobalRelease(block) ? nullptr : block;
}
