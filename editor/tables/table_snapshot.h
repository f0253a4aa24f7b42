// A whole table as read from its file at one moment: records back to back,
// addressed by position (counting from 0 in file order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/tables/record_fields.h"
#include "editor/tables/table_kind.h"

namespace kvn::tables {

class TableSnapshot {
public:
  explicit TableSnapshot(TableKind kind, std::vector<unsigned char> bytes = {})
      : kind_(kind), bytes_(std::move(bytes)) {}

  TableKind Kind() const { return kind_; }
  std::size_t RecordLength() const { return LayoutOf(kind_).recordLength; }
  // Whole records only; bytes after the last whole record are not a record.
  std::size_t Count() const { return bytes_.size() / RecordLength(); }
  std::size_t TrailingBytes() const { return bytes_.size() % RecordLength(); }
  const std::vector<unsigned char>& Bytes() const { return bytes_; }

  const unsigned char* Record(std::size_t index) const {
    return bytes_.data() + index * RecordLength();
  }
  RecordBytes CopyOf(std::size_t index) const {
    return RecordBytes(Record(index), Record(index) + RecordLength());
  }
  std::uint16_t Id(std::size_t index) const { return RecordId(kind_, Record(index)); }
  bool IsDeleted(std::size_t index) const { return tables::IsDeleted(kind_, Record(index)); }

private:
  TableKind kind_;
  std::vector<unsigned char> bytes_;
};

} // namespace kvn::tables
