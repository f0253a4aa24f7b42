/*
 * Finds each table's file in the folder, accepting the mind-set file under another letter case,
 * and replaces a set of tables together. ReplaceTables first checks that the folder and the
 * current files are writable. It then takes each replaced table's lock in kAllTables order,
 * creating missing files, and stages every new content through db::FileBatch. Next it renames the
 * mind-set file to its exact spelling and commits. The locks live in a local vector, so they are
 * released on every return. Failure messages say either that nothing changed or which targets were
 * replaced and which were left.
 */
#include "editor/tables/table_set.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "dbformat/table_file.h"
#include "editor/tables/table_lock.h"

namespace kvn::tables {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCannotRename = " cannot be renamed to ";
constexpr const char* kNothingChanged = "; no table was changed.";
constexpr const char* kTableReadOnly = " is read-only";
constexpr const char* kFolderReadOnly = " is a read-only folder";
constexpr const char* kCannotWrite = " cannot be written: ";
constexpr const char* kCannotPutInPlace = " cannot be put in place: ";
constexpr const char* kReplaced = "; replaced: ";
constexpr const char* kLeftAsTheyWere = "; left as they were: ";

std::string PathIn(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

// A file of the folder whose name is `name` in other letter case.
std::optional<std::string> OtherSpelling(const std::string& folder, const char* name) {
  std::error_code error;
  // An error opening or advancing the directory ends the search with nothing found.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (entry != name && ::strcasecmp(entry.c_str(), name) == 0) return it->path().string();
  }
  return std::nullopt;
}

std::string Listed(const std::vector<std::string>& paths, std::size_t from, std::size_t to) {
  std::string list;
  // Joins paths[from, to) with ", "; an empty range gives an empty string.
  for (std::size_t i = from; i < to; ++i) list += (i > from ? ", " : "") + paths[i];
  return list;
}

} // namespace

std::string TableSet::PathOf(TableKind kind) const {
  const char* name = LayoutOf(kind).fileName;
  const std::string exact = PathIn(folder_, name);
  // Only the mind-set table is looked up under other spellings, and only when the exact name is
  // absent; if none is found, the exact path is returned.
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
  // No rename is needed when the exact name exists or no other spelling was found, since PathOf
  // then returns the exact path.
  if (current == exact) return std::nullopt;
  if (::rename(current.c_str(), exact.c_str()) != 0) {
    return current + kCannotRename + exact + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

std::optional<std::string> TableSet::ReplaceTables(const std::vector<TableContent>& tables) const {
  if (!FolderIsWritable()) return folder_ + kFolderReadOnly + kNothingChanged;
  for (const TableContent& table : tables) {
    // The rename would get past a read-only file in a writable folder.
    const std::string current = PathOf(table.kind);
    if (IsReadOnly(current)) return current + kTableReadOnly + kNothingChanged;
  }
  // No editor writes a table while it is replaced. Taken in the engine's
  // order of the tables, so that two imports never wait for each other.
  std::vector<TableLock> locks;
  for (TableKind kind : kAllTables) {
    const bool replaced = std::any_of(tables.begin(), tables.end(),
                                      [kind](const TableContent& t) { return t.kind == kind; });
    if (!replaced) continue;
    // Each lock is added to the vector before Take, so every lock already taken is released when a
    // return leaves this scope.
    locks.emplace_back();
    if (auto failure = locks.back().Take(PathOf(kind), TableLock::Missing::kCreate)) {
      return *failure + kNothingChanged;
    }
  }

  db::FileBatch batch;
  std::vector<std::string> targets;
  for (const TableContent& table : tables) {
    // Targets use the exact file name rather than PathOf, so the mind-set table is written as the
    // engine spells it even when it was read under another case.
    targets.push_back(PathIn(folder_, LayoutOf(table.kind).fileName));
    // Any staging failure returns before Commit, so no target is replaced.
    if (batch.Stage(targets.back(), table.bytes) != db::FileReplacement::kWritten)
      return targets.back() + kCannotWrite + std::strerror(errno) + kNothingChanged;
  }
  // The rename comes after every table is staged, so a write failure leaves the old spelling in
  // place.
  if (auto failure = SettleMindSetFileName()) return *failure + kNothingChanged;

  // Commit reports how many targets, in order, were put in place. For example, with three targets
  // and 1 replaced, targets[1] is named as failing, targets[0] as replaced, and targets[1] and
  // targets[2] as left.
  const std::size_t replaced = batch.Commit();
  if (replaced == targets.size()) return std::nullopt;
  std::string failure = targets[replaced] + kCannotPutInPlace + std::strerror(errno);
  if (replaced == 0) return failure + kNothingChanged;
  return failure + kReplaced + Listed(targets, 0, replaced) + kLeftAsTheyWere +
         Listed(targets, replaced, targets.size()) + ".";
}

} // namespace kvn::tables
