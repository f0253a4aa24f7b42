/*
 * Checks TableLock, the per-file lock that table writes and imports take. While one holder has the
 * file, another Take waits and, once its timeout runs out, returns a message naming the path. An
 * insert that waits numbers its record after what the holder wrote. A lock taken on a file that a
 * rename has since replaced does not block the new file. A missing table is left absent, or
 * created for the lock and removed on release if nothing was written into it.
 */
#include "editor/tables/table_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "editor/tables/record_file.h"
#include "table_folder.h"

namespace kvn::tables::test {
namespace {

using namespace std::chrono_literals;
constexpr TableKind kActions = TableKind::kActions;

class TableLockTest : public TableFolder {
protected:
  std::string Path() const { return PathOf(kActions).string(); }
};

TEST_F(TableLockTest, AWriterWaitsWhileAnotherHoldsTheTable) {
  Put(kActions, {MakeRecord(kActions, 1)});
  TableLock held;
  // Take returns nullopt on success and a message otherwise.
  ASSERT_EQ(held.Take(Path()), std::nullopt);
  ASSERT_TRUE(held.Held());

  TableLock impatient;
  // With a 20 ms wait and the lock still held, Take gives up and returns the message instead of
  // nullopt.
  const std::optional<std::string> busy = impatient.Take(Path(), TableLock::Missing::kLeave, 20ms);
  ASSERT_TRUE(busy.has_value());
  EXPECT_NE(busy->find(Path() + " is being written by another program"), std::string::npos)
      << *busy;

  // An insert waits for the holder and then numbers its record after what the holder wrote.
  std::atomic<bool> released = false;
  RecordChange written;
  std::thread editor([&] {
    EXPECT_EQ(Set().File(kActions).Insert(MakeRecord(kActions, 2), {}, written), std::nullopt);
    EXPECT_TRUE(released) << "wrote while the table was held";
  });
  // The sleep gives the editor thread time to block on the lock. Meanwhile the holder writes
  // record 2, so the insert must pick 3.
  std::this_thread::sleep_for(100ms);
  Put(kActions, {MakeRecord(kActions, 1), MakeRecord(kActions, 2)});
  // Set before the release so the thread sees true only if its insert really waited for the lock.
  released = true;
  held.Release();
  editor.join();
  EXPECT_EQ(FileBytes(kActions),
            Joined({MakeRecord(kActions, 1), MakeRecord(kActions, 2), MakeRecord(kActions, 3)}));
}

TEST_F(TableLockTest, ALockOnAReplacedFileHoldsNothing) {
  Put(kActions, {MakeRecord(kActions, 1)});
  TableLock old;
  ASSERT_EQ(old.Take(Path()), std::nullopt);
  Put(kActions, {MakeRecord(kActions, 2)}); // a rename gives the path another file
  TableLock current;
  EXPECT_EQ(current.Take(Path(), TableLock::Missing::kLeave, 20ms), std::nullopt);
  EXPECT_TRUE(current.Held());
}

TEST_F(TableLockTest, AMissingTableIsCreatedToBeLockedAndRemovedWhenNotWritten) {
  TableLock leave;
  EXPECT_EQ(leave.Take(Path()), std::nullopt);
  // With kLeave, a missing file is neither created nor held, and Take still reports no error.
  EXPECT_FALSE(leave.Held());
  EXPECT_FALSE(fs::exists(Path()));

  TableLock create;
  ASSERT_EQ(create.Take(Path(), TableLock::Missing::kCreate), std::nullopt);
  EXPECT_TRUE(fs::exists(Path()));
  create.Release();
  EXPECT_FALSE(fs::exists(Path())) << "nothing was written into it";

  ASSERT_EQ(create.Take(Path(), TableLock::Missing::kCreate), std::nullopt);
  Put(kActions, {MakeRecord(kActions, 1)});
  create.Release();
  EXPECT_EQ(FileBytes(kActions), MakeRecord(kActions, 1)) << "a table put in place stays";
}

TEST_F(TableLockTest, AnImportWaitsForAWriteUnderWay) {
  Put(kActions, {MakeRecord(kActions, 1)});
  TableLock held;
  ASSERT_EQ(held.Take(Path()), std::nullopt);
  std::atomic<bool> released = false;
  std::thread import([&] {
    EXPECT_EQ(Set().ReplaceTables({{kActions, MakeRecord(kActions, 9)}}), std::nullopt);
    EXPECT_TRUE(released) << "replaced while the table was held";
  });
  // The import thread must block on the held actions table until the release below.
  std::this_thread::sleep_for(100ms);
  released = true;
  held.Release();
  import.join();
  EXPECT_EQ(FileBytes(kActions), MakeRecord(kActions, 9));
  EXPECT_FALSE(fs::exists(PathOf(TableKind::kGoals))) << "only the tables replaced are locked";
}

} // namespace
} // namespace kvn::tables::test
