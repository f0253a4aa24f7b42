/*
 * Finds a table kind by its file name, searching the known kinds in order, and turns that name
 * into the table's path within a folder.
 */
#include "definition_set.h"

#include <cstring>

#include "editor/tables/table_set.h"

namespace kvn::kvdb {

std::optional<tables::TableKind> KindNamed(const char* fileName) {
  for (tables::TableKind kind : tables::kAllTables) {
    if (std::strcmp(tables::LayoutOf(kind).fileName, fileName) == 0) return kind;
  }
  return std::nullopt;
}

std::string TablePath(const std::string& folder, const char* fileName) {
  // value() throws std::bad_optional_access for a name that matches no kind.
  return tables::TableSet(folder).PathOf(KindNamed(fileName).value());
}

} // namespace kvn::kvdb
