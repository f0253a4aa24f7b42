/*
 * Takes an exclusive flock on a table file. The file is opened read-only, or created when that is
 * asked for, and the lock is retried every 10 ms until a deadline. Once locked, the descriptor is
 * checked against the path's device and inode, and a mismatch restarts the whole attempt on the
 * file the path names now. The object owns the descriptor and remembers whether it created the
 * file; moves hand both over. Release removes a created file that is still in place, then closes
 * the descriptor.
 */
#include "editor/tables/table_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace kvn::tables {

namespace {

constexpr const char* kCannotOpen = " cannot be opened to be locked: ";
constexpr const char* kCannotLock = " cannot be locked: ";
constexpr const char* kBusy =
    " is being written by another program (another editor or kvdb import); nothing is written. "
    "Try again in a moment.";
constexpr std::chrono::milliseconds kPoll{10};

// Whether the open file `fd` is still the one `path` names.
bool StillNamedBy(int fd, const std::string& path) {
  struct stat opened;
  struct stat named;
  if (::fstat(fd, &opened) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  // The same device and inode mean the path was not renamed over since the open; a failed stat
  // counts as replaced.
  return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

std::string SystemError() { return std::strerror(errno); }

} // namespace

// The source is left with fd -1, so its destructor's Release does nothing.
TableLock::TableLock(TableLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      created_(std::exchange(other.created_, false)),
      path_(std::move(other.path_)) {}

TableLock& TableLock::operator=(TableLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    created_ = std::exchange(other.created_, false);
    path_ = std::move(other.path_);
  }
  return *this;
}

std::optional<std::string> TableLock::Take(const std::string& path, Missing missing,
                                           std::chrono::milliseconds wait) {
  // Any lock already held, possibly on another path, is dropped first, and a file it created is
  // removed with it.
  Release();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    bool created = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      if (missing == Missing::kLeave) return std::nullopt;
      // O_EXCL fails if another program created the file after the first open, so only one program
      // records itself as the creator.
      fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      // Another program made it first: lock that one.
      if (fd < 0 && errno == EEXIST) continue;
      created = fd >= 0;
    }
    if (fd < 0) return path + kCannotOpen + SystemError();

    // LOCK_NB keeps the wait bounded: EINTR retries at once, EWOULDBLOCK sleeps kPoll until the
    // deadline, and any other error fails.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {
        // The message is built before close, because close may change errno.
        const std::string failure = path + kCannotLock + SystemError();
        ::close(fd);
        return failure;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        return path + kBusy;
      }
      std::this_thread::sleep_for(kPoll);
    }
    // The holder replaced the file meanwhile: the lock of the new one counts.
    if (!StillNamedBy(fd, path)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    created_ = created;
    path_ = path;
    return std::nullopt;
  }
}

void TableLock::Release() {
  if (fd_ < 0) return;
  // Still under the lock, so nobody replaces the file between the look and the removal.
  if (created_ && StillNamedBy(fd_, path_)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  created_ = false;
}

} // namespace kvn::tables
