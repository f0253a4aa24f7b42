/*
 * Tests the attitude tree, a binary search tree of _Attitude nodes keyed by unsigned 16-bit id,
 * each holding value0 and value1. AddAttitude grows it in insertion order, ModifyAttitude and
 * UpdateAttitude change targeted values within -99..99, and RemoveAttitude relinks it. Copy, dump,
 * restore and text functions convert whole trees. The helpers render trees as Shape strings and
 * post-order entries so that trees can be compared whole, and Tree frees each tree a test builds.
 */
#include "personality/attitude_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "kvn.h"

namespace {

// Owns a tree for one test, so LeakSanitizer sees every node freed.
struct Tree {
  _Attitude* root = nullptr;

  Tree() = default;
  // Each key gets the value key / 2, so a node can be told by its value.
  Tree(std::initializer_list<unsigned short> keys) {
    // Giving key k the value k / 2 lets a node be recognized by its value after it has been moved
    // by removal or restoring.
    for (unsigned short key : keys) AddAttitude(key, static_cast<signed char>(key / 2), &root);
  }
  ~Tree() { DelAttitudeTree(&root); }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // Follows the search path, so it finds a node only while the tree keeps search order; an absent
  // key gives nullptr.
  _Attitude* Node(unsigned short key) const {
    _Attitude* node = root;
    while (node != nullptr && node->id != key) node = key < node->id ? node->lower : node->higher;
    return node;
  }
};

// The shape of a tree: "key" for a leaf, "key(lower,higher)" otherwise, "-"
// for a missing child.
std::string Shape(const _Attitude* node) {
  // "-" marks only the missing side of a node with one child. For example, keys 5, 3, 8, 4, 9
  // added in turn give "5(3(-,4),8(-,9))".
  if (node == nullptr) return "-";
  std::string text = std::to_string(node->id);
  if (node->lower == nullptr && node->higher == nullptr) return text;
  return text + "(" + Shape(node->lower) + "," + Shape(node->higher) + ")";
}

// Entries "key:value0:value1" in the order a dump must hold them.
void PostOrder(const _Attitude* node, std::vector<std::string>& out) {
  // Lower subtree, then higher subtree, then the node: the order a dump is checked against.
  if (node == nullptr) return;
  PostOrder(node->lower, out);
  PostOrder(node->higher, out);
  out.push_back(std::to_string(node->id) + ":" + std::to_string(node->value0) + ":" +
                std::to_string(node->value1));
}

// Each 4-byte entry holds the key low byte first, then value0 and value1 as signed bytes, so {4,
// 1, 0xFB, 7} reads as "260:-5:7". The loop bound drops a trailing entry shorter than 4 bytes.
std::vector<std::string> DumpEntries(const unsigned char* bytes, unsigned short length) {
  std::vector<std::string> entries;
  for (unsigned short i = 0; i + 4 <= length; i += 4) {
    entries.push_back(std::to_string(bytes[i] | (bytes[i + 1] << 8)) + ":" +
                      std::to_string(static_cast<signed char>(bytes[i + 2])) + ":" +
                      std::to_string(static_cast<signed char>(bytes[i + 3])));
  }
  return entries;
}

// Inserted in this order, the tree has nodes with two children whose
// successor is the direct higher child (70), deeper with a child of its own
// (50), and deeper without children (30).
constexpr std::initializer_list<unsigned short> kNineKeys = {50, 30, 70, 20, 40, 60, 80, 65, 35};
constexpr const char* kNineKeysShape = "50(30(20,40(35,-)),70(60(-,65),80))";

TEST(GetAttitude, ReadsTheRequestedViewOrReportsNoAttitude) {
  // View 1 reads value1, while views 0, 2 and -1 all read value0. An absent key, whether above or
  // below the only one, gives -127.
  Tree tree{5};
  tree.root->value0 = -20;
  tree.root->value1 = 30;
  struct Case {
    unsigned short key;
    int view;
    signed char expected;
  } cases[] = {
      {5, 1, 30}, {5, 0, -20}, {5, 2, -20}, {5, -1, -20}, {6, 1, -127}, {4, 0, -127},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetAttitude(c.key, tree.root, c.view), c.expected)
        << "key " << c.key << " view " << c.view;
  }
  // A null root reads as no attitude rather than failing.
  EXPECT_EQ(GetAttitude(5, nullptr, 1), KVN_NO_VALUE);
}

