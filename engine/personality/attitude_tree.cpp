#include "personality/attitude_tree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "dbformat/little_endian.h"
#include "foundation/errors.h"
#include "personality/attitude_index.h"
#include "personality/attitude_nodes.h"
#include "personality/attitude_walks.h"
#include "personality/id_bits.h"

namespace kvn {
namespace {

constexpr const char* kAttitudeItemFormat = "att to %d=%d,";

constinit AttitudeNodeBlocks nodeBlocks;

constexpr int kEntryIdOffset = 0;
constexpr int kEntryValue0Offset = 2;
constexpr int kEntryValue1Offset = 3;

_Attitude* FindNode(unsigned short id, _Attitude* node) {
  // Most searches in another being's tree are for a being it has no
  // attitude toward: the ids' bits, which lie close together and stay in
  // the cache, answer those.
  if (const AttitudeIndex* index = FindAttitudeIndex(node))
    return index->Holds(id) ? index->Find(id) : nullptr;
  while (node != nullptr && node->id != id) node = id < node->id ? node->lower : node->higher;
  return node;
}

// The link that holds the node of this id, or the empty link where it
// belongs, in a tree without index; `depth` counts the nodes passed.
_Attitude** FindLink(unsigned short id, _Attitude** link, unsigned& depth) {
  depth = 0;
  while (*link != nullptr && (*link)->id != id) {
    link = id < (*link)->id ? &(*link)->lower : &(*link)->higher;
    ++depth;
  }
  return link;
}

int InsertNode(unsigned short id, signed char value0, signed char value1, _Attitude** root) {
  if (root == nullptr) return 0;
  AttitudeIndex* index = FindAttitudeIndex(*root);
  _Attitude** link = nullptr;
  unsigned depth = 0;
  if (index != nullptr) {
    link = index->LinkFor(id);
    if (link == nullptr) return 0;
  } else {
    link = FindLink(id, root, depth);
    if (*link != nullptr) return 0;
  }
  _Attitude* node = nodeBlocks.Make(id, value0, value1);
  if (node == nullptr) return 0;
  *link = node;
  if (index != nullptr && !index->Add(node)) DropAttitudeIndex(*root);
  if (index == nullptr && depth >= kIndexedDepth) IndexAttitudeTree(*root);
  return 1;
}

signed char LimitAttitude(int value) {
  return static_cast<signed char>(std::clamp<int>(value, kLowestAttitude, kHighestAttitude));
}

bool TargetsValue0(unsigned char target) {
  return target == KVN_ATTITUDE_VALUE0 || target == KVN_ATTITUDE_BOTH;
}
bool TargetsValue1(unsigned char target) {
  return target == KVN_ATTITUDE_VALUE1 || target == KVN_ATTITUDE_BOTH;
}

// A change is applied in 16 bits, wrapping, before it is limited.
signed char ChangedAttitude(signed char value, short change) {
  return LimitAttitude(static_cast<short>(value + change));
}

// One "att to %d=%d," item of Attitudes2String; the longest, for key 65535
// and value -128, takes 18 characters.
struct AttitudeItemText {
  char text[24];
  int length;
  std::size_t size() const { return static_cast<std::size_t>(length); }
};

AttitudeItemText AttitudeItem(const _Attitude& node) {
  AttitudeItemText item{};
  item.length = std::snprintf(item.text, sizeof item.text, kAttitudeItemFormat,
                              static_cast<int>(node.id), static_cast<int>(node.value0));
  return item;
}

// The keys of a tree being rebuilt from a dump as bits, with their nodes by
// key: the in-order neighbours of a new key are found in constant time.
class KeyIndex {
public:
  // Null when there is no memory for the index.
  static std::unique_ptr<KeyIndex> Make() {
    std::unique_ptr<KeyIndex> index(new (std::nothrow) KeyIndex);
    if (index && !index->nodes_) index.reset();
    return index;
  }

  bool Has(unsigned short key) const { return keys_.Has(key); }

  // False when memory ran out.
  bool Add(_Attitude* node) {
    if (!keys_.Add(node->id)) return false;
    nodes_[node->id] = node;
    return true;
  }

  // The node of the next smaller (larger) key, or null.
  _Attitude* Below(unsigned short key) const { return NodeOf(keys_.Below(key)); }
  _Attitude* Above(unsigned short key) const { return NodeOf(keys_.Above(key)); }

private:
  static constexpr unsigned kKeys = 65536;

