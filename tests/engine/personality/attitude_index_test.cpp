// Deep trees are searched through an index beside them; whatever is done to
// them, they must keep exactly the shape and the values of a plain search
// tree, since their dump records the shape.
#include "personality/attitude_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kvn.h"
#include "personality/attitude_tree.h"

namespace {

// A search tree kept the plain way, as the engine keeps trees without index.
class PlainTree {
public:
  PlainTree() = default;
  PlainTree(const PlainTree&) = delete;
  PlainTree& operator=(const PlainTree&) = delete;
  ~PlainTree() { Free(root_); }

  void Add(unsigned short id, signed char value) {
    Node** link = Link(id);
    if (*link == nullptr) *link = new Node{id, value};
  }
  void Set(unsigned short id, signed char value) {
    if (Node* node = *Link(id)) node->value = value;
  }
  // The removed node's place goes to the smallest node of its higher
  // subtree when it has two children.
  void Remove(unsigned short id) {
    Node** link = Link(id);
    Node* removed = *link;
    if (removed == nullptr) return;
    if (removed->lower == nullptr) {
      *link = removed->higher;
    } else if (removed->higher == nullptr) {
      *link = removed->lower;
    } else {
      Node** smallest = &removed->higher;
      while ((*smallest)->lower != nullptr) smallest = &(*smallest)->lower;
      Node* successor = *smallest;
      *smallest = successor->higher;
      successor->lower = removed->lower;
      successor->higher = removed->higher;
      *link = successor;
    }
    delete removed;
  }
  signed char Get(unsigned short id) {
    const Node* node = *Link(id);
    return node != nullptr ? node->value : static_cast<signed char>(KVN_NO_VALUE);
  }
  std::string Shape() const { return ShapeOf(root_); }

private:
  struct Node {
    unsigned short id;
    signed char value;
    Node* lower = nullptr;
    Node* higher = nullptr;
  };

  Node** Link(unsigned short id) {
    Node** link = &root_;
    while (*link != nullptr && (*link)->id != id)
      link = id < (*link)->id ? &(*link)->lower : &(*link)->higher;
    return link;
  }
  static void Free(Node* node) {
    while (node != nullptr) {
      Free(node->lower);
      Node* higher = node->higher;
      delete node;
      node = higher;
    }
  }
  static std::string ShapeOf(const Node* node) {
    std::string text;
    for (; node != nullptr; node = node->higher)
      text += std::to_string(node->id) + "(" + ShapeOf(node->lower) + ")";
    return text;
  }

