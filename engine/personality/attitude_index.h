// An index beside a deep attitude tree. Trees are never rebalanced: their
// shape is what their dump records. A host that adds its attitudes in the
// order of its beings' ids grows chains, in which every search walks the
// whole tree, so once a search in a tree has to go deep the tree gets an
// index: its nodes by id in a hash table, and its ids as a set of bits, in
// which a new node finds the neighbour it hangs under and a removed one its
// parent.
//
// The tree functions of attitude_tree.cpp keep every index up to date; an
// index is found by the tree's root. A tree whose shape a host changes by
// hand is one the engine does not index (hand-built trees are searched node
// by node until an engine function adds to them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kvn.h"
#include "personality/id_bits.h"

namespace kvn {

// A node and its id side by side: an index made from these in id order
// reads no node, whose memory a freshly restored tree scatters. The depth
// (the root's is 0) is there for whoever builds the tree and needs it.
struct IdAndNode {
  unsigned short id;
  unsigned short depth;
  _Attitude* node;
};

// A zeroed table of 64-bit slots, a power of two of them. Freed tables are
// kept, up to 16 MiB of them, for the next ones: a restore usually follows the
// freeing of the population it replaces.
class SlotTable {
public:
  SlotTable() = default;
  // An empty table when memory ran out.
  static SlotTable Make(std::size_t capacity);
  SlotTable(SlotTable&& other) noexcept;
  SlotTable& operator=(SlotTable&& other) noexcept;
  ~SlotTable();

  explicit operator bool() const { return data_ != nullptr; }
  std::size_t Capacity() const { return capacity_; }
  std::uint64_t& operator[](std::size_t at) { return data_[at]; }
  std::uint64_t operator[](std::size_t at) const { return data_[at]; }
  const std::uint64_t* Address(std::size_t at) const { return data_ + at; }

private:
  std::uint64_t* data_ = nullptr;
  std::size_t capacity_ = 0;
};

// Searches in a tree get an index once they have walked this deep.
inline constexpr unsigned kIndexedDepth = 16;

class AttitudeIndex {
public:
  _Attitude* Find(unsigned short id) const;
  // Whether the tree holds a node of `id`: its bit is read, not its slot.
  bool Holds(unsigned short id) const { return ids_.Has(id); }
  // The ids just below and above `id`, 0 for none.
  unsigned short Below(unsigned short id) const { return ids_.Below(id); }
  unsigned short Above(unsigned short id) const { return ids_.Above(id); }
  // Asks the memory for the bit and the first slot of `id`.
  void ReadAhead(unsigned short id) const;
  // The empty link under which a node for `id` belongs: below the id's
  // in-order neighbour that has room on its side; null when the tree holds
  // the id already. The tree must not be empty.
  _Attitude** LinkFor(unsigned short id) const;
  // The link that holds the node of `id` (`root` for the root, else its
  // parent's); null when the tree does not hold it.
  _Attitude** LinkTo(unsigned short id, _Attitude** root) const;
  // Adds a node linked where LinkFor said. False when memory ran out or the
  // id is 0: the caller then drops the index.
  bool Add(_Attitude* node);
  // Forgets the node of `id`, which the tree held.
  void Remove(unsigned short id);
  // Indexes exactly these nodes, the tree's in ascending id order.
  bool Fill(std::span<const IdAndNode> inOrder);
  // The number of nodes in the tree.
  std::size_t Count() const { return count_; }

private:
  std::size_t Home(unsigned short id) const;
  void Place(std::uint64_t entry);
  void PlaceFilling(std::uint64_t entry);
  void PlaceFrom(std::size_t at, std::uint64_t entry);
  bool Rehash(std::size_t capacity);

  // The nodes by id, open addressing with linear probing. A slot holds its
  // node's address with the id in the top 16 bits, so that a search reads
  // one slot and the node it finds; an empty slot is 0. A node whose address
  // needs those bits is not indexed (Add and Fill fail).
  SlotTable slots_;
  // The table's capacity less one, and the shift that leaves a hashed id as
  // many bits as the capacity needs: kept beside the table, as every search
  // uses them.
  std::size_t mask_ = 0;
  int shift_ = 0;
  std::size_t count_ = 0;
  // The ids, for the neighbours of a new or removed node.
  IdBits ids_;
};

// The index of the tree at `root`, or null when it has none; valid until an
// index is next added, moved or dropped.
AttitudeIndex* FindAttitudeIndex(const _Attitude* root);
// Gives the tree at `root` an index of all its nodes; nothing when memory
// runs out, so the tree is searched node by node.
void IndexAttitudeTree(_Attitude* root);
// The same for a tree whose nodes the caller has in ascending id order.
void IndexAttitudeTree(_Attitude* root, std::span<const IdAndNode> inOrder);
// Reading ahead, for a loop that looks into many beings' trees one after the
// other: for a batch of trees, asks the memory for what the loop will read
// in each, without waiting for it, in steps over the whole batch, each
// reading only what the step before asked for. What is read ahead: the node
// of `id`, and in a tree that holds it, the node of `thenId` (unless 0) or,
// when there is none, the in-order neighbours that adding it reads.
class AttitudeReadAhead {
public:
  static constexpr unsigned kBatch = 32;

  // Starts a batch; at most kBatch trees.
  void Start() { count_ = 0; }
  void Add(const _Attitude* root);
  void Run(unsigned short id, unsigned short thenId);

private:
  const _Attitude* roots_[kBatch];
  const AttitudeIndex* indexes_[kBatch];
  unsigned count_ = 0;
};
// The tree's root changed from `from` to `to` (null: the tree is empty).
void MoveAttitudeIndex(const _Attitude* from, _Attitude* to);
// The tree at `root` is being freed, or lost its index.
void DropAttitudeIndex(const _Attitude* root);

} // namespace kvn
