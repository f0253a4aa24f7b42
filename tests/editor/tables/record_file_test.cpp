/*
 * Checks how RecordFile writes one record change at a time into a table file in the fixture's
 * folder. A RecordChange carries the table, the record index, the bytes expected on disk (before)
 * and the bytes to write (after). Apply returns nullopt on success or a message naming the path on
 * failure. Reversed turns a change into its undo, and Insert picks the identifier and the slot
 * against the file as it is at the moment of writing. The TableSet returned by Set() also finds
 * the mind-set file under either spelling and reports whether the folder can be written.
 */
#include "editor/tables/record_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/tables/record_rules.h"
#include "table_folder.h"

namespace kvn::tables::test {
namespace {

using db::MindRecord;
constexpr TableKind kMinds = TableKind::kMinds;

class RecordFileTest : public TableFolder {};

// Puts bytes that no field shows into the stored record: a character after DESCR's terminator and
// 0xAB across RESERVED. Writing the edited numbers must leave those bytes as they were.
TEST_F(RecordFileTest, AnEditChangesOnlyTheFieldsItWrites) {
  const Field descr = FieldOf<MindRecord>("DESCR");
  const Field reserved = FieldOf<MindRecord>("RESERVED");
  RecordBytes stored = MakeRecord(kMinds, 4);
  WriteText(stored.data(), descr, "zealot");
  stored[descr.layout.offset + 10] = 'X'; // after the terminator: no field shows it
  std::fill_n(stored.begin() + static_cast<long>(reserved.layout.offset), reserved.layout.width,
              0xAB);
  Put(kMinds, {MakeRecord(kMinds, 1), stored});

  RecordBytes edited = stored;
  WriteNumber(edited.data(), FieldOf<MindRecord>("LWICK"), -20);
  // 40000 does not fit in HWICK and is held at 32767 when written. The -3 written to
  // ATTITUDECHANGEUNIT reads back from the file as 0.
  WriteNumber(edited.data(), FieldOf<MindRecord>("HWICK"), 40000);
  WriteNumber(edited.data(), FieldOf<MindRecord>("ATTITUDECHANGEUNIT"), -3);
  // Index 1 is the second record. Its stored bytes are what Apply expects to find on disk before
  // it writes.
  RecordChange change{kMinds, 1, stored, edited};
  ASSERT_EQ(Set().File(kMinds).Apply(change), std::nullopt);

  // Record 1 starts one record length into the file.
  const MindRecord read = MindRecord::Decode(FileBytes(kMinds).data() + MindRecord::kLength);
  EXPECT_EQ(read.LWICK, -20);
  EXPECT_EQ(read.HWICK, 32767) << "held at the field's range";
  EXPECT_EQ(read.ATTITUDECHANGEUNIT, 0);
  RecordBytes expected = stored;
  // Only bytes 28 to 39 (12 bytes) are taken from the edited record. The test relies on the three
  // numbers being stored there.
  std::copy_n(edited.begin() + 28, 12, expected.begin() + 28);
  EXPECT_EQ(FileBytes(kMinds), Joined({MakeRecord(kMinds, 1), expected}))
      << "text tail and reserved bytes survive";

  RecordBytes renamed = edited;
  // A 40-character name is cut to the 25 characters the field holds, and the byte just past the
  // field keeps its earlier value.
  WriteText(renamed.data(), descr, std::string(40, 'n'));
  EXPECT_EQ(ReadText(renamed.data(), descr), std::string(25, 'n'));
  EXPECT_EQ(renamed[descr.layout.offset + descr.layout.width], edited[28])
      << "never past the field";
}

// Each case damages the file after Put and before Apply. The failure message must name the path
// and the reason, and the file must stay byte for byte as it was.
TEST_F(RecordFileTest, AChangeTheTableCannotTakeWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    const char* says;
  };
  const Case cases[] = {
      {"not whole records",
       [](const fs::path& path) {
         Bytes bytes = db::ReadFileBytes(path.string()).value();
         // One extra byte after two 97-byte records gives 195 bytes, which is not a whole number
         // of records.
         bytes.push_back(0);
         ASSERT_TRUE(db::WriteFileAtomically(path.string(), bytes));
       },
       "is not a whole number of records (195 bytes, records of 97)"},
      {"read-only file", [](const fs::path& path) { fs::permissions(path, fs::perms::owner_read); },
       "is read-only"},
      {"changed by another program",
       [](const fs::path& path) {
         // Record 2 now carries identifier 8, so the change's before bytes, made with 2, no longer
         // match what is on disk.
         ASSERT_TRUE(db::WriteFileAtomically(
             path.string(), Joined({MakeRecord(kMinds, 1), MakeRecord(kMinds, 8)})));
       },
       "record 2 was changed by another program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(kMinds, {MakeRecord(kMinds, 1), MakeRecord(kMinds, 2)});
    c.spoil(PathOf(kMinds));
    const Bytes before = FileBytes(kMinds);
    RecordChange change{kMinds, 1, MakeRecord(kMinds, 2), SoftDelete(kMinds)};
    const std::optional<std::string> failure = Set().File(kMinds).Apply(change);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(PathOf(kMinds).string()), std::string::npos) << *failure;
    EXPECT_NE(failure->find(c.says), std::string::npos) << *failure;
    EXPECT_EQ(FileBytes(kMinds), before);
    // Gives back write permission after the read-only case, so that the next case's Put can write
    // the file again.
    fs::permissions(PathOf(kMinds), fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST_F(RecordFileTest, ReversedChangesPutTheFileBack) {
  Put(kMinds, {MakeRecord(kMinds, 1)});
  const RecordFile file = Set().File(kMinds);
  // An append has no before. The index given is 0, and Apply sets the index to where the record
  // actually lands.
  RecordChange append{kMinds, 0, std::nullopt, MakeRecord(kMinds, 2)};
  ASSERT_EQ(file.Apply(append), std::nullopt);
  EXPECT_EQ(append.index, 1u) << "an append lands at the end";
  RecordChange change{kMinds, 0, MakeRecord(kMinds, 1), MakeRecord(kMinds, 5)};
  ASSERT_EQ(file.Apply(change), std::nullopt);
  EXPECT_EQ(FileBytes(kMinds), Joined({MakeRecord(kMinds, 5), MakeRecord(kMinds, 2)}));

  // Undoes are applied newest first, so the table is back to its single record before the append
  // is removed.
  RecordChange undoChange = change.Reversed();
  ASSERT_EQ(file.Apply(undoChange), std::nullopt);
  RecordChange undoAppend = append.Reversed();
  ASSERT_EQ(file.Apply(undoAppend), std::nullopt);
  EXPECT_EQ(FileBytes(kMinds), MakeRecord(kMinds, 1));

  RecordChange redoAppend = append;
  ASSERT_EQ(file.Apply(redoAppend), std::nullopt);
  RecordChange later{kMinds, 0, std::nullopt, MakeRecord(kMinds, 3)};
  ASSERT_EQ(file.Apply(later), std::nullopt);
  // This reversed append expects to remove index 1, but the later append put a record at index 2.
  // Only the last record can be taken away, so Apply refuses.
  RecordChange notLast = append.Reversed();
  EXPECT_NE(file.Apply(notLast), std::nullopt) << "a record with others after it stays";
  EXPECT_EQ(Snapshot(kMinds).Count(), 3u);
}

// Both inserts ask for identifier 15, as two editors planning from the same snapshot would. Insert
// works against the file as it is when it writes.
TEST_F(RecordFileTest, AnInsertIsNumberedAgainstTheTableAsItIsWhenWritten) {
  constexpr TableKind kActions = TableKind::kActions;
  Put(kActions, {MakeRecord(kActions, 1), MakeRecord(kActions, 0), MakeRecord(kActions, 14)});
  const RecordFile file = Set().File(kActions);
  // Two editors planned from the same table: both were shown 15.
  ASSERT_EQ(PrepareInsert(Snapshot(kActions)).identifier, 15);

  // The first insert takes slot 1, which holds the identifier-0 record, and keeps 15. Its before
  // holds the bytes it replaced, so it can be undone.
  RecordChange first;
  ASSERT_EQ(file.Insert(MakeRecord(kActions, 15), {}, first), std::nullopt);
  EXPECT_EQ(first.index, 1u) << "the deleted slot is reused";
  EXPECT_EQ(first.before, MakeRecord(kActions, 0));
  RecordChange second;
  ASSERT_EQ(file.Insert(MakeRecord(kActions, 15), {}, second), std::nullopt);
  // With 15 now taken and no free slot left, the second insert is renumbered to 16 and appended at
  // index 3.
  EXPECT_EQ(second.index, 3u);
  EXPECT_EQ(second.before, std::nullopt) << "appended";
  EXPECT_EQ(RecordId(kActions, second.after->data()), 16);
  EXPECT_EQ(FileBytes(kActions), Joined({MakeRecord(kActions, 1), MakeRecord(kActions, 15),
                                         MakeRecord(kActions, 14), MakeRecord(kActions, 16)}));

  // Reversing the append removes record 16 and leaves three records.
  RecordChange undo = second.Reversed();
  ASSERT_EQ(file.Apply(undo), std::nullopt);
  EXPECT_EQ(Snapshot(kActions).Count(), 3u);
}

TEST_F(RecordFileTest, TheMindSetTableIsFoundUnderEitherSpellingAndWrittenAsTheEngineNamesIt) {
  // The fixture's PathOf(kMinds) is the engine's spelling, and "KvMinds.db" is the other spelling.
  // With only the other one present, reads and paths use it.
  const fs::path editorSpelling = folder_ / "KvMinds.db";
  ASSERT_TRUE(db::WriteFileAtomically(editorSpelling.string(), MakeRecord(kMinds, 3)));
  EXPECT_EQ(Set().PathOf(kMinds), editorSpelling.string());
  EXPECT_EQ(Snapshot(kMinds).Id(0), 3);

  // SettleMindSetFileName moves the file to the engine's spelling: the old name is gone and the
  // bytes are kept.
  ASSERT_EQ(Set().SettleMindSetFileName(), std::nullopt);
  EXPECT_FALSE(fs::exists(editorSpelling));
  EXPECT_EQ(FileBytes(kMinds), MakeRecord(kMinds, 3));

  // When both spellings exist, even if the editor's file is empty, the engine's path is chosen.
  ASSERT_TRUE(db::WriteFileAtomically(editorSpelling.string(), {}));
  EXPECT_EQ(Set().PathOf(kMinds), PathOf(kMinds).string()) << "the engine's spelling wins";
}

TEST_F(RecordFileTest, AReadOnlyFolderIsKnownBeforeAnythingIsSaved) {
  EXPECT_TRUE(Set().FolderIsWritable());
  // Owner read and execute only: the folder can be listed but nothing can be created in it.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(Set().FolderIsWritable());
  TableSnapshot snapshot(kMinds);
  // With true, Read would create the missing table. In this folder that fails, so Read returns a
  // message.
  EXPECT_NE(Set().File(kMinds).Read(snapshot, true), std::nullopt)
      << "a missing table cannot be created there";
}

} // namespace
} // namespace kvn::tables::test
