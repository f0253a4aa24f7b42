#include "agents/alignment.h"

namespace kvn {
namespace {

// Handed to the host as char*, so kept in writable storage.
char kAlignmentNames[kUltimateEvil + 1][16] = {
    "pure good",       "lawful good",  "lawful neutral", "lawful evil",
    "neutral good",    "true neutral", "neutral evil",   "chaotic good",
    "chaotic neutral", "chaotic evil", "ultimate evil",
};

// Extremes first: far enough toward either end of the wickedness axis, a
// being is pure good or ultimate evil unless a grid cell below claims it.
constexpr int kExtremeStep = 45;
// Each grid cell spans this much of either axis; the 3 x 3 cells lie within -1..1 steps.
constexpr int kCellStep = 50;
constexpr int kCellsPerRow = 3;

} // namespace

_MindDefNode* MindSetOf(unsigned short type) {
  return type > kUltimateEvil ? GetMindNode(MindSetId(type)) : nullptr;
}

unsigned short AlignmentTypeFromGrid(signed char wickedness, signed char anarchy,
                                     unsigned short current) {
  unsigned short type = current;
  const int extreme = wickedness / kExtremeStep;
  if (extreme >= 2) type = kUltimateEvil;
  if (extreme <= -2) type = kPureGood;
  const int column = wickedness / kCellStep;
  const int row = anarchy / kCellStep;
  if (column >= -1 && column <= 1 && row >= -1 && row <= 1)
    type = static_cast<unsigned short>((column + 2) + kCellsPerRow * (row + 1));
  return type;
}

char* AlignmentName(unsigned short type) {
  if (type > kUltimateEvil) return GetMindDesc(MindSetId(type));
  return kAlignmentNames[type];
}

} // namespace kvn