TEST(AddAttitude, ShapesTheTreeByInsertionOrderWithUnsignedKeys) {
  Tree tree{5, 3, 8, 4, 9};
  EXPECT_EQ(Shape(tree.root), "5(3(-,4),8(-,9))");

  // Keys compare unsigned: 32768 and 65535 go on the higher side of 1, and 0 on the lower.
  Tree wide{1, 32768, 65535, 0};
  EXPECT_EQ(Shape(wide.root), "1(0,32768(-,65535))");
}

TEST(AddAttitude, StoresNewValuesUnlimitedAndNeverReplaces) {
  Tree tree;
  // A new key stores its value in both value0 and value1 without the -99..99 limit, so 120 and
  // -128 stay as given.
  EXPECT_EQ(AddAttitude(7, 120, &tree.root), 1);
  EXPECT_EQ(AddAttitude(9, -128, &tree.root), 1);
  // An existing key returns 0 and keeps its old values.
  EXPECT_EQ(AddAttitude(7, 10, &tree.root), 0);
  EXPECT_EQ(tree.Node(7)->value0, 120);
  EXPECT_EQ(tree.Node(7)->value1, 120);
  EXPECT_EQ(tree.Node(9)->value0, -128);
  EXPECT_EQ(tree.Node(9)->value1, -128);
  EXPECT_EQ(Shape(tree.root), "7(-,9)");

  EXPECT_EQ(AddAttitude(7, 10, nullptr), 0);
}

// Target 2 changes both values, target 0 only value1 and target 1 only value0. Targets 3 and 255
// change nothing yet still return 1.
TEST(ModifyAttitude, AddsTheChangeToTheTargetedValuesWithinLimits) {
  struct Case {
    signed char value0, value1;
    short change;
    unsigned char target;
    signed char expected0, expected1;
  } cases[] = {
      {80, 80, 50, 2, 99, 99},       {-10, -10, -250, 2, -99, -99}, {10, 20, -3, 2, 7, 17},
      {99, 99, 32767, 2, -99, -99}, // the sum wraps in 16 bits before it is limited
      {-99, -99, -32768, 2, 99, 99}, {10, 20, 5, 0, 10, 25},        {10, 20, 5, 1, 15, 20},
      {10, 20, 5, 3, 10, 20},        {10, 20, 5, 255, 10, 20},
  };
  for (const Case& c : cases) {
    Tree tree{4, 6};
    tree.Node(6)->value0 = c.value0;
    tree.Node(6)->value1 = c.value1;
    // In 16 bits, 99 + 32767 = 32866 wraps to -32670 and is limited to -99, and -99 - 32768 wraps
    // to 32669, which becomes 99.
    EXPECT_EQ(ModifyAttitude(6, c.change, tree.root, c.target), 1);
    EXPECT_EQ(tree.Node(6)->value0, c.expected0)
        << "change " << c.change << " target " << int{c.target};
    EXPECT_EQ(tree.Node(6)->value1, c.expected1)
        << "change " << c.change << " target " << int{c.target};
  }
}

TEST(ModifyAttitude, AbsentKeyChangesNothing) {
  Tree tree{4, 6};
  // Key 5 lies between the two stored keys; the miss returns 0 and leaves the shape alone.
  EXPECT_EQ(ModifyAttitude(5, 10, tree.root, 2), 0);
  EXPECT_EQ(Shape(tree.root), "4(-,6)");
  EXPECT_EQ(ModifyAttitude(5, 10, nullptr, 2), 0);
}

// Sets instead of adding, limiting 120 to 99 and -128 to -99. The targets work as in
// ModifyAttitude: 0 for value1, 1 for value0, 2 for both. Target 9 leaves both values unchanged
// yet returns 1.
TEST(UpdateAttitude, SetsTheTargetedValuesToTheLimitedValue) {
  struct Case {
    signed char value;
    unsigned char target;
    signed char expected0, expected1;
  } cases[] = {
      {120, 2, 99, 99}, {-128, 2, -99, -99}, {50, 0, 10, 50}, {50, 1, 50, 20}, {50, 9, 10, 20},
  };
  for (const Case& c : cases) {
    Tree tree{6};
    tree.root->value0 = 10;
    tree.root->value1 = 20;
    EXPECT_EQ(UpdateAttitude(6, c.value, &tree.root, c.target), 1);
    EXPECT_EQ(tree.root->value0, c.expected0)
        << "value " << int{c.value} << " target " << int{c.target};
    EXPECT_EQ(tree.root->value1, c.expected1)
        << "value " << int{c.value} << " target " << int{c.target};
  }
}

