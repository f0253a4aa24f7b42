// What the fuzz targets share: the sample game's definitions, quiet message
// boxes, exact copies of the input, and saved forms that do not depend on
// the shape of an attitude tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvn.h"

namespace kvn::fuzz {

using Bytes = std::vector<unsigned char>;

// Makes the engine's message boxes answer OK without a word.
void SilenceMessageBoxes();

// Loads the sample game's tables once per process, message boxes silenced.
// Aborts when the tables cannot be loaded.
void UseSampleGame();

// A round trip or another property that every input must keep does not
// hold: the fuzzer reports it as a crash, and so does the replay of kept
// inputs.
[[noreturn]] void Broken(const char* what);
inline void Require(bool holds, const char* what) {
  if (!holds) Broken(what);
}

// A copy of exactly the input's bytes: reading past it is caught.
inline Bytes Copy(const std::uint8_t* data, std::size_t size) { return Bytes(data, data + size); }

// A chain of copies of the tree's nodes through higher links, keys ascending;
// `count` receives the number of nodes.
_Attitude* KeyOrderCopy(const _Attitude* root, std::size_t& count);

// The bytes the agent's plan takes in its save block.
std::size_t PlanSaveSize(Agent& agent);

// What `save` writes into a buffer (it returns the length) while the tree at
// `root` is replaced by its key-order copy: a restored tree takes the shape
// its dump order gives it, so saves are compared without their trees' shapes.
// `others` is what the save holds besides the tree's entries.
template <class Save>
Bytes SaveWithTreeInKeyOrder(_Attitude*& root, std::size_t others, Save save) {
  constexpr std::size_t kEntrySize = 4;
  _Attitude* own = root;
  std::size_t nodes = 0;
  root = KeyOrderCopy(own, nodes);
  Bytes bytes(others + kEntrySize * nodes);
  bytes.resize(save(bytes.data()));
  DelAttitudeTree(&root);
  root = own;
  return bytes;
}

inline Bytes SaveInKeyOrder(Agent& agent) {
  // Flags, two core images and the marker.
  constexpr std::size_t kAgentFixedSize = 4 + 48 + 48 + 4;
  return SaveWithTreeInKeyOrder(
      agent.core.attitudes, kAgentFixedSize + PlanSaveSize(agent),
      [&agent](unsigned char* buffer) { return agent.FillSaveBuffer(buffer); });
}

} // namespace kvn::fuzz
