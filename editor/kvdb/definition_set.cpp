#include "definition_set.h"

#include <cstring>

#include "editor/tables/table_set.h"

namespace kvn::kvdb {

namespace {

std::optional<tables::TableKind> KindNamed(const char* fileName) {
  for (tables::TableKind kind : tables::kAllTables) {
    if (std::strcmp(tables::LayoutOf(kind).fileName, fileName) == 0) return kind;
  }
  return std::nullopt;
}

} // namespace

std::string TablePath(const std::string& folder, const char* fileName) {
  return tables::TableSet(folder).PathOf(KindNamed(fileName).value());
}

std::optional<std::string> WriteWholeTable(const std::string& folder, const char* fileName,
                                           const std::vector<unsigned char>& bytes) {
  const tables::TableSet tableSet(folder);
  if (auto failure = tableSet.SettleMindSetFileName()) return failure;
  return tableSet.File(KindNamed(fileName).value()).Replace(bytes);
}

} // namespace kvn::kvdb