TEST(UpdateAttitude, AbsentKeyIsAddedWithBothValuesWhateverTheTarget) {
  Tree tree{6};
  // On an existing node, target 0 would touch only value1, but a new node gets the limited value
  // 99 in both values.
  EXPECT_EQ(UpdateAttitude(3, 120, &tree.root, 0), 1);
  EXPECT_EQ(tree.Node(3)->value0, 99);
  EXPECT_EQ(tree.Node(3)->value1, 99);
  EXPECT_EQ(Shape(tree.root), "6(3,-)");
  EXPECT_EQ(UpdateAttitude(3, 10, nullptr, 2), 0);
}

TEST(RemoveAttitude, RelinksTheTreeAndKeepsEveryOtherKeyFindable) {
  struct Case {
    unsigned short key;
    const char* shape;
  } cases[] = {
      {50, "60(30(20,40(35,-)),70(65,80))"},      // root; successor deeper, with a child
      {70, "50(30(20,40(35,-)),80(60(-,65),-))"}, // successor is the direct higher child
      {30, "50(35(20,40),70(60(-,65),80))"},      // successor deeper, a leaf
      {20, "50(30(-,40(35,-)),70(60(-,65),80))"}, // leaf
      {60, "50(30(20,40(35,-)),70(65,80))"},      // only a higher child
      {40, "50(30(20,35),70(60(-,65),80))"},      // only a lower child
      {99, kNineKeysShape},                       // absent
  };
  // A node with two children is replaced by the smallest key of its higher subtree. Removing 50
  // raises 60, and 60's higher child 65 takes its place under 70. Every remaining key must still
  // read key / 2, which shows moved nodes kept their values.
  for (const Case& c : cases) {
    Tree tree(kNineKeys);
    kvn::RemoveAttitude(c.key, &tree.root);
    EXPECT_EQ(Shape(tree.root), c.shape) << "removing " << c.key;
    for (unsigned short key : kNineKeys) {
      const signed char expected = key == c.key ? KVN_NO_VALUE : key / 2;
      EXPECT_EQ(GetAttitude(key, tree.root, 1), expected) << "removing " << c.key;
    }
  }
}

TEST(RemoveAttitude, LastNodeEmptiesTheRootAndNullRootsAreIgnored) {
  Tree tree{5};
  // Removing the only node leaves a null root. Removing again from the empty tree, or through a
  // null pointer, does nothing.
  kvn::RemoveAttitude(5, &tree.root);
  EXPECT_EQ(tree.root, nullptr);
  kvn::RemoveAttitude(5, &tree.root);
  kvn::RemoveAttitude(5, nullptr);
}

TEST(DelAttitudeTree, FreesEveryNodeAndClearsTheRoot) {
  _Attitude* root = nullptr;
  for (unsigned short key : kNineKeys) AddAttitude(key, 1, &root);
  // Freeing clears the root, so the second call meets an empty tree; a null pointer is accepted
  // too.
  DelAttitudeTree(&root);
  EXPECT_EQ(root, nullptr);
  DelAttitudeTree(&root);
  DelAttitudeTree(nullptr);
}

TEST(CopyAttitudeTree, GivesAnIndependentTreeOfTheSameShape) {
  Tree original(kNineKeys);
  original.Node(65)->value0 = -7;
  Tree copy;
  // The copy must match the original's shape and, in post order, every node's values.
  copy.root = CopyAttitudeTree(original.root);
  EXPECT_EQ(Shape(copy.root), kNineKeysShape);
  std::vector<std::string> originalEntries, copyEntries;
  PostOrder(original.root, originalEntries);
  PostOrder(copy.root, copyEntries);
  EXPECT_EQ(copyEntries, originalEntries);

  // Changing 65 and removing the root 50 in the copy must leave the original's value -7 and its
  // shape intact.
  ModifyAttitude(65, 50, copy.root, 2);
  kvn::RemoveAttitude(50, &copy.root);
  EXPECT_EQ(GetAttitude(65, original.root, 0), -7);
  EXPECT_EQ(Shape(original.root), kNineKeysShape);

  EXPECT_EQ(CopyAttitudeTree(nullptr), nullptr);
}