  // Only the entries of keys present are ever read, so the table of nodes
  // is left unfilled.
  KeyIndex() : nodes_(new (std::nothrow) _Attitude*[kKeys]) {}

  // Key 0 is no being's: it stands for none.
  _Attitude* NodeOf(unsigned short key) const { return key != 0 ? nodes_[key] : nullptr; }

  IdBits keys_;
  std::unique_ptr<_Attitude*[]> nodes_;
};

// Dumps up to this many entries are rebuilt through their keys kept in
// order, each new one moving those above it; larger ones through the key
// space's bitmap, whose table of 65536 nodes costs more than a small tree.
constexpr unsigned kIndexedRestoreEntries = 1024;

// Rebuilds the tree the entries give when inserted one after the other, as
// RestoreIndexed does, with the in-order neighbours of a new key found among
// the keys so far, kept in order in an array with room at both ends: a new
// key moves the shorter side, so a dump in descending order (a chain's)
// costs no moves at all. `inOrder` is then the tree's nodes in id order,
// valid until the next restore, and `depth` the depth of its deepest node.
// Returns false when the array cannot be allocated.
bool RestoreSorted(const unsigned char* buffer, unsigned entries, _Attitude*& root,
                   std::span<const IdAndNode>& inOrder, unsigned& depth) {
  using Key = IdAndNode;
  // Kept from one restore to the next (the engine is single-threaded): a
  // population restores a tree for every being.
  static std::vector<Key> keys;
  try {
    keys.resize(2 * std::size_t{entries} + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The keys so far lie in [begin, stop).
  Key* begin = keys.data() + entries;
  Key* stop = begin;
  const unsigned char* const last = buffer + std::size_t{entries} * kAttitudeEntrySize;
  for (const unsigned char* entry = buffer; entry != last; entry += kAttitudeEntrySize) {
    const unsigned short id = le::ReadU16(entry + kEntryIdOffset);
    if (id == 0) continue;
    // A chain's dump comes in descending or ascending order: most keys go
    // to an end of the array.
    Key* above = begin == stop || id < begin->id ? begin
                 : stop[-1].id < id
                     ? stop
                     : std::lower_bound(begin, stop, id, [](const Key& key, unsigned short wanted) {
                         return key.id < wanted;
                       });
    if (above != stop && above->id == id) continue;
    _Attitude* node = nodeBlocks.Make(id, le::ReadS8(entry + kEntryValue0Offset),
                                      le::ReadS8(entry + kEntryValue1Offset));
    if (node == nullptr) continue;
    unsigned short nodeDepth = 0;
    if (root == nullptr) {
      root = node;
    } else if (above != begin && above[-1].node->higher == nullptr) {
      above[-1].node->higher = node;
      nodeDepth = static_cast<unsigned short>(above[-1].depth + 1);
    } else {
      above->node->lower = node;
      nodeDepth = static_cast<unsigned short>(above->depth + 1);
    }
    depth = std::max<unsigned>(depth, nodeDepth);
    if (above - begin < stop - above) {
      std::move(begin, above, begin - 1);
      --begin;
      above[-1] = Key{id, nodeDepth, node};
    } else {
      std::move_backward(above, stop, stop + 1);
      ++stop;
      *above = Key{id, nodeDepth, node};
    }
  }
  inOrder = std::span<const IdAndNode>(begin, stop);
  return true;
}

// Rebuilds the tree the entries give when inserted one after the other: the
// same shape, for a new key always hangs under one of its in-order
// neighbours, below the one that has room on its side (the deeper of the
// two). Returns false when the index cannot be allocated.
bool RestoreIndexed(const unsigned char* buffer, unsigned entries, _Attitude*& root) {
  const std::unique_ptr<KeyIndex> index = KeyIndex::Make();
  if (!index) return false;
  for (unsigned i = 0; i < entries; ++i) {
    const unsigned char* entry = buffer + i * kAttitudeEntrySize;
    const unsigned short id = le::ReadU16(entry + kEntryIdOffset);
    if (id == 0 || index->Has(id)) continue;
    _Attitude* node = nodeBlocks.Make(id, le::ReadS8(entry + kEntryValue0Offset),
                                      le::ReadS8(entry + kEntryValue1Offset));
    if (node == nullptr) continue;
    if (root == nullptr) {
      root = node;
    } else if (_Attitude* below = index->Below(id); below != nullptr && below->higher == nullptr) {
      below->higher = node;
    } else {
      index->Above(id)->lower = node;
    }
    if (!index->Add(node)) return false;
  }
  return true;
}

std::size_t CountNodes(_Attitude* root) {
  if (const AttitudeIndex* index = FindAttitudeIndex(root)) return index->Count();
  std::size_t count = 0;
  VisitInKeyOrder(root, [&count](const _Attitude&) { ++count; });
  return count;
}

} // namespace

void RemoveAttitude(unsigned short id, _Attitude** root) {
  if (root == nullptr) return;
  _Attitude* const oldRoot = *root;
  AttitudeIndex* index = FindAttitudeIndex(oldRoot);
  _Attitude** link = nullptr;
  if (index != nullptr) {
    link = index->LinkTo(id, root);
    if (link == nullptr) return;
  } else {
    unsigned depth = 0;
    link = FindLink(id, root, depth);
  }
  _Attitude* removed = *link;
  if (removed == nullptr) return;
  if (removed->lower == nullptr) {
    *link = removed->higher;
  } else if (removed->higher == nullptr) {
    *link = removed->lower;
  } else {
    _Attitude** smallestLink = &removed->higher;
    while ((*smallestLink)->lower != nullptr) smallestLink = &(*smallestLink)->lower;
    _Attitude* successor = *smallestLink;
    *smallestLink = successor->higher;
    successor->lower = removed->lower;
    successor->higher = removed->higher;
    *link = successor;
  }
  if (index != nullptr) {
    index->Remove(id);
    MoveAttitudeIndex(oldRoot, *root);
  }
  nodeBlocks.Free(removed);
}

std::size_t CountAttitudes(_Attitude* root) { return CountNodes(root); }

std::size_t WriteAttitudesInShapeOrder(_Attitude* root, unsigned char* entries) {
  unsigned char* entry = entries;
  VisitInPreOrder(root, [&entry](const _Attitude& node) {
    le::WriteU16(entry + kEntryIdOffset, node.id);
    le::WriteS8(entry + kEntryValue0Offset, node.value0);
    le::WriteS8(entry + kEntryValue1Offset, node.value1);
    entry += kAttitudeEntrySize;
  });
  return static_cast<std::size_t>(entry - entries);
}

_Attitude* RestoreAttitudeEntries(const unsigned char* buffer, unsigned entries) {
  _Attitude* root = nullptr;
  if (buffer == nullptr) return root;
  // A dump long enough to make a deep tree is searched through an index.
  std::span<const IdAndNode> inOrder;
  unsigned depth = 0;
  if (entries > kIndexedRestoreEntries) {
    if (RestoreIndexed(buffer, entries, root)) {
      IndexAttitudeTree(root);
      return root;
    }
  } else if (RestoreSorted(buffer, entries, root, inOrder, depth)) {
    // Indexed when adding the entries one by one would have indexed it.
    if (depth >= kIndexedDepth) IndexAttitudeTree(root, inOrder);
    return root;
  }
  for (unsigned i = 0; i < entries; ++i) {
    const unsigned char* entry = buffer + i * kAttitudeEntrySize;
    const unsigned short id = le::ReadU16(entry + kEntryIdOffset);
    if (id == 0) continue;
    InsertNode(id, le::ReadS8(entry + kEntryValue0Offset), le::ReadS8(entry + kEntryValue1Offset),
               &root);
  }
  return root;
}

} // namespace kvn

signed char GetAttitude(unsigned short id, _Attitude* root, int view) {
  const _Attitude* node = kvn::FindNode(id, root);
  if (node == nullptr) return KVN_NO_VALUE;
  return view == 1 ? node->value1 : node->value0;
}

int AddAttitude(unsigned short id, signed char value, _Attitude** root) {
  return kvn::InsertNode(id, value, value, root);
}

int ModifyAttitude(unsigned short id, short change, _Attitude* root, unsigned char target) {
  _Attitude* node = kvn::FindNode(id, root);
  if (node == nullptr) return 0;
  if (kvn::TargetsValue0(target)) node->value0 = kvn::ChangedAttitude(node->value0, change);
  if (kvn::TargetsValue1(target)) node->value1 = kvn::ChangedAttitude(node->value1, change);
  return 1;
}

int UpdateAttitude(unsigned short id, signed char value, _Attitude** root, unsigned char target) {
  if (root == nullptr) return 0;
  const signed char limited = kvn::LimitAttitude(value);
  _Attitude* node = kvn::FindNode(id, *root);
  if (node == nullptr) return AddAttitude(id, limited, root);
  if (kvn::TargetsValue0(target)) node->value0 = limited;
  if (kvn::TargetsValue1(target)) node->value1 = limited;
  return 1;
}

void DelAttitudeTree(_Attitude** root) {
  if (root == nullptr) return;
  kvn::DropAttitudeIndex(*root);
  // Rotating each lower child up turns the tree into a chain of higher links
  // that is freed front to back, whatever the depth.
  _Attitude* node = *root;
  while (node != nullptr) {
    if (node->lower != nullptr) {
      _Attitude* lower = node->lower;
      node->lower = lower->higher;
      lower->higher = node;
      node = lower;
    } else {
      _Attitude* higher = node->higher;
      kvn::nodeBlocks.Free(node);
      node = higher;
    }
  }
  *root = nullptr;
}

_Attitude* CopyAttitudeTree(_Attitude* root) {
  struct PendingCopy {
    const _Attitude* source;
    _Attitude** link;
  };
  _Attitude* copy = nullptr;
  try {
    std::vector<PendingCopy> pending;
    if (root != nullptr) pending.push_back({root, &copy});
    while (!pending.empty()) {
      const PendingCopy next = pending.back();
      pending.pop_back();
      const _Attitude& source = *next.source;
      // A node that cannot be allocated leaves its whole subtree out of the copy.
      _Attitude* node = kvn::nodeBlocks.Make(source.id, source.value0, source.value1);
      if (node == nullptr) continue;
      *next.link = node;
      if (source.higher != nullptr) pending.push_back({source.higher, &node->higher});
      if (source.lower != nullptr) pending.push_back({source.lower, &node->lower});
    }
  } catch (const std::bad_alloc&) {
    // Every node copied so far hangs at its place: the partial copy is a sound tree.
  }
  if (kvn::FindAttitudeIndex(root) != nullptr) kvn::IndexAttitudeTree(copy);
  return copy;
}

std::size_t GetAttitudeTreeDumpSize(_Attitude* root) {
  return kvn::CountNodes(root) * kvn::kAttitudeEntrySize;
}

unsigned short DumpAttitudeTree2Buffer(_Attitude* root, unsigned char* buffer) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (buffer == nullptr) return 0;
  const std::size_t length = GetAttitudeTreeDumpSize(root);
  if (!kvn::FitsSavedLength(length)) return 0;
  // The dump is in post-order (lower, higher, node); walking the reverse
  // order and filling the buffer from its end yields it without a stack.
  unsigned char* entry = buffer + length;
  kvn::VisitInReverseDumpOrder(root, [&entry](const _Attitude& node) {
    entry -= kvn::kAttitudeEntrySize;
    kvn::le::WriteU16(entry + kvn::kEntryIdOffset, node.id);
    kvn::le::WriteS8(entry + kvn::kEntryValue0Offset, node.value0);
    kvn::le::WriteS8(entry + kvn::kEntryValue1Offset, node.value1);
  });
  return static_cast<unsigned short>(length);
}

_Attitude* RestoreAttitudeTreeFromBuffer(unsigned char* buffer, unsigned short length) {
  return kvn::RestoreAttitudeEntries(buffer, length / kvn::kAttitudeEntrySize);
}

std::size_t GetAttitudes2StringSize(_Attitude* root) {
  std::size_t size = 1;
  kvn::VisitInKeyOrder(root,
                       [&size](const _Attitude& node) { size += kvn::AttitudeItem(node).size(); });
  return size;
}

std::size_t Attitudes2StringN(_Attitude* root, char* text, std::size_t capacity) {
  if (text == nullptr || capacity == 0) return GetAttitudes2StringSize(root);
  const void* terminator = std::memchr(text, '\0', capacity);
  std::size_t length = terminator != nullptr
                           ? static_cast<std::size_t>(static_cast<const char*>(terminator) - text)
                           : capacity;
  // A text that fills the whole buffer loses its last character to the terminator.
  if (length == capacity) text[--length] = '\0';
  std::size_t needed = length + 1;
  bool full = false;
  kvn::VisitInKeyOrder(root, [&](const _Attitude& node) {
    const kvn::AttitudeItemText item = kvn::AttitudeItem(node);
    needed += item.size();
    // Only whole items, in key order: once one does not fit, none follows.
    if (full || length + item.size() >= capacity) {
      full = true;
      return;
    }
    std::memcpy(text + length, item.text, item.size() + 1);
    length += item.size();
  });
  return needed;
}

void Attitudes2String(_Attitude* root, char* text) {
  Attitudes2StringN(root, text, std::numeric_limits<std::size_t>::max());
}
