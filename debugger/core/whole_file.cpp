/*
 * Reads a file whole into a byte vector under a size cap, and replaces a file's contents through
 * the tables' file writer, translating its outcomes. ReadWholeFile refuses a regular file whose
 * stated size is over the cap before reading anything. Otherwise it reads in 64 KiB chunks until
 * end of file, checking the cap after each chunk. On a read failure errno holds read's error, or
 * ENOMEM when memory ran out.
 */
#include "core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "dbformat/table_file.h"

namespace kvtest {
namespace {

constexpr std::size_t kChunk = 65536;

// Closes the descriptor without letting close change errno.
void CloseKeepingError(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
}

} // namespace

ReadResult ReadWholeFile(const std::string& path, std::size_t largest,
                         std::vector<unsigned char>& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadResult::kCannotOpen;
  struct stat status {};
  // When fstat fails or the file is not regular, the size is unknown and reading goes ahead.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<unsigned long long>(status.st_size) > largest) {
    ::close(fd);
    return ReadResult::kTooLarge;
  }
  try {
    // Devices and pipes tell no size: they are read until the limit.
    for (;;) {
      const std::size_t at = bytes.size();
      // Grows by a whole chunk so read can fill it; this resize may throw bad_alloc.
      bytes.resize(at + kChunk);
      const ssize_t got = ::read(fd, bytes.data() + at, kChunk);
      if (got < 0) {
        // Drops the unfilled chunk, so bytes again holds only data actually read.
        bytes.resize(at);
        if (errno == EINTR) continue;
        // Keeps read's errno for the caller to report.
        CloseKeepingError(fd);
        return ReadResult::kReadFailed;
      }
      bytes.resize(at + static_cast<std::size_t>(got));
      if (got == 0) break;
      // bytes keeps the partial data here; with a 10-byte cap, a 12-byte pipe read in one chunk
      // returns kTooLarge.
      if (bytes.size() > largest) {
        ::close(fd);
        return ReadResult::kTooLarge;
      }
    }
  } catch (const std::bad_alloc&) {
    bytes.clear();
    bytes.shrink_to_fit();
    ::close(fd);
    errno = ENOMEM;
    return ReadResult::kReadFailed;
  }
  ::close(fd);
  return ReadResult::kRead;
}

WriteResult ReplaceFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  switch (kvn::db::ReplaceFileContents(path, bytes)) {
    case kvn::db::FileReplacement::kWritten: return WriteResult::kWritten;
    case kvn::db::FileReplacement::kCannotCreate: return WriteResult::kCannotCreate;
    // Any value not matched above also ends as kWriteFailed.
    case kvn::db::FileReplacement::kWriteFailed: break;
  }
  return WriteResult::kWriteFailed;
}

} // namespace kvtest
