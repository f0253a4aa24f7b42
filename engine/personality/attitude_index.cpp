#include "personality/attitude_index.h"

#include "personality/attitude_walks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>

namespace kvn {
namespace {

// The indexes of every indexed tree, by root: an open-addressing table, since
// every search in any tree asks it first, and most trees have no index. Each
// index lives in its slot, so that a search in another being's tree reaches
// the index's arrays without one more object to fetch. An index found here
// stays where it is until the next index is added or taken.
class IndexRegistry {
public:
  constexpr IndexRegistry() = default;

  AttitudeIndex* Find(const _Attitude* root) {
    if (count_ == 0 || root == nullptr) return nullptr;
    for (std::size_t at = Home(root);; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.root == root) return &slot.index;
      if (slot.root == nullptr) return nullptr;
    }
  }

  // False (and nothing added) when memory ran out.
  bool Add(const _Attitude* root, AttitudeIndex&& index) {
    if ((count_ + 1) * 2 > slots_.size() && !Grow()) return false;
    Place(root, std::move(index));
    ++count_;
    return true;
  }

  // Takes the index of `root` out of the table; false when it has none.
  bool Take(const _Attitude* root, AttitudeIndex& taken) {
    if (count_ == 0 || root == nullptr) return false;
    std::size_t at = Home(root);
    while (slots_[at].root != root) {
      if (slots_[at].root == nullptr) return false;
      at = (at + 1) & mask_;
    }
    taken = std::move(slots_[at].index);
    // Backward shift: every entry after the gap that may move into it does,
    // so no search ever stops at a gap before its entry.
    for (std::size_t next = (at + 1) & mask_; slots_[next].root != nullptr;
         next = (next + 1) & mask_) {
      const std::size_t home = Home(slots_[next].root);
      if (((next - home) & mask_) >= ((next - at) & mask_)) {
        slots_[at] = std::move(slots_[next]);
        at = next;
      }
    }
    slots_[at] = Slot{};
    --count_;
    return true;
  }

private:
  struct Slot {
    const _Attitude* root = nullptr;
    AttitudeIndex index;
  };

  std::size_t Home(const _Attitude* root) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(root);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32) & mask_;
  }

  void Place(const _Attitude* root, AttitudeIndex&& index) {
    std::size_t at = Home(root);
    while (slots_[at].root != nullptr) at = (at + 1) & mask_;
    slots_[at].root = root;
    slots_[at].index = std::move(index);
  }

  bool Grow() {
    std::vector<Slot> old;
    try {
      old.swap(slots_);
      slots_.resize(old.empty() ? 64 : old.size() * 2);
    } catch (const std::bad_alloc&) {
      slots_.swap(old);
      return false;
    }
    mask_ = slots_.size() - 1;
    for (Slot& slot : old)
      if (slot.root != nullptr) Place(slot.root, std::move(slot.index));
    return true;
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

// An index's table starts with room for the deepest tree searched node by node.
constexpr std::size_t kSmallestTable = 2 * kIndexedDepth;

// Constant-initialized: every search in any tree reaches it, and a function's
// static would be guarded on every call.
constinit IndexRegistry registry;

IndexRegistry& Indexes() { return registry; }

} // namespace

// The position of the first id not below `id`: a binary search whose steps
// do not branch on the comparison, which a processor cannot foresee.
std::size_t AttitudeIndex::Position(unsigned short id) const {
  const unsigned short* first = ids_.data();
  std::size_t length = ids_.size();
  while (length > 1) {
    const std::size_t half = length / 2;
    first = first[half - 1] < id ? first + half : first;
    length -= half;
  }
  return static_cast<std::size_t>(first - ids_.data()) + (length == 1 && *first < id ? 1 : 0);
}

std::size_t AttitudeIndex::Home(unsigned short id) const {
  return static_cast<std::size_t>((id * 2654435769u) >> shift_) & mask_;
}

// The keys are probed first, side by side in their own array, so that a
// search touches no node but the one it finds.
_Attitude* AttitudeIndex::Find(unsigned short id) const {
  if (keys_.empty() || id == kNoKey) return nullptr;
  for (std::size_t at = Home(id);; at = (at + 1) & mask_) {
    if (keys_[at] == id) return slots_[at];
    if (keys_[at] == kNoKey) return nullptr;
  }
}

void AttitudeIndex::Place(unsigned short id, _Attitude* node) {
  std::size_t at = Home(id);
  while (keys_[at] != kNoKey) at = (at + 1) & mask_;
  keys_[at] = id;
  slots_[at] = node;
}