  Node* root_ = nullptr;
};

// The same notation for an attitude tree: each node with its lower subtree,
// then the chain of its higher ones.
std::string ShapeOf(const _Attitude* node) {
  std::string text;
  for (; node != nullptr; node = node->higher)
    text += std::to_string(node->id) + "(" + ShapeOf(node->lower) + ")";
  return text;
}

struct Tree {
  _Attitude* root = nullptr;
  Tree() = default;
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  ~Tree() { DelAttitudeTree(&root); }
};

enum class Order { kAscending, kDescending, kRandom };

std::vector<unsigned short> Ids(Order order, int count, std::mt19937& random, int spacing = 3) {
  std::vector<unsigned short> ids;
  for (int i = 1; i <= count; ++i) ids.push_back(static_cast<unsigned short>(i * spacing));
  if (order == Order::kDescending) std::reverse(ids.begin(), ids.end());
  if (order == Order::kRandom) std::shuffle(ids.begin(), ids.end(), random);
  return ids;
}

TEST(AttitudeIndex, DeepTreesChangeAsPlainSearchTrees) {
  constexpr int kIds = 300;
  // Ids close together, and ids spread over the whole range of ids.
  for (int spacing : {3, 218})
    for (Order order : {Order::kAscending, Order::kDescending, Order::kRandom}) {
      SCOPED_TRACE("spacing " + std::to_string(spacing));
      const int idRange = spacing * kIds + 10;
      std::mt19937 random(17);
      Tree tree;
      PlainTree plain;
      for (unsigned short id : Ids(order, kIds, random, spacing)) {
        AddAttitude(id, static_cast<signed char>(id % 90), &tree.root);
        plain.Add(id, static_cast<signed char>(id % 90));
      }
      if (order != Order::kRandom) {
        ASSERT_NE(kvn::FindAttitudeIndex(tree.root), nullptr) << "a chain this deep has an index";
      }
      // Ids at, between and beyond the tree's: every kind of node is removed,
      // the root included, and ids come back where others were.
      for (int step = 0; step < 3000; ++step) {
        const auto id = static_cast<unsigned short>(random() % idRange);
        const auto value = static_cast<signed char>(static_cast<int>(random() % 199) - 99);
        switch (random() % 4) {
          case 0:
            kvn::RemoveAttitude(id, &tree.root);
            plain.Remove(id);
            break;
          case 1:
            UpdateAttitude(id, value, &tree.root, KVN_ATTITUDE_BOTH);
            plain.Add(id, value);
            plain.Set(id, value);
            break;
          case 2: {
            const unsigned short root = tree.root != nullptr ? tree.root->id : 0;
            kvn::RemoveAttitude(root, &tree.root);
            plain.Remove(root);
            break;
          }
          default: AddAttitude(id, value, &tree.root); plain.Add(id, value);
        }
        if (step % 100 == 0) {
          ASSERT_EQ(ShapeOf(tree.root), plain.Shape()) << "step " << step;
        }
      }
      EXPECT_EQ(ShapeOf(tree.root), plain.Shape());
      for (unsigned short id = 0; id < idRange; ++id)
        ASSERT_EQ(GetAttitude(id, tree.root, KVN_VIEW_VALUE1), plain.Get(id)) << "id " << id;
    }
}

// A freed tree's nodes are made again for other trees, its root among them:
// no index of the old tree may answer for the new one. Copies and restored
// trees are searched like their originals and change on their own.
TEST(AttitudeIndex, CopiedRestoredAndFreedTreesKeepTheirOwnNodes) {
  std::mt19937 random(3);
  Tree original;
  for (unsigned short id : Ids(Order::kAscending, 200, random))
    AddAttitude(id, static_cast<signed char>(id % 50), &original.root);
  std::vector<unsigned char> dump(GetAttitudeTreeDumpSize(original.root));
  ASSERT_EQ(DumpAttitudeTree2Buffer(original.root, dump.data()), dump.size());

  Tree copy;
  copy.root = CopyAttitudeTree(original.root);
  Tree restored;
  restored.root =
      RestoreAttitudeTreeFromBuffer(dump.data(), static_cast<unsigned short>(dump.size()));
  for (Tree* tree : {&copy, &restored}) {
    EXPECT_EQ(GetAttitude(600, tree->root, KVN_VIEW_VALUE1), 600 % 50);
    kvn::RemoveAttitude(600, &tree->root);
    AddAttitude(601, 7, &tree->root);
    EXPECT_EQ(GetAttitude(600, tree->root, KVN_VIEW_VALUE1), KVN_NO_VALUE);
    EXPECT_EQ(GetAttitude(601, tree->root, KVN_VIEW_VALUE1), 7);
  }
  EXPECT_EQ(GetAttitude(600, original.root, KVN_VIEW_VALUE1), 600 % 50);
  EXPECT_EQ(GetAttitude(601, original.root, KVN_VIEW_VALUE1), KVN_NO_VALUE);

  DelAttitudeTree(&original.root);
  Tree next;
  for (unsigned short id : {5, 3, 9}) AddAttitude(id, 1, &next.root);
  EXPECT_EQ(ShapeOf(next.root), "5(3())9()");
  EXPECT_EQ(GetAttitude(300, next.root, KVN_VIEW_VALUE1), KVN_NO_VALUE);
  EXPECT_EQ(GetAttitude(9, next.root, KVN_VIEW_VALUE1), 1);
}

} // namespace
