// The advisory lock that every program of the project takes on a table file
// while it reads the table to change it and puts the new file in place: the
// editor for each change of a record (an insert numbers its record under it),
// kvdb import for every table it replaces. Two editors, or an editor and an
// import, so never hand out the same identifier or write over each other's
// table unseen. The engine only reads tables and takes no lock.
//
// A table is replaced by a rename, which gives the path a new file: a lock
// taken on the file the path named before is let go and taken again on the
// file the path names now.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace kvn::tables {

class TableLock {
public:
  // How long a program waits for another to finish its write.
  static constexpr std::chrono::milliseconds kWait{5000};

  // Whether a missing table is created empty to be locked (for a program
  // that is about to write it), or left missing with no lock held.
  enum class Missing { kLeave, kCreate };

  TableLock() = default;
  TableLock(TableLock&& other) noexcept;
  TableLock& operator=(TableLock&& other) noexcept;
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;
  ~TableLock() { Release(); }

  // Takes the lock of the table at `path`, waiting at most `wait` while
  // another program holds it. Returns the message naming the file when the
  // lock could not be taken.
  std::optional<std::string> Take(const std::string& path, Missing missing = Missing::kLeave,
                                  std::chrono::milliseconds wait = kWait);

  bool Held() const { return fd_ >= 0; }

  // Lets the lock go. A table created only to be locked that was not
  // replaced meanwhile is removed again, so a failed write leaves the folder
  // as it was.
  void Release();

private:
  int fd_ = -1;
  bool created_ = false;
  std::string path_;
};

} // namespace kvn::tables
