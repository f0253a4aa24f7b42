// An index beside a deep attitude tree. Trees are never rebalanced: their
// shape is what their dump records. A host that adds its attitudes in the
// order of its beings' ids grows chains, in which every search walks the
// whole tree, so once a search in a tree has to go deep the tree gets an
// index: its nodes by id in a hash table, and its ids in order, in which a new
// node finds the neighbour it hangs under and a removed one its parent.
//
// The tree functions of attitude_tree.cpp keep every index up to date; an
// index is found by the tree's root. A tree whose shape a host changes by
// hand is one the engine does not index (hand-built trees are searched node
// by node until an engine function adds to them).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "kvn.h"

namespace kvn {

// A node and its id side by side: an index made from these in id order
// reads no node, whose memory a freshly restored tree scatters.
struct IdAndNode {
  unsigned short id;
  _Attitude* node;
};

// Searches in a tree get an index once they have walked this deep.
inline constexpr unsigned kIndexedDepth = 16;

class AttitudeIndex {
public:
  _Attitude* Find(unsigned short id) const;
  // The empty link under which a node for `id` belongs (below the id's
  // in-order neighbour that has room on its side) and the id's place among
  // the ids in order; null when the tree holds the id already. The tree must
  // not be empty.
  _Attitude** LinkFor(unsigned short id, std::size_t& position) const;
  // The link that holds the node of `id` (`root` for the root, else its
  // parent's) and the id's place; null when the tree does not hold it.
  _Attitude** LinkTo(unsigned short id, _Attitude** root, std::size_t& position) const;
  // Adds the node at the place LinkFor gave. False when memory ran out or
  // the id is 0: the caller then drops the index.
  bool Add(std::size_t position, _Attitude* node);
  // Removes the id at the place LinkTo gave.
  void Remove(std::size_t position);
  // Indexes exactly these nodes, the tree's in ascending id order.
  bool Fill(std::span<const IdAndNode> inOrder);

private:
  std::size_t Position(unsigned short id) const;
  std::size_t Home(unsigned short id) const;
  void Place(unsigned short id, _Attitude* node);
  bool Rehash(std::size_t capacity);

  // Marks an empty slot: no being has id 0, and a tree that holds one
  // anyway is not indexed.
  static constexpr unsigned short kNoKey = 0;

  // The ids in ascending order, for the neighbours of a new or removed node.
  std::vector<unsigned short> ids_;
  // The nodes by id, open addressing with linear probing: each slot's id in
  // keys_, its node in slots_.
  std::vector<unsigned short> keys_;
  std::vector<_Attitude*> slots_;
  std::size_t mask_ = 0;
  int shift_ = 0;
};

// The index of the tree at `root`, or null when it has none; valid until an
// index is next added, moved or dropped.
AttitudeIndex* FindAttitudeIndex(const _Attitude* root);
// Gives the tree at `root` an index of all its nodes; nothing when memory
// runs out, so the tree is searched node by node.
void IndexAttitudeTree(_Attitude* root);
// The same for a tree whose nodes the caller has in ascending id order.
void IndexAttitudeTree(_Attitude* root, std::span<const IdAndNode> inOrder);
// The tree's root changed from `from` to `to` (null: the tree is empty).
void MoveAttitudeIndex(const _Attitude* from, _Attitude* to);
// The tree at `root` is being freed, or lost its index.
void DropAttitudeIndex(const _Attitude* root);

} // namespace kvn
