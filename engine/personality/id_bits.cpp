#include "personality/id_bits.h"

#include <algorithm>
#include <bit>
#include <new>

namespace kvn {
namespace {

constexpr unsigned kBits = 64;
constexpr unsigned kAllWords = 65536 / kBits;

unsigned WordOf(unsigned index) { return index / kBits; }
std::uint64_t BitOf(unsigned index) { return std::uint64_t{1} << (index % kBits); }
// The bits below `index`'s within its word.
std::uint64_t BitsBelow(unsigned index) { return BitOf(index) - 1; }
// The bits above `index`'s within its word.
std::uint64_t BitsAbove(unsigned index) { return ~BitsBelow(index) & ~BitOf(index); }

unsigned Highest(std::uint64_t bits) { return kBits - 1 - std::countl_zero(bits); }
unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(std::countr_zero(bits)); }

} // namespace

// The words grow to at least twice as many, so that ids that come in
// ascending order do not copy the set each time.
bool IdBits::Cover(unsigned short id) {
  if (WordOf(id) < words_) return true;
  const unsigned words = std::min(std::max(WordOf(id) + 1, 2u * words_), kAllWords);
  const unsigned summaryWords = WordOf(words - 1) + 1;
  std::unique_ptr<std::uint64_t[]> bits(new (std::nothrow) std::uint64_t[summaryWords + words]());
  if (!bits) return false;
  if (bits_) {
    std::copy_n(bits_.get(), summaryWords_, bits.get());
    std::copy_n(bits_.get() + summaryWords_, words_, bits.get() + summaryWords);
  }
  bits_ = std::move(bits);
  words_ = static_cast<unsigned short>(words);
  summaryWords_ = static_cast<unsigned short>(summaryWords);
  return true;
}

bool IdBits::Add(unsigned short id) {
  if (!Cover(id)) return false;
  Word(WordOf(id)) |= BitOf(id);
  bits_[WordOf(WordOf(id))] |= BitOf(WordOf(id));
  return true;
}

void IdBits::Remove(unsigned short id) {
  if (!Has(id)) return;
  std::uint64_t& word = Word(WordOf(id));
  word &= ~BitOf(id);
  if (word == 0) bits_[WordOf(WordOf(id))] &= ~BitOf(WordOf(id));
}

bool IdBits::Has(unsigned short id) const {
  return WordOf(id) < words_ && (Word(WordOf(id)) & BitOf(id)) != 0;
}

int IdBits::WordBelow(unsigned word) const {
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

int IdBits::WordAbove(unsigned word) const {
  unsigned summaryWord = WordOf(word);
  std::uint64_t bits = bits_[summaryWord] & BitsAbove(word);
  while (bits == 0) {
    if (++summaryWord == summaryWords_) return -1;
    bits = bits_[summaryWord];
  }
  return static_cast<int>(summaryWord * kBits + Lowest(bits));
}

unsigned short IdBits::Below(unsigned short id) const {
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

unsigned short IdBits::Above(unsigned short id) const {
  const unsigned word = WordOf(id);
  if (word >= words_) return 0;
  std::uint64_t bits = Word(word) & BitsAbove(id);
  unsigned found = word;
  if (bits == 0) {
    const int above = WordAbove(word);
    if (above < 0) return 0;
    found = static_cast<unsigned>(above);
    bits = Word(found);
  }
  return static_cast<unsigned short>(found * kBits + Lowest(bits));
}

} // namespace kvn
