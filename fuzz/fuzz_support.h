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

// A chain of copies of the tree's nodes through higher links, keys ascending.
_Attitude* KeyOrderCopy(const _Attitude* root);

// What `save` writes into a buffer of the size `size` gives (`save` returns
// the length) while the tree at `root` is replaced by its key-order copy: a
// restored tree takes the shape its dump order gives it, so saves are
// compared without their trees' shapes.
template <class Size, class Save>
Bytes SaveWithTreeInKeyOrder(_Attitude*& root, Size size, Save save) {
  _Attitude* own = root;
  root = KeyOrderCopy(own);
  Bytes bytes(size());
  bytes.resize(save(bytes.data()));
  DelAttitudeTree(&root);
  root = own;
  return bytes;
}

inline Bytes SaveInKeyOrder(Agent& agent) {
  return SaveWithTreeInKeyOrder(
      agent.core.attitudes, [&agent] { return agent.GetSaveBufferSize(); },
      [&agent](unsigned char* buffer) { return agent.FillSaveBuffer(buffer); });
}

} // namespace kvn::fuzz
