// One change of one record: what the editor writes, and what undo and redo
// write back.
#pragma once

#include <cstddef>
#include <optional>

#include "editor/tables/record_fields.h"
#include "editor/tables/table_kind.h"

namespace kvn::tables {

struct RecordChange {
  TableKind table;
  // The record's position in the file. A change that appends is placed at
  // the end of the file as it is when the change is applied.
  std::size_t index = 0;
  // Nothing before: the record is appended. Nothing after: the record, which
  // must be the file's last, is taken off again (undoing an append).
  std::optional<RecordBytes> before;
  std::optional<RecordBytes> after;

  RecordChange Reversed() const { return RecordChange{table, index, after, before}; }
};

} // namespace kvn::tables
