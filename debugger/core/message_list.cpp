/*
 * Filters and copies lines of the message list using each line's text and its LineMark.
 * MessageList and MessageMarks are read by the same position, so ShownLines relies on one mark per
 * line.
 */
#include "core/message_list.h"

#include <algorithm>
#include <cctype>

#include "core/front_end.h"

namespace kvtest {

std::string SelectedLinesText(std::vector<std::size_t> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  const std::vector<std::string>& lines = MessageList();
  std::string text;
  for (std::size_t position : positions) {
    // Positions are sorted, so once one is past the end every later one is too.
    if (position >= lines.size()) break;
    text += lines[position];
    text += '\n';
  }
  return text;
}

bool LineMentions(const std::string& line, const std::string& text) {
  if (text.empty()) return true;
  // Each char goes through unsigned char before tolower, so bytes above 127 never reach it as
  // negative values.
  auto sameLetter = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(line.begin(), line.end(), text.begin(), text.end(), sameLetter) != line.end();
}

bool IsIdleScanLine(const LineMark& mark) { return mark.kind == LineKind::kScan && !mark.decided; }

bool LineShown(const std::string& line, const LineMark& mark, const std::string& filter,
               bool hideIdleScans) {
  // Idle-scan hiding is checked first; the text filter applies only to the lines that pass it.
  if (hideIdleScans && IsIdleScanLine(mark)) return false;
  return LineMentions(line, filter);
}

std::vector<std::size_t> ShownLines(const std::string& filter, bool hideIdleScans) {
  const std::vector<std::string>& lines = MessageList();
  const std::vector<LineMark>& marks = MessageMarks();
  std::vector<std::size_t> shown;
  // marks[position] is the mark of lines[position].
  for (std::size_t position = 0; position < lines.size(); ++position)
    if (LineShown(lines[position], marks[position], filter, hideIdleScans))
      shown.push_back(position);
  return shown;
}

} // namespace kvtest
