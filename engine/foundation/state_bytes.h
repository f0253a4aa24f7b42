// The bytes of the full-state forms (agents, groups, events registries). A
// form is written by one walk over the state: without a buffer the writer
// only counts, so the size query and the fill can never disagree. Reading
// (dbformat/byte_reader.h) never goes past the bytes given: a form that is
// cut short or runs on is refused as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "dbformat/byte_reader.h"
#include "dbformat/little_endian.h"
#include "foundation/errors.h"
#include "kvn.h"

namespace kvn {

// Every full-state form begins with four letters naming it and a version.
inline constexpr std::size_t kStateTagSize = 4;
inline constexpr std::uint8_t kStateVersion = 1;

class StateWriter {
public:
  // Counts only.
  StateWriter() = default;
  // Writes into `buffer`, which has room for what a counting walk gave.
  explicit StateWriter(unsigned char* buffer) : buffer_(buffer) {}

  void U8(std::uint8_t v) { le::WriteU8(Field(1), v); }
  void S8(std::int8_t v) { le::WriteS8(Field(1), v); }
  void U16(std::uint16_t v) { le::WriteU16(Field(2), v); }
  void S16(std::int16_t v) { le::WriteS16(Field(2), v); }
  void U32(std::uint32_t v) { le::WriteU32(Field(4), v); }
  void S32(std::int32_t v) { le::WriteS32(Field(4), v); }
  void Tag(const char (&tag)[kStateTagSize + 1]) {
    std::memcpy(Field(kStateTagSize), tag, kStateTagSize);
    U8(kStateVersion);
  }

  // Room for `size` bytes the caller fills itself; null when only counting.
  unsigned char* Reserve(std::size_t size) {
    unsigned char* at = buffer_ ? buffer_ + size_ : nullptr;
    size_ += size;
    return at;
  }

  std::size_t Size() const { return size_; }

private:
  // Room for one field, which a counting walk writes to scratch.
  unsigned char* Field(std::size_t size) {
    unsigned char* at = buffer_ ? buffer_ + size_ : scratch_;
    size_ += size;
    return at;
  }

  unsigned char* buffer_ = nullptr;
  std::size_t size_ = 0;
  // Where a counting walk's writes go; no field is wider.
  unsigned char scratch_[8] = {};
};

using StateReader = le::ByteReader;

// Whether the form begins with this tag and a version this engine reads;
// the reader fails when it does not.
inline bool ReadStateTag(StateReader& in, const char (&tag)[kStateTagSize + 1]) {
  const std::span<const unsigned char> at = in.Take(kStateTagSize);
  if (!in.Ok() || std::memcmp(at.data(), tag, kStateTagSize) != 0) in.Fail();
  if (in.U8() != kStateVersion) in.Fail();
  return in.Ok();
}

// Reports a restore that changed nothing: the bytes were not the form
// (KVN_INVALID_PARAMETERS), or, when the reader did not fail, memory ran out
// (KVN_OUT_OF_MEMORY). Returns 0.
inline int RefuseState(const StateReader& in) {
  SetLastKVErrorCode(in.Ok() ? KVN_OUT_OF_MEMORY : KVN_INVALID_PARAMETERS);
  return 0;
}

// What the exported fills share: a form of `size` bytes written by
// `write(out)` into a buffer of `capacity`, or 0 with KVN_INVALID_PARAMETERS
// without an object or a buffer it fits.
template <class Write>
std::size_t FillState(bool given, unsigned char* buffer, std::size_t capacity, std::size_t size,
                      Write write) {
  SetLastKVErrorCode(KVN_OK);
  if (!given || !buffer || capacity < size) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  StateWriter out(buffer);
  write(out);
  return out.Size();
}

// What the exported restores share: `read(in)` takes the whole form apart
// (false when it is not one, or memory ran out), and only when every byte
// was read does `commit()` give it to the object. Returns 1, or 0 with the
// object unchanged and the reason as the last error.
template <class Read, class Commit>
int RestoreState(bool given, const unsigned char* state, std::size_t length, Read read,
                 Commit commit) {
  SetLastKVErrorCode(KVN_OK);
  StateReader in(state, length);
  if (!given || !state) in.Fail();
  if (!in.Ok() || !read(in)) return RefuseState(in);
  if (!in.Finished()) {
    in.Fail();
    return RefuseState(in);
  }
  commit();
  return 1;
}

} // namespace kvn
