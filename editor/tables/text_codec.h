// Conversions between table bytes and the text of the JSON document. Table
// texts are 8-bit characters; in JSON each byte is the code point of the same
// value (U+0000 to U+00FF), so every byte survives a round trip.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvn::tables {

std::string BytesToUtf8(const std::string& bytes);

// The bytes of a UTF-8 text; nothing when it holds a character above U+00FF
// (`offending` then names it, e.g. "U+20AC") or is not valid UTF-8.
std::optional<std::string> Utf8ToBytes(const std::string& utf8, std::string& offending);

std::string ToHex(const unsigned char* bytes, std::size_t size);
// Nothing when the text is not an even number of hex digits.
std::optional<std::vector<unsigned char>> FromHex(const std::string& hex);

} // namespace kvn::tables
