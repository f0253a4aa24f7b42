// The five tables of one definitions folder.
//
// The mind-set table is the file "kvminds.db", the name the engine opens. A
// folder that holds it only under another spelling (tables made where letter
// case does not matter often hold "KvMinds.db") is still read from that file;
// whoever first writes the folder's tables renames it to "kvminds.db", so
// that the engine reads what the editor wrote.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/tables/record_file.h"
#include "editor/tables/table_kind.h"

namespace kvn::tables {

// The whole new content of one table.
struct TableContent {
  TableKind kind;
  std::vector<unsigned char> bytes;
};

class TableSet {
public:
  explicit TableSet(std::string folder) : folder_(std::move(folder)) {}

  const std::string& Folder() const { return folder_; }
  // The file a table is read from, whether it exists or not.
  std::string PathOf(TableKind kind) const;
  RecordFile File(TableKind kind) const { return RecordFile(kind, PathOf(kind)); }

  bool FolderExists() const;
  bool FolderIsWritable() const;

  // Before the tables are written: gives the mind-set file the engine's
  // spelling. Returns the message naming the file when it cannot be renamed.
  std::optional<std::string> SettleMindSetFileName() const;

  // Replaces these tables together, all or nothing: each is written in full
  // to a temporary file beside it first, and only when all are written are
  // they put in place. Returns the message when not every table was replaced:
  // it says that no table changed or, should putting them in place fail
  // part-way, names the files replaced and those left as they were. The
  // tables' locks are held throughout, so no editor writes one meanwhile.
  std::optional<std::string> ReplaceTables(const std::vector<TableContent>& tables) const;

private:
  std::string folder_;
};

} // namespace kvn::tables