TEST(DumpAttitudeTree2Buffer, WritesFourBytesPerNodeInPostOrder) {
  Tree tree{5, 3, 8};
  tree.Node(3)->value0 = -30;
  tree.Node(3)->value1 = -31;
  tree.Node(8)->value1 = 81;
  // The 0xEE filler shows that the dump writes exactly 12 bytes, four per node.
  std::vector<unsigned char> buffer(16, 0xEE);
  ASSERT_EQ(DumpAttitudeTree2Buffer(tree.root, buffer.data()), 12);
  // Post order gives 3, 8, 5. Key 3 carries -30 and -31 (0xE2, 0xE1), key 8 carries 8 / 2 = 4 and
  // 81, and the root 5 carries 2 and 2.
  const std::vector<unsigned char> expected = {3, 0, 0xE2, 0xE1, 8,    0,    4,    81,
                                               5, 0, 2,    2,    0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(buffer, expected);
  EXPECT_EQ(Shape(tree.root), "5(3,8)");

  Tree empty;
  // An empty tree or a null buffer writes nothing and returns 0.
  EXPECT_EQ(DumpAttitudeTree2Buffer(empty.root, buffer.data()), 0);
  EXPECT_EQ(DumpAttitudeTree2Buffer(tree.root, nullptr), 0);
}

TEST(DumpAttitudeTree2Buffer, FollowsPostOrderAndLeavesTheTreeAsItWas) {
  Tree tree(kNineKeys);
  tree.Node(35)->value1 = -99;
  std::vector<unsigned char> buffer(9 * 4);
  ASSERT_EQ(DumpAttitudeTree2Buffer(tree.root, buffer.data()), 36);
  std::vector<std::string> expected;
  PostOrder(tree.root, expected);
  EXPECT_EQ(DumpEntries(buffer.data(), 36), expected);
  EXPECT_EQ(Shape(tree.root), kNineKeysShape);
}

TEST(RestoreAttitudeTreeFromBuffer, RebuildsTheDumpedNodes) {
  Tree tree{5, 3, 8};
  tree.Node(8)->value1 = 81;
  unsigned char buffer[12];
  DumpAttitudeTree2Buffer(tree.root, buffer);
  Tree restored;
  restored.root = RestoreAttitudeTreeFromBuffer(buffer, sizeof buffer);
  // Entries are added in dump order 3, 8, 5, so 3 becomes the root, 8 its higher child and 5 the
  // lower child of 8.
  EXPECT_EQ(Shape(restored.root), "3(-,8(5,-))"); // same nodes, insertion-order shape
  for (unsigned short key : {3, 5, 8}) {
    EXPECT_EQ(GetAttitude(key, restored.root, 0), GetAttitude(key, tree.root, 0));
    EXPECT_EQ(GetAttitude(key, restored.root, 1), GetAttitude(key, tree.root, 1));
  }
}

// Key 0 entries are skipped, a repeated key keeps the first entry's values, and a trailing cut
// entry is ignored. Fewer than four bytes give an empty tree.
TEST(RestoreAttitudeTreeFromBuffer, TakesOnlyCompleteEntriesWithNonzeroFirstKeys) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes; // exactly the given length
    std::vector<std::string> nodes;   // post-order
  } cases[] = {
      {"separate values", {4, 1, 0xFB, 7}, {"260:-5:7"}},
      {"key 0 skipped", {0, 0, 1, 1, 4, 0, 2, 2}, {"4:2:2"}},
      {"first duplicate kept", {4, 0, 1, 1, 4, 0, 9, 9, 2, 0, 3, 3}, {"2:3:3", "4:1:1"}},
      {"cut entry ignored", {4, 0, 1, 2, 6, 0, 3}, {"4:1:2"}},
      {"shorter than an entry", {4, 0, 1}, {}},
      {"empty", {}, {}},
  };
  for (Case& c : cases) {
    Tree restored;
    restored.root =
        RestoreAttitudeTreeFromBuffer(c.bytes.data(), static_cast<unsigned short>(c.bytes.size()));
    std::vector<std::string> nodes;
    PostOrder(restored.root, nodes);
    EXPECT_EQ(nodes, c.nodes) << c.name;
  }
  // A null buffer gives a null root, whatever length is claimed.
  EXPECT_EQ(RestoreAttitudeTreeFromBuffer(nullptr, 8), nullptr);
}

