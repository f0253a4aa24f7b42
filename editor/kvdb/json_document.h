// Reading the JSON document kvdb imports.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kvn::kvdb {

// Parses the document. A number too large for a double (1e999) is valid
// JSON, but the parser refuses it; it is read as a value of its own that
// IsOversizedNumber recognises, so that the import reports it like any other
// value out of range, naming its record and field. Throws
// nlohmann::json::parse_error for text that is not JSON.
nlohmann::ordered_json ParseDocument(const std::vector<unsigned char>& text);

bool IsOversizedNumber(const nlohmann::ordered_json& value);
// The number as the document writes it.
std::string OversizedNumberText(const nlohmann::ordered_json& value);

// What a value is, for messages: its JSON type, "number" for an oversized one.
std::string KindOf(const nlohmann::ordered_json& value);

} // namespace kvn::kvdb
