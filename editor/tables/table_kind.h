// The five definition tables as the editor knows them: which file, how long a
// record is and where its identifier lies.
#pragma once

#include <array>
#include <cstddef>

namespace kvn::tables {

// In the order the engine loads them.
enum class TableKind { kParams, kGoals, kActions, kStrategies, kMinds };

inline constexpr std::array<TableKind, 5> kAllTables = {TableKind::kParams, TableKind::kGoals,
                                                        TableKind::kActions, TableKind::kStrategies,
                                                        TableKind::kMinds};

struct TableLayout {
  const char* fileName;     // as the engine opens it
  std::size_t recordLength; // the deleted flag is the record's last byte
  std::size_t idOffset;
  std::size_t idWidth; // 1 (goals) or 2 bytes
};

const TableLayout& LayoutOf(TableKind kind);

} // namespace kvn::tables
