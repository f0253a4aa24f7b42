#include "personality/id_bits.h"

#include <bit>
#include <new>

namespace kvn {
namespace {

constexpr unsigned kBits = 64;

unsigned WordOf(unsigned index) { return index / kBits; }
std::uint64_t BitOf(unsigned index) { return std::uint64_t{1} << (index % kBits); }
// The bits below `index`'s within its word.
std::uint64_t BitsBelow(unsigned index) { return BitOf(index) - 1; }
// The bits above `index`'s within its word.
std::uint64_t BitsAbove(unsigned index) { return ~BitsBelow(index) & ~BitOf(index); }

unsigned Highest(std::uint64_t bits) { return kBits - 1 - std::countl_zero(bits); }
unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(std::countr_zero(bits)); }

} // namespace

bool IdBits::Cover(unsigned short id) {
  const unsigned words = WordOf(id) + 1;
  if (words <= words_.size()) return true;
  try {
    summary_.resize(WordOf(words - 1) + 1);
    words_.resize(words);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool IdBits::Add(unsigned short id) {
  if (!Cover(id)) return false;
  words_[WordOf(id)] |= BitOf(id);
  summary_[WordOf(WordOf(id))] |= BitOf(WordOf(id));
  return true;
}

void IdBits::Remove(unsigned short id) {
  if (!Has(id)) return;
  std::uint64_t& word = words_[WordOf(id)];
  word &= ~BitOf(id);
  if (word == 0) summary_[WordOf(WordOf(id))] &= ~BitOf(WordOf(id));
}

bool IdBits::Has(unsigned short id) const {
  return WordOf(id) < words_.size() && (words_[WordOf(id)] & BitOf(id)) != 0;
}

int IdBits::WordBelow(unsigned word) const {
  unsigned summaryWord = WordOf(word);
  std::uint64_t bits = 0;
  if (summaryWord < summary_.size())
    bits = summary_[summaryWord] & BitsBelow(word);
  else
    summaryWord = static_cast<unsigned>(summary_.size());
  while (bits == 0) {
    if (summaryWord == 0) return -1;
    bits = summary_[--summaryWord];
  }
  return static_cast<int>(summaryWord * kBits + Highest(bits));
}

int IdBits::WordAbove(unsigned word) const {
  unsigned summaryWord = WordOf(word);
  std::uint64_t bits = summary_[summaryWord] & BitsAbove(word);
  while (bits == 0) {
    if (++summaryWord == summary_.size()) return -1;
    bits = summary_[summaryWord];
  }
  return static_cast<int>(summaryWord * kBits + Lowest(bits));
}

unsigned short IdBits::Below(unsigned short id) const {
  unsigned word = WordOf(id);
  std::uint64_t bits = 0;
  if (word < words_.size())
    bits = words_[word] & BitsBelow(id);
  else
    word = static_cast<unsigned>(words_.size());
  if (bits == 0) {
    const int below = WordBelow(word);
    if (below < 0) return 0;
    word = static_cast<unsigned>(below);
    bits = words_[word];
  }
  return static_cast<unsigned short>(word * kBits + Highest(bits));
}

unsigned short IdBits::Above(unsigned short id) const {
  const unsigned word = WordOf(id);
  if (word >= words_.size()) return 0;
  std::uint64_t bits = words_[word] & BitsAbove(id);
  unsigned found = word;
  if (bits == 0) {
    const int above = WordAbove(word);
    if (above < 0) return 0;
    found = static_cast<unsigned>(above);
    bits = words_[found];
  }
  return static_cast<unsigned short>(found * kBits + Lowest(bits));
}

} // namespace kvn