bool AttitudeIndex::Rehash(std::size_t capacity) {
  std::vector<unsigned short> oldKeys;
  std::vector<_Attitude*> oldSlots;
  try {
    oldKeys.swap(keys_);
    oldSlots.swap(slots_);
    keys_.assign(capacity, kNoKey);
    slots_.assign(capacity, nullptr);
  } catch (const std::bad_alloc&) {
    keys_.swap(oldKeys);
    slots_.swap(oldSlots);
    return false;
  }
  mask_ = capacity - 1;
  shift_ = 32 - std::countr_zero(capacity);
  for (std::size_t at = 0; at < oldKeys.size(); ++at)
    if (oldKeys[at] != kNoKey) Place(oldKeys[at], oldSlots[at]);
  return true;
}

// Of a new key's two in-order neighbours one lies in the other's subtree, and
// that one has no child on the new key's side: the new node hangs there.
_Attitude** AttitudeIndex::LinkFor(unsigned short id, std::size_t& position) const {
  position = Position(id);
  if (position < ids_.size() && ids_[position] == id) return nullptr;
  _Attitude* below = position > 0 ? Find(ids_[position - 1]) : nullptr;
  if (below != nullptr && below->higher == nullptr) return &below->higher;
  return &Find(ids_[position])->lower;
}

// A right child's parent is the in-order neighbour just below its subtree's
// smallest key; a left child's, the one just above its subtree's largest.
_Attitude** AttitudeIndex::LinkTo(unsigned short id, _Attitude** root,
                                  std::size_t& position) const {
  position = Position(id);
  if (position == ids_.size() || ids_[position] != id) return nullptr;
  _Attitude* node = Find(id);
  if (node == *root) return root;
  const _Attitude* smallest = node;
  while (smallest->lower != nullptr) smallest = smallest->lower;
  const std::size_t first = smallest == node ? position : Position(smallest->id);
  if (first > 0) {
    _Attitude* below = Find(ids_[first - 1]);
    if (below->higher == node) return &below->higher;
  }
  const _Attitude* largest = node;
  while (largest->higher != nullptr) largest = largest->higher;
  const std::size_t last = largest == node ? position : Position(largest->id);
  return &Find(ids_[last + 1])->lower;
}

// The table is kept at most three quarters full, so that a search for an
// absent id soon meets an empty slot.
bool AttitudeIndex::Add(std::size_t position, _Attitude* node) {
  if (node->id == kNoKey) return false;
  if ((ids_.size() + 1) * 4 > slots_.size() * 3 &&
      !Rehash(std::max<std::size_t>(kSmallestTable, slots_.size() * 2)))
    return false;
  try {
    ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(position), node->id);
  } catch (const std::bad_alloc&) {
    return false;
  }
  Place(node->id, node);
  return true;
}

// Backward shift: every node after the gap that may move into it does, so no
// search ever stops at a gap before its node.
void AttitudeIndex::Remove(std::size_t position) {
  const unsigned short id = ids_[position];
  ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(position));
  std::size_t at = Home(id);
  while (keys_[at] != id) at = (at + 1) & mask_;
  for (std::size_t next = (at + 1) & mask_; keys_[next] != kNoKey; next = (next + 1) & mask_) {
    const std::size_t home = Home(keys_[next]);
    if (((next - home) & mask_) >= ((next - at) & mask_)) {
      keys_[at] = keys_[next];
      slots_[at] = slots_[next];
      at = next;
    }
  }
  keys_[at] = kNoKey;
  slots_[at] = nullptr;
}

bool AttitudeIndex::Fill(std::span<const IdAndNode> inOrder) {
  if (!inOrder.empty() && inOrder.front().id == kNoKey) return false;
  try {
    ids_.resize(inOrder.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::size_t capacity = kSmallestTable;
  while (inOrder.size() * 4 > capacity * 3) capacity *= 2;
  if (!Rehash(capacity)) return false;
  for (std::size_t at = 0; at < inOrder.size(); ++at) {
    ids_[at] = inOrder[at].id;
    Place(inOrder[at].id, inOrder[at].node);
  }
  return true;
}

AttitudeIndex* FindAttitudeIndex(const _Attitude* root) { return Indexes().Find(root); }

void IndexAttitudeTree(_Attitude* root) {
  std::vector<IdAndNode> nodes;
  try {
    VisitInKeyOrder(root, [&nodes](_Attitude& node) {
      nodes.push_back(IdAndNode{node.id, &node});
    });
  } catch (const std::bad_alloc&) {
    return;
  }
  IndexAttitudeTree(root, nodes);
}

void IndexAttitudeTree(_Attitude* root, std::span<const IdAndNode> inOrder) {
  if (root == nullptr || inOrder.empty()) return;
  DropAttitudeIndex(root);
  AttitudeIndex index;
  if (index.Fill(inOrder)) Indexes().Add(root, std::move(index));
}

void MoveAttitudeIndex(const _Attitude* from, _Attitude* to) {
  AttitudeIndex index;
  if (from == to || !Indexes().Take(from, index) || to == nullptr) return;
  Indexes().Add(to, std::move(index));
}

void DropAttitudeIndex(const _Attitude* root) {
  AttitudeIndex dropped;
  Indexes().Take(root, dropped);
}

} // namespace kvn
