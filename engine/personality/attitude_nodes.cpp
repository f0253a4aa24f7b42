#include "personality/attitude_nodes.h"

#include <new>
#include <utility>

namespace kvn {
namespace {

// Empty blocks are kept, up to this many nodes' worth, for the next nodes.
constexpr std::size_t kKeptNodes = std::size_t{1} << 17;

} // namespace

AttitudeNodeBlocks::~AttitudeNodeBlocks() {
  for (Block* block : blocks_)
    if (block != nullptr && block->Empty()) delete block;
}

// Makes a block with free nodes current: a listed one, else a new one. The
// block it replaces is full, and listed once a node of it is freed.
bool AttitudeNodeBlocks::MoveToBlockWithRoom() {
  if (!withRoom_.empty()) {
    current_ = withRoom_.back();
    withRoom_.pop_back();
    current_->listedAt = kNotListed;
    return true;
  }
  Block* block = new (std::nothrow) Block;
  if (block == nullptr) return false;
  try {
    // Room for every other block in the list, so that listing one never
    // fails; grown by half again, not block by block.
    if (withRoom_.capacity() < blockCount_ + 1) withRoom_.reserve((blockCount_ + 1) * 3 / 2 + 16);
  } catch (const std::bad_alloc&) {
    delete block;
    return false;
  }
  if (!Register(block)) {
    delete block;
    return false;
  }
  current_ = block;
  ++emptyBlocks_;
  return true;
}

void AttitudeNodeBlocks::FreeElsewhere(_Attitude* node) {
  Block* block = BlockOf(node);
  if (block == nullptr) {
    delete node;
    return;
  }
  const bool wasFull = block->Full();
  block->Give(node);
  if (block->Empty()) {
    if (emptyBlocks_ >= kKeptNodes / kNodesPerBlock) {
      Drop(block);
      return;
    }
    ++emptyBlocks_;
  }
  if (wasFull) List(block);
}

AttitudeNodeBlocks::Block* AttitudeNodeBlocks::BlockOf(const _Attitude* node) const {
  if (blockCount_ == 0) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(node) & ~(kBlockBytes - 1);
  const std::size_t mask = blocks_.size() - 1;
  for (std::size_t at = Home(reinterpret_cast<const Block*>(start));; at = (at + 1) & mask) {
    Block* block = blocks_[at];
    if (block == nullptr) return nullptr;
    if (reinterpret_cast<std::uintptr_t>(block) == start)
      return block->Holds(node) ? block : nullptr;
  }
}

void AttitudeNodeBlocks::List(Block* block) {
  withRoom_.push_back(block);
  block->listedAt = withRoom_.size() - 1;
}

void AttitudeNodeBlocks::Unlist(Block* block) {
  if (block->listedAt == kNotListed) return;
  Block* last = withRoom_.back();
  withRoom_[block->listedAt] = last;
  last->listedAt = block->listedAt;
  withRoom_.pop_back();
  block->listedAt = kNotListed;
}

void AttitudeNodeBlocks::Drop(Block* block) {
  Unlist(block);
  Unregister(block);
  delete block;
}

std::size_t AttitudeNodeBlocks::Home(const Block* block) const {
  const auto number =
      static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(block) / kBlockBytes);
  return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ULL) >> 32) & (blocks_.size() - 1);
}

void AttitudeNodeBlocks::Place(Block* block) {
  const std::size_t mask = blocks_.size() - 1;
  std::size_t at = Home(block);
  while (blocks_[at] != nullptr) at = (at + 1) & mask;
  blocks_[at] = block;
}

bool AttitudeNodeBlocks::Register(Block* block) {
  if ((blockCount_ + 1) * 2 > blocks_.size()) {
    std::vector<Block*> old;
    try {
      old.swap(blocks_);
      blocks_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
    } catch (const std::bad_alloc&) {
      blocks_.swap(old);
      return false;
    }
    for (Block* kept : old)
      if (kept != nullptr) Place(kept);
  }
  Place(block);
  ++blockCount_;
  return true;
}

// Backward shift: every block after the gap that may move into it does, so
// no search ever stops at a gap before its block.
void AttitudeNodeBlocks::Unregister(Block* block) {
  const std::size_t mask = blocks_.size() - 1;
  std::size_t at = Home(block);
  while (blocks_[at] != block) at = (at + 1) & mask;
  for (std::size_t next = (at + 1) & mask; blocks_[next] != nullptr; next = (next + 1) & mask) {
    const std::size_t home = Home(blocks_[next]);
    if (((next - home) & mask) >= ((next - at) & mask)) {
      blocks_[at] = blocks_[next];
      at = next;
    }
  }
  blocks_[at] = nullptr;
  --blockCount_;
}

} // namespace kvn