// Whatever the entries, the rebuilt tree has the shape that adding them one
// after the other gives: small dumps and large ones, chains, duplicates and
// key 0 included.
TEST(RestoreAttitudeTreeFromBuffer, GivesTheShapeOfAddingTheEntriesInTurn) {
  std::mt19937 generator(5);
  struct Keys {
    const char* name;
    std::function<unsigned short(int, int)> key; // entry index, entry count
  } orders[] = {
      {"random", [&](int, int) { return static_cast<unsigned short>(generator()); }},
      {"few keys", [&](int, int) { return static_cast<unsigned short>(generator() % 40); }},
      {"ascending", [](int i, int) { return static_cast<unsigned short>(i + 1); }},
      {"descending", [](int i, int n) { return static_cast<unsigned short>(n - i); }},
      {"zigzag",
       [](int i, int n) { return static_cast<unsigned short>(i % 2 ? i + 1 : 2 * n - i); }},
      {"extremes", [](int i, int) { return static_cast<unsigned short>(i % 2 ? 65535 - i : i); }},
  };
  for (const Keys& order : orders) {
    for (int count : {1, 2, 63, 64, 65, 300, 3000}) {
      std::vector<unsigned char> dump;
      Tree added;
      for (int i = 0; i < count; ++i) {
        const unsigned short key = order.key(i, count);
        const auto value0 = static_cast<signed char>(generator());
        const auto value1 = static_cast<signed char>(generator());
        dump.insert(dump.end(),
                    {static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8),
                     static_cast<unsigned char>(value0), static_cast<unsigned char>(value1)});
        // The reference tree skips key 0 and sets value1 only when the key was new, matching a
        // restore that keeps the first of duplicate keys.
        if (key != 0 && AddAttitude(key, value0, &added.root)) added.Node(key)->value1 = value1;
      }
      Tree restored;
      restored.root =
          RestoreAttitudeTreeFromBuffer(dump.data(), static_cast<unsigned short>(dump.size()));
      std::vector<std::string> restoredNodes, addedNodes;
      PostOrder(restored.root, restoredNodes);
      PostOrder(added.root, addedNodes);
      EXPECT_EQ(restoredNodes, addedNodes) << order.name << ", " << count << " entries";
      EXPECT_EQ(Shape(restored.root), Shape(added.root)) << order.name << ", " << count;
    }
  }
}

// Items come in ascending key order and show value0 only: key 5 prints 2 although its value1 is
// 77. Text already in the buffer is kept and appended to.
TEST(Attitudes2String, AppendsValue0OfEveryNodeInKeyOrder) {
  Tree tree{5, 3, 8, 65535};
  tree.Node(3)->value0 = -30;
  tree.Node(5)->value1 = 77;
  tree.Node(65535)->value0 = -99;
  char text[200] = "me:";
  Attitudes2String(tree.root, text);
  EXPECT_STREQ(text, "me:att to 3=-30,att to 5=2,att to 8=4,att to 65535=-99,");
  EXPECT_EQ(Shape(tree.root), "5(3,8(-,65535))");

  Tree empty;
  // text + 3 points inside the same string, so an empty tree, which appends nothing, leaves the
  // string unchanged.
  Attitudes2String(empty.root, text + 3);
  EXPECT_STREQ(text, "me:att to 3=-30,att to 5=2,att to 8=4,att to 65535=-99,");
  Attitudes2String(tree.root, nullptr);
}

TEST(Attitudes2String, BoundedTextKeepsWholeItemsAndTellsTheSizeNeeded) {
  Tree tree{5, 3, 8}; // "att to 3=1,att to 5=2,att to 8=4," is 33 characters
  const std::string all = "att to 3=1,att to 5=2,att to 8=4,";
  // The size is the 33 characters plus a terminator.
  ASSERT_EQ(GetAttitudes2StringSize(tree.root), all.size() + 1);
  // Only whole items that fit together with the terminator are written, and the return is the full
  // size needed, including any text already present. Capacity 33 holds two items, and 12 holds
  // exactly one 11-character item. With "me:", 3 + 33 + 1 = 37 are needed.
  struct Case {
    const char* before;
    std::size_t capacity;
    const char* after;
    std::size_t needed;
  } cases[] = {
      {"", 34, "att to 3=1,att to 5=2,att to 8=4,", 34},
      {"", 33, "att to 3=1,att to 5=2,", 34},
      {"", 12, "att to 3=1,", 34},
      {"", 11, "", 34},
      {"me:", 37, "me:att to 3=1,att to 5=2,att to 8=4,", 37},
      {"me:", 36, "me:att to 3=1,att to 5=2,", 37},
      // A text with no terminator inside the capacity is cut to make room for one.
      {"abcdef", 4, "abc", 37},
      {"", 1, "", 34},
  };
  for (const Case& c : cases) {
    // Eight '#' past the capacity reveal any write beyond it.
    std::vector<char> buffer(c.capacity + 8, '#');
    std::copy_n(c.before, std::strlen(c.before) + 1, buffer.begin());
    const std::vector<char> beyond(buffer.begin() + static_cast<long>(c.capacity), buffer.end());
    EXPECT_EQ(Attitudes2StringN(tree.root, buffer.data(), c.capacity), c.needed)
        << c.before << " in " << c.capacity;
    EXPECT_STREQ(buffer.data(), c.after) << c.before << " in " << c.capacity;
    // Nothing is written beyond the capacity.
    EXPECT_EQ(std::vector<char>(buffer.begin() + static_cast<long>(c.capacity), buffer.end()),
              beyond);
  }
  // With no buffer, or capacity 0, nothing is written, but the full size 34 is still returned.
  EXPECT_EQ(Attitudes2StringN(tree.root, nullptr, 100), all.size() + 1);
  char untouched = '#';
  EXPECT_EQ(Attitudes2StringN(tree.root, &untouched, 0), all.size() + 1);
  EXPECT_EQ(untouched, '#');
}

