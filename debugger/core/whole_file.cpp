#include "core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace kvtest {
namespace {

constexpr std::size_t kChunk = 65536;
constexpr int kTemporaryNameAttempts = 100;

// Unique within the process (counter) and among processes (pid); O_EXCL
// catches whatever is left.
std::string TemporaryPathFor(const std::string& path) {
  static unsigned counter = 0;
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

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
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<unsigned long long>(status.st_size) > largest) {
    ::close(fd);
    return ReadResult::kTooLarge;
  }
  try {
    // Devices and pipes tell no size: they are read until the limit.
    for (;;) {
      const std::size_t at = bytes.size();
      bytes.resize(at + kChunk);
      const ssize_t got = ::read(fd, bytes.data() + at, kChunk);
      if (got < 0) {
        bytes.resize(at);
        if (errno == EINTR) continue;
        CloseKeepingError(fd);
        return ReadResult::kReadFailed;
      }
      bytes.resize(at + static_cast<std::size_t>(got));
      if (got == 0) break;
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
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
    temporary = TemporaryPathFor(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return WriteResult::kCannotCreate;
  }
  if (fd < 0) return WriteResult::kCannotCreate;

  bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    errno = error;
    return WriteResult::kWriteFailed;
  }
  return WriteResult::kWritten;
}

} // namespace kvtest
