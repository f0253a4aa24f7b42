/*
 * Tests reading and writing of fixed-length table files, and the atomic replacement that saves
 * use, each test working in a fresh temporary folder. The fixture makes a unique folder in SetUp
 * and deletes it in TearDown, and its helpers build paths inside it, write raw bytes and list what
 * the folder holds. Reads are checked on missing, empty and partial files. Writes are checked to
 * replace the target whole and leave no temporary, whether they succeed, fail or are killed
 * part-way.
 */
#include "dbformat/table_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbformat/records.h"

namespace {

namespace fs = std::filesystem;
using kvn::db::ActionRecord;
using kvn::db::MindRecord;
using kvn::db::ReadTable;
using kvn::db::WriteTable;

class TableFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable buffer; the
    // string's data() is writable from C++17 on.
    std::string pattern = (fs::temp_directory_path() / "dbformat_test_XXXXXX").string();
    // A failed ASSERT in SetUp stops the test before it runs, so the tests never see an empty
    // folder_.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  // remove_all also takes whatever a test left behind, such as the kvact.db folder and its keep
  // file.
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Binary mode keeps every byte as given; an empty vector makes a zero-length file.
  void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // directory_iterator gives no order, so a test that compares more than one name sorts them
  // first.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path folder_;
};

// Both a path that does not exist and a folder give no value, which is kept apart from an empty
// record list.
TEST_F(TableFileTest, MissingFileOrFolderPathGivesNothing) {
  EXPECT_FALSE(ReadTable<ActionRecord>(Path("kvact.db")).has_value());
  EXPECT_FALSE(ReadTable<ActionRecord>(folder_.string()).has_value());
}

TEST_F(TableFileTest, EmptyFileGivesNoRecords) {
  WriteBytes("kvact.db", {});
  const auto records = ReadTable<ActionRecord>(Path("kvact.db"));
  ASSERT_TRUE(records.has_value());
  EXPECT_TRUE(records->empty());
}

TEST_F(TableFileTest, RecordsBackToBackAndATrailingPartialRecordIgnored) {
  // Two full records and one byte short of a third; the partial third, which starts with 6, must
  // be dropped.
  std::vector<unsigned char> bytes(2 * MindRecord::kLength + MindRecord::kLength - 1, 0);
  bytes[0] = 4;                   // first MINDID
  bytes[MindRecord::kLength] = 5; // second MINDID
  bytes[2 * MindRecord::kLength] = 6;
  WriteBytes("kvminds.db", bytes);
  const auto records = ReadTable<MindRecord>(Path("kvminds.db"));
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].MINDID, 4);
  EXPECT_EQ((*records)[1].MINDID, 5);
}

TEST_F(TableFileTest, WriteReplacesTheFileAndLeavesNoTemporary) {
  // The old file holds three records of 0xEE, so a two-record result of 2 * kLength bytes shows
  // the file was replaced, not overwritten in place.
  WriteBytes("kvact.db", std::vector<unsigned char>(3 * ActionRecord::kLength, 0xEE));
  ActionRecord first;
  first.ACTIONID = 3;
  first.VERB = "knock down";
  ActionRecord second;
  second.ACTIONID = 7;
  second.ISDELETED = 1;
  ASSERT_TRUE(WriteTable<ActionRecord>(Path("kvact.db"), {first, second}));

  EXPECT_EQ(fs::file_size(Path("kvact.db")), 2 * ActionRecord::kLength);
  // The target as the only entry shows the temporary did not stay behind.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kvact.db"});
  const auto records = ReadTable<ActionRecord>(Path("kvact.db"));
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].VERB, "knock down");
  EXPECT_EQ((*records)[1].ACTIONID, 7);
  EXPECT_EQ((*records)[1].ISDELETED, 1);

  // An empty list still succeeds and leaves a zero-length file.
  ASSERT_TRUE(WriteTable<ActionRecord>(Path("kvact.db"), {}));
  EXPECT_EQ(fs::file_size(Path("kvact.db")), 0u);
}

TEST_F(TableFileTest, FailedWriteLeavesNothingBehind) {
  // With the parent folder missing no temporary can be made, and the folder stays empty.
  EXPECT_FALSE(WriteTable<ActionRecord>(Path("no-such-folder/kvact.db"), {ActionRecord{}}));
  EXPECT_TRUE(FolderEntries().empty());

  // The final rename fails when a folder stands where the table should go.
  fs::create_directory(Path("kvact.db"));
  // The file inside makes the folder non-empty, so the rename cannot replace it; its three bytes
  // show it was left untouched.
  WriteBytes("kvact.db/keep", {1, 2, 3});
  EXPECT_FALSE(WriteTable<ActionRecord>(Path("kvact.db"), {ActionRecord{}}));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kvact.db"});
  EXPECT_EQ(fs::file_size(Path("kvact.db/keep")), 3u);
}

// A save killed while it writes leaves its temporary file behind; the next
// save of the file removes it, but not one of a process still running.
TEST_F(TableFileTest, ASaveKilledHalfWayLeavesItsTemporaryOnlyUntilTheNextSave) {
  const std::string file = Path("world.kvn");
  WriteBytes("world.kvn", {1, 2, 3});
  // The save runs in a child so that the size limit and the kill touch only that process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Past the size limit the system ends the process in the middle of the write.
    const rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // With the limit at 100 bytes, writing 1000 raises SIGXFSZ, which ends the child; _exit is
    // reached only if the write returns.
    kvn::db::WriteFileAtomically(file, std::vector<unsigned char>(1000, 7));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The test requires the child to have died of that signal and not to have exited on its own.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  std::vector<std::string> entries = FolderEntries();
  std::sort(entries.begin(), entries.end());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "world.kvn");
  // The temporary's name starts with the target's name, ".tmp.", the writer's process id and a
  // dot.
  EXPECT_EQ(entries[1].rfind("world.kvn.tmp." + std::to_string(child) + ".", 0), 0u) << entries[1];

  // getppid names the test process's parent, which is still running, so a temporary bearing its id
  // must survive the cleanup.
  const std::string running = "world.kvn.tmp." + std::to_string(::getppid()) + ".0";
  WriteBytes(running, {9});
  // A temporary of another file, even one named for the dead child, must also survive: only the
  // saved file's own temporaries are removed.
  WriteBytes("other.kvn.tmp." + std::to_string(child) + ".0", {9});
  ASSERT_TRUE(kvn::db::WriteFileAtomically(file, {4, 5}));
  entries = FolderEntries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"other.kvn.tmp." + std::to_string(child) + ".0",
                                               "world.kvn", running}));
  EXPECT_EQ(kvn::db::ReadFileBytes(file), (std::vector<unsigned char>{4, 5}));
}

} // namespace
