#include "definition_set.h"

#include <cstring>

#include "editor/tables/table_set.h"

namespace kvn::kvdb {

namespace {

constexpr const char* kNotAFolder = ": not a directory";

} // namespace

std::optional<tables::TableKind> KindNamed(const char* fileName) {
  for (tables::TableKind kind : tables::kAllTables) {
    if (std::strcmp(tables::LayoutOf(kind).fileName, fileName) == 0) return kind;
  }
  return std::nullopt;
}

std::string TablePath(const std::string& folder, const char* fileName) {
  return tables::TableSet(folder).PathOf(KindNamed(fileName).value());
}

std::optional<std::string> LoadDefinitionSet(const std::string& folder, DefinitionSet& set) {
  const tables::TableSet tableSet(folder);
  if (!tableSet.FolderExists()) return folder + kNotAFolder;
  std::optional<std::string> failure;
  ForEachTable(set, [&](auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    table.reset();
    if (failure) return;
    const tables::RecordFile file = tableSet.File(tables::KindOf<Record>());
    if (!file.Exists()) return;
    tables::TableSnapshot snapshot(file.Kind());
    failure = file.Read(snapshot, false);
    if (!failure) table = DecodeTable<Record>(snapshot.Bytes());
  });
  return failure;
}

} // namespace kvn::kvdb
