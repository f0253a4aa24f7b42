// Working on the lines of the message list as a whole: copying a selection of
// them, finding the lines that mention something, leaving idle scans out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/line_marks.h"

namespace kvtest {

// The lines at these positions of the message list (given in any order), in
// list order, each followed by a line feed. Positions past the end are skipped.
std::string SelectedLinesText(std::vector<std::size_t> positions);

// Whether the line mentions the text, without regard to case. Every line
// mentions the empty text.
bool LineMentions(const std::string& line, const std::string& text);

// A line of a scan that gave the character nothing to do, which the views
// hide when asked to.
bool IsIdleScanLine(const LineMark& mark);

// Whether the views show a line: it mentions the filter text, and it is not
// an idle scan's while those are hidden.
bool LineShown(const std::string& line, const LineMark& mark, const std::string& filter,
               bool hideIdleScans);
// The positions of the lines of the message list the views show so.
std::vector<std::size_t> ShownLines(const std::string& filter, bool hideIdleScans);

} // namespace kvtest
