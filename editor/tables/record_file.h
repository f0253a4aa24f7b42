// One table file of fixed-length records addressed by position. Every write
// rewrites the file through a temporary file and a rename, so that the engine
// or another editor never reads a half-written record, and every change first
// checks that the record still holds what the editor read, so that a change
// made meanwhile by another program is never overwritten unseen. Each write
// holds the table's lock (table_lock.h) from that check to the rename.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/tables/record_change.h"
#include "editor/tables/record_rules.h"
#include "editor/tables/table_snapshot.h"

namespace kvn::tables {

// True when the file or folder at `path` exists and may not be written.
bool IsReadOnly(const std::string& path);

class RecordFile {
public:
  RecordFile(TableKind kind, std::string path) : kind_(kind), path_(std::move(path)) {}

  TableKind Kind() const { return kind_; }
  const std::string& Path() const { return path_; }
  bool Exists() const;

  // Reads the whole table. A missing file is created empty first when
  // `createWhenMissing` is set, and read as an empty table otherwise. Returns
  // the message naming the file when it cannot be created or read.
  std::optional<std::string> Read(TableSnapshot& snapshot, bool createWhenMissing) const;

  // Why no change could be written to the table now (a size that is not a
  // whole number of records, a read-only or unreadable file), if anything.
  std::optional<std::string> CheckWritable() const;

  // Writes the change when the record still holds `change.before` (for an
  // append: at the file's end, where `change.index` is then set). Returns
  // the message naming the file when nothing was written.
  std::optional<std::string> Apply(RecordChange& change) const;

  // Writes `record` as a new record, numbered by `rule` against the table as
  // it is when it is written (another program may have added records since
  // the editor last read it) and put over the last deleted slot or at the
  // end, as PrepareInsert plans it. `written` gets the change made, for
  // undo. Returns the message naming the file when nothing was written.
  std::optional<std::string> Insert(RecordBytes record, const CounterRule& rule,
                                    RecordChange& written) const;

  // Replaces the whole table by `bytes`.
  std::optional<std::string> Replace(const std::vector<unsigned char>& bytes) const;

private:
  std::optional<std::string> ReadCurrent(std::vector<unsigned char>& bytes) const;
  // Apply, for a caller that holds the table's lock.
  std::optional<std::string> ApplyLocked(RecordChange& change) const;

  TableKind kind_;
  std::string path_;
};

} // namespace kvn::tables
