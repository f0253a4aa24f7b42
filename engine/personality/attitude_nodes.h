// Where attitude nodes come from. The tree functions make and free a node for
// nearly every being a scan looks at (a first impression added and removed
// again), and a restore usually follows the freeing of the population it
// replaces, so freed nodes are kept for reuse. Nodes are made in blocks, each
// handing out its lowest free node first: the nodes of a tree built in one go
// lie side by side, however the blocks were used before, and a walk over such
// a tree reads memory in order.
//
// The tree functions own the one set of blocks; making and freeing a node
// are defined here, to be inlined.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "kvn.h"

namespace kvn {

class AttitudeNodeBlocks {
public:
  constexpr AttitudeNodeBlocks() = default;
  // Blocks that still hold nodes stay: their nodes belong to trees a host
  // has not freed.
  ~AttitudeNodeBlocks();
  AttitudeNodeBlocks(const AttitudeNodeBlocks&) = delete;
  AttitudeNodeBlocks& operator=(const AttitudeNodeBlocks&) = delete;

  // A node with no children; null when memory ran out.
  _Attitude* Make(unsigned short id, signed char value0, signed char value1) {
    if ((current_ == nullptr || current_->Full()) && !MoveToBlockWithRoom()) return nullptr;
    if (current_->Empty()) --emptyBlocks_;
    _Attitude* node = current_->Take();
    *node = _Attitude{id, value0, value1, nullptr, nullptr};
    return node;
  }

  // Frees a node. A node that no block holds (one a host made itself with
  // operator new and handed to the engine) is deleted.
  void Free(_Attitude* node) {
    if (current_ != nullptr && current_->Holds(node)) {
      current_->Give(node);
      if (current_->Empty()) ++emptyBlocks_;
      return;
    }
    FreeElsewhere(node);
  }

private:
  static constexpr unsigned kWordBits = 64;
  static constexpr unsigned kBlockWords = 10;
  static constexpr unsigned kNodesPerBlock = kBlockWords * kWordBits;
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  // Blocks are aligned to their size: a node's block starts at its address
  // with the low bits cleared.
  static constexpr std::uintptr_t kBlockBytes = 16384;

  struct alignas(kBlockBytes) Block {
    // A set bit for each free node.
    std::uint64_t free[kBlockWords];
    unsigned freeCount = kNodesPerBlock;
    // The words before this one have no free node.
    unsigned firstFreeWord = 0;
    // Where the block stands among those with free nodes, if it does.
    std::size_t listedAt = kNotListed;
    _Attitude nodes[kNodesPerBlock];

    Block() { std::fill(std::begin(free), std::end(free), ~std::uint64_t{0}); }
    bool Full() const { return freeCount == 0; }
    bool Empty() const { return freeCount == kNodesPerBlock; }
    bool Holds(const _Attitude* node) const {
      const auto at = reinterpret_cast<std::uintptr_t>(node);
      return at >= reinterpret_cast<std::uintptr_t>(nodes) &&
             at < reinterpret_cast<std::uintptr_t>(nodes + kNodesPerBlock);
    }
    _Attitude* Take() {
      while (free[firstFreeWord] == 0) ++firstFreeWord;
      std::uint64_t& word = free[firstFreeWord];
      const unsigned slot =
          firstFreeWord * kWordBits + static_cast<unsigned>(std::countr_zero(word));
      word &= word - 1;
      --freeCount;
      return &nodes[slot];
    }
    void Give(const _Attitude* node) {
      const auto slot = static_cast<unsigned>(node - nodes);
      const unsigned word = slot / kWordBits;
      free[word] |= std::uint64_t{1} << (slot % kWordBits);
      ++freeCount;
      firstFreeWord = std::min(firstFreeWord, word);
    }
  };

  bool MoveToBlockWithRoom();
  void FreeElsewhere(_Attitude* node);
  // The block that holds the node, or null for a node no block holds.
  Block* BlockOf(const _Attitude* node) const;
  void List(Block* block);
  void Unlist(Block* block);
  void Drop(Block* block);
  std::size_t Home(const Block* block) const;
  void Place(Block* block);
  // The set of every block; false when memory ran out.
  bool Register(Block* block);
  void Unregister(Block* block);

  // The block nodes are made from.
  Block* current_ = nullptr;
  // Other blocks with free nodes.
  std::vector<Block*> withRoom_;
  // Every block, by address: open addressing with linear probing, at most
  // half full.
  std::vector<Block*> blocks_;
  std::size_t blockCount_ = 0;
  std::size_t emptyBlocks_ = 0;
};

} // namespace kvn
