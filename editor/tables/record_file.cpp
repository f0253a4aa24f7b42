/*
 * Table file I/O for RecordFile: it reads the whole file into a snapshot, and it writes one record
 * change by reading the current bytes, comparing the expected old record, patching it in memory
 * and rewriting the whole file through db::WriteFileAtomically. Apply and Insert take the table's
 * lock and then call ApplyLocked. Insert rereads the table under that lock, so the identifier and
 * slot it picks come from the file as it is then. Failures come back as messages naming the file;
 * only a replacement record of the wrong length throws.
 */
#include "editor/tables/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "dbformat/table_file.h"
#include "editor/tables/table_lock.h"

namespace kvn::tables {

namespace {

constexpr const char* kCannotCreate = " cannot be created: ";
constexpr const char* kCannotRead = " cannot be read: ";
constexpr const char* kCannotWrite = " cannot be written: ";
constexpr const char* kReadOnly = " is read-only; nothing is written to it.";
constexpr const char* kFolderReadOnly = " is in a read-only folder; nothing is written to it.";
constexpr const char* kNotWholeRecords =
    " is not a whole number of records (%zu bytes, records of %zu); nothing is written to it.";
constexpr const char* kChangedElsewhere =
    ": record %zu was changed by another program meanwhile; nothing is written. Look at the list "
    "again and repeat the change.";

// The text is cut at 255 characters; a format with one %zu ignores the second number.
std::string Formatted(const char* format, std::size_t a, std::size_t b = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string SystemError() { return std::strerror(errno); }

bool SameRecord(const std::vector<unsigned char>& file, std::size_t index, std::size_t length,
                const RecordBytes& record) {
  return record.size() == length &&
         std::equal(record.begin(), record.end(), file.begin() + index * length);
}

bool FolderIsReadOnly(const std::string& path) {
  return IsReadOnly(std::filesystem::path(path).parent_path().string());
}

} // namespace

bool IsReadOnly(const std::string& path) {
  struct stat status;
  // A path that cannot be examined, such as a file not yet created, does not count as read-only.
  if (::stat(path.c_str(), &status) != 0) return false;
  // A file nobody may write is left alone even by a user the system would let write it.
  return ::access(path.c_str(), W_OK) != 0 || (status.st_mode & 0222) == 0;
}

bool RecordFile::Exists() const { return ::access(path_.c_str(), F_OK) == 0; }

std::optional<std::string> RecordFile::ReadCurrent(std::vector<unsigned char>& bytes) const {
  std::optional<std::vector<unsigned char>> read = db::ReadFileBytes(path_);
  if (!read) return path_ + kCannotRead + SystemError();
  bytes = std::move(*read);
  return std::nullopt;
}

std::optional<std::string> RecordFile::Read(TableSnapshot& snapshot, bool createWhenMissing) const {
  if (!Exists()) {
    if (!createWhenMissing) {
      // A missing file read without creating it is an empty table, not an error.
      snapshot = TableSnapshot(kind_);
      return std::nullopt;
    }
    if (FolderIsReadOnly(path_)) return path_ + kFolderReadOnly;
    // There is no O_TRUNC, so if another program created the file after Exists was asked, its
    // contents are kept.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return path_ + kCannotCreate + SystemError();
    ::close(fd);
  }
  std::vector<unsigned char> bytes;
  if (auto failure = ReadCurrent(bytes)) return failure;
  snapshot = TableSnapshot(kind_, std::move(bytes));
  return std::nullopt;
}

std::optional<std::string> RecordFile::CheckWritable() const {
  std::vector<unsigned char> bytes;
  if (auto failure = ReadCurrent(bytes)) return failure;
  const std::size_t length = LayoutOf(kind_).recordLength;
  // For example, 250 bytes with records of 100 are refused, with both numbers in the message.
  if (bytes.size() % length != 0) {
    return path_ + Formatted(kNotWholeRecords, bytes.size(), length);
  }
  if (IsReadOnly(path_)) return path_ + kReadOnly;
  if (FolderIsReadOnly(path_)) return path_ + kFolderReadOnly;
  return std::nullopt;
}

std::optional<std::string> RecordFile::Apply(RecordChange& change) const {
  TableLock lock;
  if (auto failure = lock.Take(path_)) return failure;
  return ApplyLocked(change);
}

std::optional<std::string> RecordFile::Insert(RecordBytes record, const CounterRule& rule,
                                              RecordChange& written) const {
  TableLock lock;
  if (auto failure = lock.Take(path_)) return failure;
  if (auto failure = CheckWritable()) return failure;
  TableSnapshot table(kind_);
  // The table is reread under the lock, so PrepareInsert counts records that other programs added
  // since the editor's last read.
  if (auto failure = Read(table, false)) return failure;
  const InsertPlan plan = PrepareInsert(table, rule);
  SetRecordId(kind_, record.data(), plan.identifier);
  // Over a reused slot, before holds the deleted record's current bytes, so ApplyLocked's
  // comparison succeeds. Without a reused slot, before is empty and ApplyLocked moves the index to
  // the file's end.
  written =
      RecordChange{kind_, plan.reusedSlot.value_or(table.Count()),
                   plan.reusedSlot ? std::optional(table.CopyOf(*plan.reusedSlot)) : std::nullopt,
                   std::move(record)};
  return ApplyLocked(written);
}

std::optional<std::string> RecordFile::ApplyLocked(RecordChange& change) const {
  if (auto failure = CheckWritable()) return failure;
  std::vector<unsigned char> bytes;
  if (auto failure = ReadCurrent(bytes)) return failure;
  const std::size_t length = LayoutOf(kind_).recordLength;
  const std::size_t count = bytes.size() / length;

  if (!change.before) {
    // The caller's change gets the real position, so its Reversed form removes this record as the
    // file's last.
    change.index = count;
  } else if (change.index >= count || !SameRecord(bytes, change.index, length, *change.before)) {
    return path_ + Formatted(kChangedElsewhere, change.index + 1);
  }

  if (!change.after) {
    // If anything was appended after the record, it is no longer last and the undo is refused.
    if (change.index + 1 != count) return path_ + Formatted(kChangedElsewhere, change.index + 1);
    // With count 5, index 4 and records of 100, the 500 bytes become 400.
    bytes.resize(change.index * length);
  } else {
    if (change.after->size() != length) throw std::invalid_argument("record of the wrong length");
    // Only an append reaches index == count, because a change with a before record was checked
    // against count above.
    if (change.index == count) bytes.resize(bytes.size() + length);
    std::copy(change.after->begin(), change.after->end(), bytes.begin() + change.index * length);
  }
  return Replace(bytes);
}

std::optional<std::string> RecordFile::Replace(const std::vector<unsigned char>& bytes) const {
  // The rename would get past a read-only file in a writable folder.
  if (IsReadOnly(path_)) return path_ + kReadOnly;
  if (FolderIsReadOnly(path_)) return path_ + kFolderReadOnly;
  if (!db::WriteFileAtomically(path_, bytes)) return path_ + kCannotWrite + SystemError();
  return std::nullopt;
}

} // namespace kvn::tables
