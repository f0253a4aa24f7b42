#include "personality/attitude_nodes.h"

#include <new>

namespace kvn {
namespace {

// Empty blocks are kept, up to this many nodes' worth, for the next nodes.
constexpr std::size_t kKeptNodes = std::size_t{1} << 17;

bool LowerAddress(const void* a, const void* b) {
  return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

} // namespace

AttitudeNodeBlocks::~AttitudeNodeBlocks() {
  for (Block* block : byAddress_)
    if (block->Empty()) delete block;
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
    byAddress_.insert(std::upper_bound(byAddress_.begin(), byAddress_.end(), block, LowerAddress),
                      block);
    // Room for every other block in the list, so that listing one never fails.
    withRoom_.reserve(byAddress_.capacity());
  } catch (const std::bad_alloc&) {
    delete block;
    return false;
  }
  current_ = block;
  ++emptyBlocks_;
  return true;
}

void AttitudeNodeBlocks::FreeElsewhere(_Attitude* node) {
  Block* block = lastFreed_ != nullptr && lastFreed_->Holds(node) ? lastFreed_ : BlockOf(node);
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
  lastFreed_ = block;
}

AttitudeNodeBlocks::Block* AttitudeNodeBlocks::BlockOf(const _Attitude* node) const {
  const auto after = std::upper_bound(byAddress_.begin(), byAddress_.end(), node, LowerAddress);
  if (after == byAddress_.begin()) return nullptr;
  Block* block = after[-1];
  return block->Holds(node) ? block : nullptr;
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
  if (lastFreed_ == block) lastFreed_ = nullptr;
  byAddress_.erase(std::lower_bound(byAddress_.begin(), byAddress_.end(), block, LowerAddress));
  delete block;
}

} // namespace kvn
