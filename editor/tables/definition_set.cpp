#include "editor/tables/definition_set.h"

#include "editor/tables/table_set.h"

namespace kvn::tables {

namespace {

constexpr const char* kNotAFolder = ": not a directory";

} // namespace

std::optional<std::string> LoadDefinitionSet(const std::string& folder, DefinitionSet& set) {
  const TableSet tableSet(folder);
  if (!tableSet.FolderExists()) return folder + kNotAFolder;
  std::optional<std::string> failure;
  ForEachTable(set, [&](auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    table.reset();
    if (failure) return;
    const RecordFile file = tableSet.File(KindOf<Record>());
    if (!file.Exists()) return;
    TableSnapshot snapshot(file.Kind());
    failure = file.Read(snapshot, false);
    if (!failure) table = DecodeTable<Record>(snapshot.Bytes());
  });
  return failure;
}

} // namespace kvn::tables
