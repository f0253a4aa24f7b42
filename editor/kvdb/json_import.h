// JSON document to the bytes of the five tables (layout in json_layout.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "definition_set.h"

namespace kvn::kvdb {

struct ImportedTable {
  const char* fileName;
  std::optional<std::vector<unsigned char>> bytes; // nothing: the document has null for it
};

// Every problem of the document is appended to `errors`, each naming the
// table, the record (counted from 1, in the order of its array) and the
// field, and so are two live records of a table with the same identifier;
// the tables are only
// meaningful when no error was added.
std::vector<ImportedTable> ImportDefinitions(const nlohmann::ordered_json& document,
                                             std::vector<std::string>& errors);

// The set a folder of these tables would give.
DefinitionSet ImportedSet(const std::vector<ImportedTable>& tables);

} // namespace kvn::kvdb
