#include "personality/attitude_index.h"

#include "personality/attitude_walks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace kvn {
namespace {

// The tables freed indexes leave, by the power of two of their capacity.
class TablePool {
public:
  constexpr TablePool() = default;
  ~TablePool() {
    for (std::vector<std::uint64_t*>& kept : kept_)
      for (std::uint64_t* table : kept) delete[] table;
  }
  TablePool(const TablePool&) = delete;
  TablePool& operator=(const TablePool&) = delete;

  std::uint64_t* Take(std::size_t capacity) {
    const std::size_t sizeClass = SizeClass(capacity);
    if (sizeClass >= kSizeClasses || kept_[sizeClass].empty())
      return new (std::nothrow) std::uint64_t[capacity]();
    std::vector<std::uint64_t*>& kept = kept_[sizeClass];
    std::uint64_t* table = kept.back();
    kept.pop_back();
    keptBytes_ -= Bytes(capacity);
    std::fill_n(table, capacity, std::uint64_t{0});
    return table;
  }

  void Give(std::uint64_t* table, std::size_t capacity) {
    try {
      const std::size_t sizeClass = SizeClass(capacity);
      if (sizeClass < kSizeClasses && keptBytes_ + Bytes(capacity) <= kKeptBytes) {
        kept_[sizeClass].push_back(table);
        keptBytes_ += Bytes(capacity);
        return;
      }
    } catch (const std::bad_alloc&) {
    }
    delete[] table;
  }

private:
  static constexpr std::size_t kKeptBytes = std::size_t{16} << 20;
  // Up to the table of a tree of every id there is.
  static constexpr std::size_t kSizeClasses = 18;
  static std::size_t Bytes(std::size_t capacity) { return capacity * sizeof(std::uint64_t); }
  static std::size_t SizeClass(std::size_t capacity) {
    return static_cast<std::size_t>(std::countr_zero(capacity));
  }

  std::vector<std::uint64_t*> kept_[kSizeClasses];
  std::size_t keptBytes_ = 0;
};

// Defined before the registry, whose indexes give their tables back when
// the library is unloaded.
constinit TablePool tablePool;

// The indexes of every indexed tree, by root: an open-addressing table, since
// every search in any tree asks it first, and most trees have no index. Each
// index lives in its slot, so that a search in another being's tree reaches
// the index's arrays without one more object to fetch. An index found here
// stays where it is until the next index is added or taken.
class IndexRegistry {
public:
  constexpr IndexRegistry() = default;

  void ReadAhead(const _Attitude* root) const {
    if (count_ != 0) __builtin_prefetch(&slots_[Home(root)]);
  }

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
  // A cache line each: a search reads the root and the index's table from
  // one line.
  struct alignas(64) Slot {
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

// No being has id 0: it marks nothing, and a tree that holds one anyway is
// not indexed.
constexpr unsigned short kNoId = 0;
constexpr std::uint64_t kEmpty = 0;

// A slot's id sits above the 48 bits of address that user-space pointers use.
constexpr int kIdShift = 48;
constexpr std::uint64_t kAddressBits = (std::uint64_t{1} << kIdShift) - 1;

bool Packable(const _Attitude* node) {
  return (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node)) & ~kAddressBits) == 0;
}
std::uint64_t Packed(unsigned short id, const _Attitude* node) {
  return std::uint64_t{id} << kIdShift |
         static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
}
unsigned short IdOf(std::uint64_t entry) { return static_cast<unsigned short>(entry >> kIdShift); }
_Attitude* NodeOf(std::uint64_t entry) {
  return reinterpret_cast<_Attitude*>(static_cast<std::uintptr_t>(entry & kAddressBits));
}

// An index's table is kept at most three quarters full, so that a search for
// an absent id soon meets an empty slot.
bool TooFull(std::size_t nodes, std::size_t capacity) { return nodes * 4 > capacity * 3; }

// An index's table starts with room for the deepest tree searched node by node.
constexpr std::size_t kSmallestTable = 2 * kIndexedDepth;

// Constant-initialized: every search in any tree reaches it, and a function's
// static would be guarded on every call.
constinit IndexRegistry registry;

IndexRegistry& Indexes() { return registry; }

} // namespace

