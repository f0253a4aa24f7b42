#include "editor/tables/table_set.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kvn::tables {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCannotRename = " cannot be renamed to ";

std::string PathIn(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

// A file of the folder whose name is `name` in other letter case.
std::optional<std::string> OtherSpelling(const std::string& folder, const char* name) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (entry != name && ::strcasecmp(entry.c_str(), name) == 0) return it->path().string();
  }
  return std::nullopt;
}

} // namespace

std::string TableSet::PathOf(TableKind kind) const {
  const char* name = LayoutOf(kind).fileName;
  const std::string exact = PathIn(folder_, name);
  if (kind != TableKind::kMinds || ::access(exact.c_str(), F_OK) == 0) return exact;
  return OtherSpelling(folder_, name).value_or(exact);
}

bool TableSet::FolderExists() const {
  std::error_code error;
  return fs::is_directory(folder_, error);
}

bool TableSet::FolderIsWritable() const { return FolderExists() && !IsReadOnly(folder_); }

std::optional<std::string> TableSet::SettleMindSetFileName() const {
  const std::string exact = PathIn(folder_, LayoutOf(TableKind::kMinds).fileName);
  const std::string current = PathOf(TableKind::kMinds);
  if (current == exact) return std::nullopt;
  if (::rename(current.c_str(), exact.c_str()) != 0) {
    return current + kCannotRename + exact + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

} // namespace kvn::tables
