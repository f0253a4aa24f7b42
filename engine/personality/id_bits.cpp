#include "personality/id_bits.h"

#include <algorithm>
#include <new>

namespace kvn {

// The words grow to at least twice as many, so that ids that come in
// ascending order do not copy the set each time.
bool IdBits::Cover(unsigned short id) {
  constexpr unsigned kAllWords = 65536 / kBits;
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

} // namespace kvn