// A tree as deep as it has nodes: keys 1..n chained through higher links, or
// n..1 through lower links. Built by hand, since adding would take n^2 steps.
_Attitude* Chain(unsigned short n, bool ascending) {
  _Attitude* root = nullptr;
  _Attitude** link = &root;
  for (unsigned key = 1; key <= n; ++key) {
    const auto id = static_cast<unsigned short>(ascending ? key : n + 1 - key);
    *link = new _Attitude{id, 1, 2, nullptr, nullptr};
    // link moves to the empty child of the node just made, so the next key extends the chain.
    link = ascending ? &(*link)->higher : &(*link)->lower;
  }
  return root;
}

TEST(AttitudeTree, DegenerateChainsAreCopiedPrintedAndDumped) {
  // Every key for copying and printing; as many as a dump's 16-bit length holds for dumping.
  constexpr unsigned short kKeys = 65535;
  // 65535 / 4 = 16383 keys make a dump of 65532 bytes, the most whole entries a 16-bit length
  // holds.
  constexpr unsigned short kDumpedKeys = 65535 / 4;
  for (bool ascending : {true, false}) {
    Tree tree;
    tree.root = Chain(kKeys, ascending);
    Tree copy;
    copy.root = CopyAttitudeTree(tree.root);
    EXPECT_EQ(GetAttitude(kKeys, copy.root, 1), 2);
    EXPECT_EQ(GetAttitude(1, copy.root, 0), 1);

    // The buffer is sized exactly from GetAttitudes2StringSize and starts as an empty string, so
    // the text must fill it to the last byte.
    std::vector<char> text(GetAttitudes2StringSize(tree.root), 'x');
    text[0] = '\0';
    Attitudes2String(tree.root, text.data());
    const std::string all(text.data());
    EXPECT_EQ(all.size() + 1, text.size());
    EXPECT_EQ(all.substr(0, 20), "att to 1=1,att to 2=");
    EXPECT_EQ(all.substr(all.size() - 15), "att to 65535=1,");

    Tree dumped;
    dumped.root = Chain(kDumpedKeys, ascending);
    std::vector<unsigned char> dump(GetAttitudeTreeDumpSize(dumped.root));
    ASSERT_EQ(DumpAttitudeTree2Buffer(dumped.root, dump.data()), dump.size());
    // Post order writes the deepest node first and the root last: 16383 for the ascending chain
    // and 1 for the descending one.
    const unsigned short deepest = ascending ? kDumpedKeys : 1;
    EXPECT_EQ(dump[0] | (dump[1] << 8), deepest);
    EXPECT_EQ(dump[dump.size() - 4] | (dump[dump.size() - 3] << 8), dumped.root->id);
  }
}

// The cases pin both ends of each band: -81 and below is hostile, -80 to -51 angry, -50 to -31
// unfriendly, -30 to 29 indifferent, 30 to 69 friendly, 70 to 100 loving, and above 100 "***".
TEST(AttitudeWord, NamesEachRangeOfAttitudes) {
  struct Case {
    signed char attitude;
    const char* word;
  } cases[] = {
      {-128, "hostile"},   {-81, "hostile"},    {-80, "angry"},       {-51, "angry"},
      {-50, "unfriendly"}, {-31, "unfriendly"}, {-30, "indifferent"}, {29, "indifferent"},
      {30, "friendly"},    {69, "friendly"},    {70, "loving"},       {100, "loving"},
      {101, "***"},        {127, "***"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(kvn::AttitudeWord(c.attitude), c.word) << int{c.attitude};
  }
}

} // namespace
