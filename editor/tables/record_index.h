// Records found by identifier without a scan of the table, for the lists and
// the overview that name thousands of referenced records; and what names a
// record in what the editor shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "editor/tables/table_snapshot.h"

namespace kvn::tables {

// The name of a record as people know it: the description, or the name of
// an action or strategy.
std::string NameOf(TableKind kind, const unsigned char* record);

class IdIndex {
public:
  // The records that count (all when empty) of `table`.
  explicit IdIndex(const TableSnapshot& table,
                   const std::function<bool(const unsigned char*)>& counts = {});

  // The first counted record, in file order, with identifier `id`: the record
  // FindRecordById (or, counting calling modules only, FindCallingModule) finds.
  std::optional<std::size_t> Find(std::uint16_t id) const;

private:
  std::unordered_map<std::uint16_t, std::size_t> first_;
};

// The names of one table's records by identifier. The table must outlive it.
class RecordNames {
public:
  explicit RecordNames(const TableSnapshot& table,
                       const std::function<bool(const unsigned char*)>& counts = {})
      : table_(table), index_(table, counts) {}

  const TableSnapshot& Table() const { return table_; }
  std::optional<std::size_t> Find(std::uint16_t id) const { return index_.Find(id); }
  // Nothing when no record has the identifier.
  std::optional<std::string> Of(std::uint16_t id) const;

private:
  const TableSnapshot& table_;
  IdIndex index_;
};

} // namespace kvn::tables
