// The five tables of one definitions folder decoded into records, each with
// the bytes it was read from, so that conversions can keep what the decoded
// records do not show and checks can name every record.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dbformat/records.h"
#include "editor/tables/table_kind.h"

namespace kvn::tables {

template <class RecordType>
struct LoadedTable {
  using Record = RecordType;

  std::vector<unsigned char> bytes; // the whole file
  std::vector<Record> records;

  const unsigned char* RecordBytes(std::size_t index) const {
    return bytes.data() + index * RecordType::kLength;
  }
  std::size_t TrailingBytes() const { return bytes.size() % RecordType::kLength; }
};

// A table file that exists but could not be read, with the system's reason.
struct UnreadableTable {
  TableKind kind;
  std::string reason;
};

// A table whose file does not exist, or cannot be read, is left empty (no
// value); the ones that cannot be read are listed.
struct DefinitionSet {
  std::optional<LoadedTable<db::ParamRecord>> params;
  std::optional<LoadedTable<db::GoalRecord>> goals;
  std::optional<LoadedTable<db::ActionRecord>> actions;
  std::optional<LoadedTable<db::StrategyRecord>> strategies;
  std::optional<LoadedTable<db::MindRecord>> minds;
  std::vector<UnreadableTable> unreadable;

  bool IsUnreadable(TableKind kind) const {
    for (const UnreadableTable& table : unreadable)
      if (table.kind == kind) return true;
    return false;
  }
};

// Calls f with each table of the set, in the order the engine loads them.
template <class Set, class F>
void ForEachTable(Set& set, F&& f) {
  f(set.params);
  f(set.goals);
  f(set.actions);
  f(set.strategies);
  f(set.minds);
}

template <class Record>
LoadedTable<Record> DecodeTable(std::vector<unsigned char> bytes) {
  LoadedTable<Record> table;
  table.bytes = std::move(bytes);
  const std::size_t count = table.bytes.size() / Record::kLength;
  table.records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    table.records.push_back(Record::Decode(table.RecordBytes(i)));
  }
  return table;
}

// Reads the tables of `folder`. Returns an error text when the folder does
// not exist; a table file that exists but cannot be read is listed in
// `set.unreadable` and the others are read.
std::optional<std::string> LoadDefinitionSet(const std::string& folder, DefinitionSet& set);

} // namespace kvn::tables
