// Attitude nodes come from blocks that hand out their lowest free node first,
// so that a tree built in one go lies side by side in memory, whatever order
// earlier trees were freed in.
#include "personality/attitude_nodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<_Attitude*> MakeNodes(kvn::AttitudeNodeBlocks& blocks, int count) {
  std::vector<_Attitude*> nodes;
  for (int i = 0; i < count; ++i) {
    _Attitude* node = blocks.Make(static_cast<unsigned short>(i + 1), 3, 4);
    EXPECT_NE(node, nullptr);
    nodes.push_back(node);
  }
  return nodes;
}

TEST(AttitudeNodes, NodesMadeAfterScatteredFreesLieSideBySide) {
  kvn::AttitudeNodeBlocks blocks;
  std::vector<_Attitude*> earlier = MakeNodes(blocks, 3000);
  std::shuffle(earlier.begin(), earlier.end(), std::mt19937(3));
  for (_Attitude* node : earlier) blocks.Free(node);

  const std::vector<_Attitude*> tree = MakeNodes(blocks, 200);
  for (std::size_t i = 1; i < tree.size(); ++i)
    EXPECT_EQ(tree[i], tree[i - 1] + 1) << "node " << i << " is not next to the one before";
  EXPECT_EQ(tree.front()->id, 1);
  EXPECT_EQ(tree.front()->value0, 3);
  EXPECT_EQ(tree.front()->value1, 4);
  EXPECT_EQ(tree.front()->lower, nullptr);
  EXPECT_EQ(tree.front()->higher, nullptr);
  for (_Attitude* node : tree) blocks.Free(node);
}

// The sanitizers see a node of the host's freed with the operator it came
// from, and nothing left behind.
TEST(AttitudeNodes, ANodeTheHostMadeIsDeleted) {
  kvn::AttitudeNodeBlocks blocks;
  _Attitude* own = blocks.Make(1, 0, 0);
  blocks.Free(new _Attitude{2, 0, 0, nullptr, nullptr});
  blocks.Free(own);
}

} // namespace
