/*
 * Joins every line of the message list into one byte buffer, each line ended by CRLF, and replaces
 * the file with it, mapping the three replacement outcomes onto the caller's FileOutcome.
 */
#include "core/screen_log.h"

#include "core/front_end.h"
#include "dbformat/table_file.h"
#include "kvn.h"

namespace kvtest {
namespace {

constexpr char kLineEnd[] = "\r\n";

} // namespace

FileOutcome SaveScreenLog(const std::string& path) {
  std::vector<unsigned char> text;
  for (const std::string& line : MessageList()) {
    text.insert(text.end(), line.begin(), line.end());
    // sizeof counts the terminating NUL, so minus one appends only the two line-end bytes.
    text.insert(text.end(), kLineEnd, kLineEnd + sizeof kLineEnd - 1);
  }
  switch (kvn::db::ReplaceFileContents(path, text)) {
    case kvn::db::FileReplacement::kCannotCreate: return FileOutcome::kNotOpened;
    case kvn::db::FileReplacement::kWriteFailed: APIError(); return FileOutcome::kReported;
    case kvn::db::FileReplacement::kWritten: break;
  }
  return FileOutcome::kDone;
}

} // namespace kvtest
