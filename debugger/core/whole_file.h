// Files read and written in one piece: the characters file and the screen log.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kvtest {

// How a command on a file ended.
enum class FileOutcome {
  kDone,
  kNotOpened, // the file could not be opened or created; nothing happened
  kReported,  // the user was told why through the engine's message box; nothing changed
};

enum class ReadResult { kRead, kCannotOpen, kReadFailed, kTooLarge };

// Reads the whole file, but never more than `largest` bytes. On kCannotOpen
// and kReadFailed errno tells why.
ReadResult ReadWholeFile(const std::string& path, std::size_t largest,
                         std::vector<unsigned char>& bytes);

enum class WriteResult { kWritten, kCannotCreate, kWriteFailed };

// Replaces the file by the bytes through a temporary file in the same folder
// and a rename, so that a save that fails half-way leaves the previous file
// as it was and no temporary file behind. On failure errno tells why.
WriteResult ReplaceFile(const std::string& path, const std::vector<unsigned char>& bytes);

} // namespace kvtest
