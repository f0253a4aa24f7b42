/*
 * Converts between one-byte text, where each byte is the code point 0 to 255, and UTF-8, and
 * between bytes and lowercase hex. Utf8ToBytes stops at the first malformed sequence or code point
 * above 0xFF and describes it in `offending`. FromHex rejects odd lengths and non-hex characters.
 */
#include "editor/tables/text_codec.h"

#include <cstdio>

namespace kvn::tables {

std::string BytesToUtf8(const std::string& bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8.push_back(c);
    } else {
      // A byte of 0x80 or above becomes two UTF-8 bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80
      // | 0x29).
      utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return utf8;
}

std::optional<std::string> Utf8ToBytes(const std::string& utf8, std::string& offending) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    // The lead byte's high bits give the sequence length, and its remaining bits start the code
    // point.
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      offending = "an invalid UTF-8 sequence";
      return std::nullopt;
    }
    if (i + length > utf8.size()) {
      offending = "an invalid UTF-8 sequence";
      return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        offending = "an invalid UTF-8 sequence";
        return std::nullopt;
      }
      // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      code = (code << 6) | (next & 0x3F);
    }
    // A code point above 0xFF has no single byte, so it is reported by name, such as "U+20AC".
    if (code > 0xFF) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
      offending = name;
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(code));
    i += length;
  }
  return bytes;
}

std::string ToHex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    // The high nibble comes first, so 0xA5 becomes "a5".
    hex.push_back(kDigits[bytes[i] >> 4]);
    hex.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return hex;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

} // namespace

std::optional<std::vector<unsigned char>> FromHex(const std::string& hex) {
  // An odd length cannot be split into pairs; an empty string gives an empty vector.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Either letter case is accepted: "Fa" gives 15 * 16 + 10 = 250.
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return bytes;
}

} // namespace kvn::tables
