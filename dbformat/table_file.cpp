#include "dbformat/table_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <new>
#include <string>

namespace kvn::db {

namespace {

constexpr std::size_t kChunk = 65536;

// Closes the descriptor without letting close change errno.
void CloseKeepingError(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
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

constexpr const char* kTemporaryInfix = ".tmp.";

// Unique within the process (counter) and across processes (pid); O_EXCL
// catches whatever is left.
std::string TemporaryPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + kTemporaryInfix + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

// The process that made a temporary file by that name (prefix, pid, a dot,
// the counter), or 0 when the name is not one TemporaryPathFor gives.
pid_t TemporaryFileOwner(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  long pid = 0;
  std::size_t at = prefix.size();
  const std::size_t pidStart = at;
  for (; at < name.size() && at - pidStart < 9 && name[at] >= '0' && name[at] <= '9'; ++at)
    pid = pid * 10 + (name[at] - '0');
  if (at == pidStart || at == name.size() || name[at] != '.') return 0;
  const std::size_t counterStart = ++at;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
  return at > counterStart && at == name.size() ? static_cast<pid_t>(pid) : 0;
}

// A save killed half-way leaves its temporary file behind: those of
// processes that no longer exist go when the file is next saved. A process
// that exists, or that the system will not tell about, keeps its own.
void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const int error = errno;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = target.filename().string() + kTemporaryInfix;
  std::error_code failed;
  for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    const pid_t owner = TemporaryFileOwner(it->path().filename().string(), prefix);
    if (owner <= 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    ::unlink(it->path().c_str());
  }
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

std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (ReadWholeFile(path, std::numeric_limits<std::size_t>::max(), bytes) != ReadResult::kRead)
    return std::nullopt;
  return bytes;
}

FileBatch::~FileBatch() { Discard(0); }

void FileBatch::Discard(std::size_t from) {
  const int error = errno;
  for (std::size_t i = from; i < staged_.size(); ++i) ::unlink(staged_[i].temporary.c_str());
  staged_.resize(std::min(from, staged_.size()));
  errno = error;
}

FileReplacement FileBatch::Stage(const std::string& path, const std::vector<unsigned char>& bytes) {
  RemoveStaleTemporaries(path);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryPathFor(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return FileReplacement::kCannotCreate;
  }
  if (fd < 0) return FileReplacement::kCannotCreate;

  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    errno = error;
    return FileReplacement::kWriteFailed;
  }
  staged_.push_back({path, temporary});
  return FileReplacement::kWritten;
}

std::size_t FileBatch::Commit() {
  std::size_t renamed = 0;
  while (renamed < staged_.size() &&
         ::rename(staged_[renamed].temporary.c_str(), staged_[renamed].target.c_str()) == 0)
    ++renamed;
  // The renamed ones have no temporary file left; the rest lose theirs.
  Discard(renamed);
  staged_.clear();
  return renamed;
}

FileReplacement ReplaceFileContents(const std::string& path,
                                    const std::vector<unsigned char>& bytes) {
  FileBatch batch;
  const FileReplacement staged = batch.Stage(path, bytes);
  if (staged != FileReplacement::kWritten) return staged;
  return batch.Commit() == 1 ? FileReplacement::kWritten : FileReplacement::kWriteFailed;
}

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
  return ReplaceFileContents(path, bytes) == FileReplacement::kWritten;
}

} // namespace kvn::db
