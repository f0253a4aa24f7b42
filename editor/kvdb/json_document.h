// Reading the JSON document kvdb imports.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kvn::kvdb {

// The document nests four levels (tables, records, fields, a step's
// members); deeper ones are refused before anything is built, since building
// and copying a value costs stack in proportion to its depth.
inline constexpr std::size_t kDeepestNesting = 64;

// Parses the document. A number too large for a double (1e999) is valid
// JSON, but the parser refuses it; it is read as a value of its own that
// IsOversizedNumber recognises, so that the import reports it like any other
// value out of range, naming its record and field. Nothing, with each
// problem in `problems`, for JSON that is not read at all: nested deeper than
// kDeepestNesting, or naming a member twice in one object (a parser keeps
// only one of the two: "kvact.db appears twice", "kvact.db record 3: ACTIONID
// appears twice"). Throws nlohmann::json::parse_error for text that is not
// JSON.
std::optional<nlohmann::ordered_json> ParseDocument(const std::vector<unsigned char>& text,
                                                    std::vector<std::string>& problems);

bool IsOversizedNumber(const nlohmann::ordered_json& value);
// The number as the document writes it.
std::string OversizedNumberText(const nlohmann::ordered_json& value);

// What a value is, for messages: its JSON type, "number" for an oversized one.
std::string KindOf(const nlohmann::ordered_json& value);

} // namespace kvn::kvdb