SlotTable SlotTable::Make(std::size_t capacity) {
  SlotTable table;
  table.data_ = tablePool.Take(capacity);
  if (table.data_ != nullptr) table.capacity_ = capacity;
  return table;
}

SlotTable::SlotTable(SlotTable&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

SlotTable& SlotTable::operator=(SlotTable&& other) noexcept {
  if (this != &other) {
    if (data_ != nullptr) tablePool.Give(data_, capacity_);
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

SlotTable::~SlotTable() {
  if (data_ != nullptr) tablePool.Give(data_, capacity_);
}

std::size_t AttitudeIndex::Home(unsigned short id) const {
  return static_cast<std::size_t>((id * 2654435769u) >> shift_) & mask_;
}

void AttitudeIndex::ReadAhead(unsigned short id) const {
  ids_.ReadAhead(id);
  if (slots_) __builtin_prefetch(slots_.Address(Home(id)));
}

// A search reads its slots side by side and then only the node it finds.
_Attitude* AttitudeIndex::Find(unsigned short id) const {
  if (!slots_ || id == kNoId) return nullptr;
  for (std::size_t at = Home(id);; at = (at + 1) & mask_) {
    const std::uint64_t entry = slots_[at];
    if (IdOf(entry) == id) return NodeOf(entry);
    if (entry == kEmpty) return nullptr;
  }
}

void AttitudeIndex::Place(std::uint64_t entry) { PlaceFrom(Home(IdOf(entry)), entry); }

// Puts the entry in the first empty slot from `at`, which lies in its run.
void AttitudeIndex::PlaceFrom(std::size_t at, std::uint64_t entry) {
  while (slots_[at] != kEmpty) at = (at + 1) & mask_;
  slots_[at] = entry;
}

// Nearly every entry finds an empty slot among the first four from its home:
// those are read together and the first empty one taken without a branch
// per slot, which filling a table would mispredict. Only for a table being
// filled, which is in the cache: in a table out of it, the slots after the
// home may cost a line more.
void AttitudeIndex::PlaceFilling(std::uint64_t entry) {
  const std::size_t home = Home(IdOf(entry));
  const unsigned empty = unsigned{slots_[home] == kEmpty} |
                         unsigned{slots_[(home + 1) & mask_] == kEmpty} << 1 |
                         unsigned{slots_[(home + 2) & mask_] == kEmpty} << 2 |
                         unsigned{slots_[(home + 3) & mask_] == kEmpty} << 3;
  PlaceFrom((home + static_cast<std::size_t>(std::countr_zero(empty | 16u))) & mask_, entry);
}

bool AttitudeIndex::Rehash(std::size_t capacity) {
  SlotTable table = SlotTable::Make(capacity);
  if (!table) return false;
  const SlotTable old = std::exchange(slots_, std::move(table));
  mask_ = capacity - 1;
  shift_ = 32 - std::countr_zero(capacity);
  for (std::size_t at = 0; at < old.Capacity(); ++at)
    if (old[at] != kEmpty) PlaceFilling(old[at]);
  return true;
}

// Of a new key's two in-order neighbours one lies in the other's subtree, and
// that one has no child on the new key's side: the new node hangs there.
_Attitude** AttitudeIndex::LinkFor(unsigned short id) const {
  if (ids_.Has(id)) return nullptr;
  const unsigned short belowId = ids_.Below(id);
  _Attitude* below = belowId != kNoId ? Find(belowId) : nullptr;
  if (below != nullptr && below->higher == nullptr) return &below->higher;
  return &Find(ids_.Above(id))->lower;
}

// A right child's parent is the in-order neighbour just below its subtree's
// smallest key; a left child's, the one just above its subtree's largest.
_Attitude** AttitudeIndex::LinkTo(unsigned short id, _Attitude** root) const {
  if (!ids_.Has(id)) return nullptr;
  _Attitude* node = Find(id);
  if (node == *root) return root;
  const _Attitude* smallest = node;
  while (smallest->lower != nullptr) smallest = smallest->lower;
  if (const unsigned short belowId = ids_.Below(smallest->id); belowId != kNoId) {
    _Attitude* below = Find(belowId);
    if (below->higher == node) return &below->higher;
  }
  const _Attitude* largest = node;
  while (largest->higher != nullptr) largest = largest->higher;
  return &Find(ids_.Above(largest->id))->lower;
}

bool AttitudeIndex::Add(_Attitude* node) {
  if (node->id == kNoId || !Packable(node)) return false;
  const std::size_t capacity = slots_.Capacity();
  if (TooFull(count_ + 1, capacity) && !Rehash(std::max(kSmallestTable, capacity * 2)))
    return false;
  if (!ids_.Add(node->id)) return false;
  Place(Packed(node->id, node));
  ++count_;
  return true;
}

// Backward shift: every node after the gap that may move into it does, so no
// search ever stops at a gap before its node.
void AttitudeIndex::Remove(unsigned short id) {
  ids_.Remove(id);
  --count_;
  std::size_t at = Home(id);
  while (IdOf(slots_[at]) != id) at = (at + 1) & mask_;
  for (std::size_t next = (at + 1) & mask_; slots_[next] != kEmpty; next = (next + 1) & mask_) {
    const std::size_t home = Home(IdOf(slots_[next]));
    if (((next - home) & mask_) >= ((next - at) & mask_)) {
      slots_[at] = slots_[next];
      at = next;
    }
  }
  slots_[at] = kEmpty;
}

bool AttitudeIndex::Fill(std::span<const IdAndNode> inOrder) {
  if (!inOrder.empty() && inOrder.front().id == kNoId) return false;
  std::size_t capacity = kSmallestTable;
  while (TooFull(inOrder.size(), capacity)) capacity *= 2;
  slots_ = SlotTable();
  if (!Rehash(capacity)) return false;
  // The largest id first: the bits are then allocated once.
  for (auto each = inOrder.rbegin(); each != inOrder.rend(); ++each) {
    if (!Packable(each->node) || !ids_.Add(each->id)) return false;
    PlaceFilling(Packed(each->id, each->node));
  }
  count_ = inOrder.size();
  return true;
}

AttitudeIndex* FindAttitudeIndex(const _Attitude* root) { return Indexes().Find(root); }

void AttitudeReadAhead::Add(const _Attitude* root) {
  if (root == nullptr || count_ == kBatch) return;
  Indexes().ReadAhead(root);
  roots_[count_++] = root;
}

void AttitudeReadAhead::Run(unsigned short id, unsigned short thenId) {
  for (unsigned i = 0; i < count_; ++i) {
    indexes_[i] = Indexes().Find(roots_[i]);
    if (indexes_[i] != nullptr)
      indexes_[i]->ReadAhead(id);
    else
      __builtin_prefetch(roots_[i]);
  }
  for (unsigned i = 0; i < count_; ++i) {
    const AttitudeIndex* index = indexes_[i];
    if (index == nullptr) continue;
    if (!index->Holds(id)) {
      indexes_[i] = nullptr;
      continue;
    }
    if (const _Attitude* node = index->Find(id)) __builtin_prefetch(node);
    if (thenId != kNoId) index->ReadAhead(thenId);
  }
  if (thenId == kNoId) return;
  for (unsigned i = 0; i < count_; ++i) {
    const AttitudeIndex* index = indexes_[i];
    if (index == nullptr) continue;
    if (index->Holds(thenId)) {
      if (const _Attitude* node = index->Find(thenId)) __builtin_prefetch(node);
      indexes_[i] = nullptr;
      continue;
    }
    if (const unsigned short below = index->Below(thenId); below != kNoId) index->ReadAhead(below);
    if (const unsigned short above = index->Above(thenId); above != kNoId) index->ReadAhead(above);
  }
  for (unsigned i = 0; i < count_; ++i) {
    const AttitudeIndex* index = indexes_[i];
    if (index == nullptr) continue;
    if (const _Attitude* below = index->Find(index->Below(thenId))) __builtin_prefetch(below);
    if (const _Attitude* above = index->Find(index->Above(thenId))) __builtin_prefetch(above);
  }
}

void IndexAttitudeTree(_Attitude* root) {
  std::vector<IdAndNode> nodes;
  try {
    VisitInKeyOrder(root, [&nodes](_Attitude& node) {
      nodes.push_back(IdAndNode{node.id, 0, &node});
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
