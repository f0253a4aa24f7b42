/*
 * Reads each table file of a folder into a DefinitionSet, emptying every table first so that
 * nothing from an earlier load survives. Missing files leave their table empty, and files that
 * fail to read are listed with a reason.
 */
#include "editor/tables/definition_set.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "dbformat/table_file.h"
#include "editor/tables/table_set.h"

namespace kvn::tables {

namespace {

constexpr const char* kNotAFolder = ": not a directory";

} // namespace

std::optional<std::string> LoadDefinitionSet(const std::string& folder, DefinitionSet& set) {
  set.unreadable.clear();
  const TableSet tableSet(folder);
  if (!tableSet.FolderExists()) {
    // Every table is emptied even when the folder is missing, so the set never mixes old and new
    // contents.
    ForEachTable(set, [](auto& table) { table.reset(); });
    return folder + kNotAFolder;
  }
  ForEachTable(set, [&](auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    table.reset();
    const RecordFile file = tableSet.File(KindOf<Record>());
    if (!file.Exists()) return;
    std::vector<unsigned char> bytes;
    // A size limit of the largest size_t places no practical cap on the read.
    if (db::ReadWholeFile(file.Path(), std::numeric_limits<std::size_t>::max(), bytes) !=
        db::ReadResult::kRead) {
      set.unreadable.push_back({file.Kind(), std::strerror(errno)});
      // The table stays empty and its kind is listed; the remaining tables are still read.
      return;
    }
    table = DecodeTable<Record>(std::move(bytes));
  });
  return std::nullopt;
}

} // namespace kvn::tables
