// The five tables of one definitions folder, as kvdb reads and writes them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/tables/definition_set.h"

namespace kvn::kvdb {

using tables::DecodeTable;
using tables::DefinitionSet;
using tables::ForEachTable;
using tables::LoadDefinitionSet;
using tables::LoadedTable;

// Replaces the table named `fileName` of `folder` by `bytes`. Returns an error
// text naming the file when nothing was written.
std::optional<std::string> WriteWholeTable(const std::string& folder, const char* fileName,
                                           const std::vector<unsigned char>& bytes);

// The file the table named `fileName` (as the engine names it) is read from.
std::string TablePath(const std::string& folder, const char* fileName);

} // namespace kvn::kvdb
