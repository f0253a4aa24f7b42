// The ids of an indexed attitude tree as a set of bits, one per possible id:
// the ids just below and just above any id, which a new or removed node needs
// to find its place, are found in the word of that id when the tree's ids lie
// close together, and otherwise through a summary with one bit per word that
// holds any id. Adding or removing an id moves nothing. Every search of a
// tree's neighbours asks these, so they are defined here, to be inlined.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

namespace kvn {

class IdBits {
public:
  IdBits() = default;
  // A set moved from is empty.
  IdBits(IdBits&& other) noexcept
      : bits_(std::move(other.bits_)),
        words_(std::exchange(other.words_, 0)),
        summaryWords_(std::exchange(other.summaryWords_, 0)) {}
  IdBits& operator=(IdBits&& other) noexcept {
    bits_ = std::move(other.bits_);
    words_ = std::exchange(other.words_, 0);
    summaryWords_ = std::exchange(other.summaryWords_, 0);
    return *this;
  }

  // False when memory ran out (the set is then as it was).
  bool Add(unsigned short id) {
    if (WordOf(id) >= words_ && !Cover(id)) return false;
    Word(WordOf(id)) |= BitOf(id);
    bits_[WordOf(WordOf(id))] |= BitOf(WordOf(id));
    return true;
  }

  void Remove(unsigned short id) {
    if (!Has(id)) return;
    std::uint64_t& word = Word(WordOf(id));
    word &= ~BitOf(id);
    if (word == 0) bits_[WordOf(WordOf(id))] &= ~BitOf(WordOf(id));
  }

  // Asks the memory for the word of `id`, without waiting for it.
  void ReadAhead(unsigned short id) const {
    if (WordOf(id) < words_) __builtin_prefetch(&bits_[summaryWords_ + WordOf(id)]);
  }

  bool Has(unsigned short id) const {
    return WordOf(id) < words_ && (Word(WordOf(id)) & BitOf(id)) != 0;
  }

  // The largest id below `id`, or 0 when there is none.
  unsigned short Below(unsigned short id) const {
    unsigned word = WordOf(id);
    std::uint64_t bits = 0;
    if (word < words_)
      bits = Word(word) & BitsBelow(id);
    else
      word = words_;
    if (bits == 0) {
      const int below = WordBelow(word);
      if (below < 0) return 0;
      word = static_cast<unsigned>(below);
      bits = Word(word);
    }
    return static_cast<unsigned short>(word * kBits + Highest(bits));
  }

  // The smallest id above `id`, or 0 when there is none.
  unsigned short Above(unsigned short id) const {
    unsigned word = WordOf(id);
    if (word >= words_) return 0;
    std::uint64_t bits = Word(word) & BitsAbove(id);
    if (bits == 0) {
      const int above = WordAbove(word);
      if (above < 0) return 0;
      word = static_cast<unsigned>(above);
      bits = Word(word);
    }
    return static_cast<unsigned short>(word * kBits + Lowest(bits));
  }

private:
  static constexpr unsigned kBits = 64;

  static unsigned WordOf(unsigned index) { return index / kBits; }
  static std::uint64_t BitOf(unsigned index) { return std::uint64_t{1} << (index % kBits); }
  // The bits below (above) `index`'s within its word.
  static std::uint64_t BitsBelow(unsigned index) { return BitOf(index) - 1; }
  static std::uint64_t BitsAbove(unsigned index) { return ~BitsBelow(index) & ~BitOf(index); }
  static unsigned Highest(std::uint64_t bits) {
    return kBits - 1 - static_cast<unsigned>(std::countl_zero(bits));
  }
  static unsigned Lowest(std::uint64_t bits) {
    return static_cast<unsigned>(std::countr_zero(bits));
  }

  // Makes room for `id`, which lies beyond the words so far.
  bool Cover(unsigned short id);

  std::uint64_t& Word(unsigned word) { return bits_[summaryWords_ + word]; }
  std::uint64_t Word(unsigned word) const { return bits_[summaryWords_ + word]; }

  // The last word before `word` that holds an id, or -1.
  int WordBelow(unsigned word) const {
    unsigned summaryWord = WordOf(word);
    std::uint64_t bits = 0;
    if (summaryWord < summaryWords_)
      bits = bits_[summaryWord] & BitsBelow(word);
    else
      summaryWord = summaryWords_;
    while (bits == 0) {
      if (summaryWord == 0) return -1;
      bits = bits_[--summaryWord];
    }
    return static_cast<int>(summaryWord * kBits + Highest(bits));
  }

  // The first word after `word` that holds an id, or -1.
  int WordAbove(unsigned word) const {
    unsigned summaryWord = WordOf(word);
    std::uint64_t bits = bits_[summaryWord] & BitsAbove(word);
    while (bits == 0) {
      if (++summaryWord == summaryWords_) return -1;
      bits = bits_[summaryWord];
    }
    return static_cast<int>(summaryWord * kBits + Lowest(bits));
  }

  // One block: first the summary, in which bit b of word s tells whether
  // word 64 s + b holds an id, then the words, in which bit b of word w
  // stands for id 64 w + b. The words reach at least the largest id the set
  // has held.
  std::unique_ptr<std::uint64_t[]> bits_;
  unsigned short words_ = 0;
  unsigned short summaryWords_ = 0;
};

} // namespace kvn
