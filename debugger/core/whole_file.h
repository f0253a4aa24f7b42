// Files read and written in one piece, the characters file and the screen
// log, through the tables' whole-file reader and safe writer
// (dbformat/table_file.h).
#pragma once

namespace kvtest {

// How a command on a file ended.
enum class FileOutcome {
  kDone,
  kNotOpened, // the file could not be opened or created; nothing happened
  kReported,  // the user was told why through the engine's message box; nothing changed
};

} // namespace kvtest
