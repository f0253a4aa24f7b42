// The ids of an indexed attitude tree as a set of bits, one per possible id:
// the ids just below and just above any id, which a new or removed node needs
// to find its place, are found in the word of that id when the tree's ids lie
// close together, and otherwise through a summary with one bit per word that
// holds any id. Adding or removing an id moves nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace kvn {

class IdBits {
public:
  // False when memory ran out (the set is then as it was).
  bool Add(unsigned short id);
  void Remove(unsigned short id);
  bool Has(unsigned short id) const;
  // The largest id below `id`, or 0 when there is none.
  unsigned short Below(unsigned short id) const;
  // The smallest id above `id`, or 0 when there is none.
  unsigned short Above(unsigned short id) const;

private:
  bool Cover(unsigned short id);
  std::uint64_t& Word(unsigned word) { return bits_[summaryWords_ + word]; }
  std::uint64_t Word(unsigned word) const { return bits_[summaryWords_ + word]; }
  // The last word before `word` that holds an id, or -1.
  int WordBelow(unsigned word) const;
  // The first word after `word` that holds an id, or -1.
  int WordAbove(unsigned word) const;

  // One block: first the summary, in which bit b of word s tells whether
  // word 64 s + b holds an id, then the words, in which bit b of word w
  // stands for id 64 w + b. The words reach at least the largest id the set
  // has held.
  std::unique_ptr<std::uint64_t[]> bits_;
  unsigned short words_ = 0;
  unsigned short summaryWords_ = 0;
};

} // namespace kvn
