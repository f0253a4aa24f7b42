// Whole definition tables: records back to back from byte 0, no header.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvn::db {

enum class ReadResult { kRead, kCannotOpen, kReadFailed, kTooLarge };

// Reads the whole file into `bytes`, but never more than `largest` bytes. On
// kCannotOpen and kReadFailed errno tells why.
ReadResult ReadWholeFile(const std::string& path, std::size_t largest,
                         std::vector<unsigned char>& bytes);

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path);

// Replaces the file at `path` by `bytes` through a temporary file in the same
// folder and a rename, so that a reader sees either the old or the new table,
// never a half-written one. On failure the old file is untouched, no temporary
// file is left behind and errno tells why.
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);

// The same, telling whether the file could not be created at all or failed
// while being written; errno tells why.
enum class FileReplacement { kWritten, kCannotCreate, kWriteFailed };
FileReplacement ReplaceFileContents(const std::string& path,
                                    const std::vector<unsigned char>& bytes);

// Replaces several files as one: each new content is first written in full to
// a temporary file beside its target, and only once all of them are written
// are they renamed over their targets. Temporary files that are not renamed
// are removed, at the latest when the batch is destroyed; those a process
// killed while saving left beside a target go when it is next staged.
class FileBatch {
public:
  FileBatch() = default;
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;
  ~FileBatch();

  // Writes the new content of `path` to its temporary file; kWritten when it
  // is there in full, otherwise errno tells why.
  FileReplacement Stage(const std::string& path, const std::vector<unsigned char>& bytes);

  // Renames the staged files over their targets in the order they were staged
  // and returns how many were renamed. Fewer than were staged means that the
  // next rename failed (errno tells why); the files after it are discarded,
  // their targets left as they were.
  std::size_t Commit();

private:
  struct Staged {
    std::string target;
    std::string temporary;
  };
  void Discard(std::size_t from);

  std::vector<Staged> staged_;
};

// Nothing when the file cannot be opened; a trailing partial record is ignored.
template <class Record>
std::optional<std::vector<Record>> ReadTable(const std::string& path) {
  std::optional<std::vector<unsigned char>> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  const std::size_t count = bytes->size() / Record::kLength;
  std::vector<Record> records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    records.push_back(Record::Decode(bytes->data() + i * Record::kLength));
  }
  return records;
}

template <class Record>
bool WriteTable(const std::string& path, const std::vector<Record>& records) {
  std::vector<unsigned char> bytes(records.size() * Record::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    Record::Encode(records[i], bytes.data() + i * Record::kLength);
  }
  return WriteFileAtomically(path, bytes);
}

} // namespace kvn::db
