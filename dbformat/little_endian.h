// Little-endian reads and writes at any byte offset. Every saved image and
// table record is written and read field by field through these, never by
// copying structs.
#pragma once

#include <cstdint>

namespace kvn::le {

inline std::uint8_t ReadU8(const unsigned char* p) { return p[0]; }
inline std::int8_t ReadS8(const unsigned char* p) { return static_cast<std::int8_t>(p[0]); }
inline std::uint16_t ReadU16(const unsigned char* p) {
  // Bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t ReadS16(const unsigned char* p) {
  // Bytes 0xFF 0xFF give 0xFFFF, which the cast turns into -1.
  return static_cast<std::int16_t>(ReadU16(p));
}
inline std::uint32_t ReadU32(const unsigned char* p) {
  // Each byte is widened before it is shifted, so p[3] at 0x80 or above is not shifted as a signed
  // int.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t ReadS32(const unsigned char* p) {
  return static_cast<std::int32_t>(ReadU32(p));
}
inline std::uint64_t ReadU64(const unsigned char* p) {
  // The low word comes from the first four bytes, the high word from the next four.
  return static_cast<std::uint64_t>(ReadU32(p)) |
         (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
}

inline void WriteU8(unsigned char* p, std::uint8_t v) { p[0] = v; }
inline void WriteS8(unsigned char* p, std::int8_t v) { p[0] = static_cast<unsigned char>(v); }
inline void WriteU16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void WriteS16(unsigned char* p, std::int16_t v) {
  WriteU16(p, static_cast<std::uint16_t>(v));
}
inline void WriteU32(unsigned char* p, std::uint32_t v) {
  // Byte i takes bits 8i through 8i+7, the lowest first.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void WriteS32(unsigned char* p, std::int32_t v) {
  WriteU32(p, static_cast<std::uint32_t>(v));
}
inline void WriteU64(unsigned char* p, std::uint64_t v) {
  WriteU32(p, static_cast<std::uint32_t>(v));
  // The low word goes at p, the high word at p + 4.
  WriteU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

} // namespace kvn::le
