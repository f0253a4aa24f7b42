// The five tables of one definitions folder, as kvdb reads and writes them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/tables/definition_set.h"
#include "editor/tables/table_kind.h"

namespace kvn::kvdb {

using tables::DecodeTable;
using tables::DefinitionSet;
using tables::ForEachTable;
using tables::LoadDefinitionSet;
using tables::LoadedTable;

// The table the engine opens under `fileName`, if any.
std::optional<tables::TableKind> KindNamed(const char* fileName);

// The file the table named `fileName` (as the engine names it) is read from.
std::string TablePath(const std::string& folder, const char* fileName);

} // namespace kvn::kvdb
