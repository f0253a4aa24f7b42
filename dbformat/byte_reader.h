// Reading a layout of one's own from bytes that may be cut short or made up:
// every read checks that the bytes are there, a read that finds them missing
// fails the reader and gives 0, and whoever reads looks at Ok() once a
// whole part is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dbformat/little_endian.h"

namespace kvn::le {

class ByteReader {
public:
  explicit ByteReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  ByteReader(const unsigned char* data, std::size_t length)
      : ByteReader(std::span<const unsigned char>(data, data ? length : 0)) {}

  std::uint8_t U8() { return Read(1, ReadU8); }
  std::int8_t S8() { return Read(1, ReadS8); }
  std::uint16_t U16() { return Read(2, ReadU16); }
  std::int16_t S16() { return Read(2, ReadS16); }
  std::uint32_t U32() { return Read(4, ReadU32); }
  std::int32_t S32() { return Read(4, ReadS32); }

  // The next `size` bytes; empty, and the reader failed, when fewer remain.
  std::span<const unsigned char> Take(std::size_t size) {
    if (!ok_ || bytes_.size() - at_ < size) {
      ok_ = false;
      return {};
    }
    const std::span<const unsigned char> taken = bytes_.subspan(at_, size);
    at_ += size;
    return taken;
  }
  // Everything not read yet.
  std::span<const unsigned char> Rest() { return Take(bytes_.size() - at_); }

  // Whether `count` things of at least `size` bytes each can still follow:
  // counts read from the bytes are checked before anything is made for them.
  bool Holds(std::size_t count, std::size_t size) {
    if (ok_ && count > (bytes_.size() - at_) / size) ok_ = false;
    return ok_;
  }

  void Fail() { ok_ = false; }
  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  // Whether every byte was read, and nothing more was asked for.
  bool Finished() const { return ok_ && AtEnd(); }

private:
  template <class T>
  T Read(std::size_t size, T (*read)(const unsigned char*)) {
    const std::span<const unsigned char> taken = Take(size);
    return ok_ ? read(taken.data()) : T{};
  }

  std::span<const unsigned char> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

} // namespace kvn::le
