// A temporary definitions folder with helpers to put records into its table
// files and read the files back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbformat/table_file.h"
#include "editor/tables/record_fields.h"
#include "editor/tables/table_set.h"
#include "editor/tables/table_snapshot.h"

namespace kvn::tables::test {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A live record with identifier `id`, or a deleted slot when `id` is 0.
inline RecordBytes MakeRecord(TableKind kind, std::uint16_t id, std::uint8_t group = 1) {
  RecordBytes record = BlankRecord(kind);
  if (id == 0) {
    record.back() = 1;
    return record;
  }
  SetRecordId(kind, record.data(), id);
  if (kind == TableKind::kParams) record[0] = group;
  return record;
}

inline Bytes Joined(const std::vector<RecordBytes>& records) {
  Bytes bytes;
  for (const RecordBytes& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

// A table of `kind` holding `records`, as if read from its file.
template <class Record>
TableSnapshot SnapshotOf(TableKind kind, const std::vector<Record>& records) {
  std::vector<unsigned char> bytes(records.size() * Record::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    Record::Encode(records[i], bytes.data() + i * Record::kLength);
  }
  return TableSnapshot(kind, std::move(bytes));
}

class TableFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kvfm_tables_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  TableSet Set() const { return TableSet(folder_.string()); }
  fs::path PathOf(TableKind kind) const { return folder_ / LayoutOf(kind).fileName; }

  void Put(TableKind kind, const std::vector<RecordBytes>& records) const {
    ASSERT_TRUE(db::WriteFileAtomically(PathOf(kind).string(), Joined(records)));
  }
  Bytes FileBytes(TableKind kind) const {
    return db::ReadFileBytes(PathOf(kind).string()).value_or(Bytes{});
  }
  TableSnapshot Snapshot(TableKind kind) const {
    TableSnapshot snapshot(kind);
    EXPECT_EQ(Set().File(kind).Read(snapshot, true), std::nullopt);
    return snapshot;
  }

  fs::path folder_;
};

} // namespace kvn::tables::test
