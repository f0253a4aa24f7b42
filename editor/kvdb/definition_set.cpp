#include "definition_set.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "dbformat/table_file.h"

namespace kvn::kvdb {

std::string TablePath(const std::string& folder, const char* fileName) {
  return (std::filesystem::path(folder) / fileName).string();
}

std::optional<std::string> LoadDefinitionSet(const std::string& folder, DefinitionSet& set) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    return folder + ": not a directory";
  }
  std::optional<std::string> failure;
  ForEachTable(set, [&](auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    table.reset();
    if (failure) return;
    const std::string path = TablePath(folder, Record::kFileName);
    if (!std::filesystem::exists(path, error)) return;
    std::optional<std::vector<unsigned char>> bytes = db::ReadFileBytes(path);
    if (!bytes) {
      failure = path + ": cannot read: " + std::strerror(errno);
      return;
    }
    table = DecodeTable<Record>(std::move(*bytes));
  });
  return failure;
}

} // namespace kvn::kvdb
