// Working on the lines of the message list as a whole: copying a selection of
// them and finding the lines that mention something.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kvtest {

// The lines at these positions of the message list (given in any order), in
// list order, each followed by a line feed. Positions past the end are skipped.
std::string SelectedLinesText(std::vector<std::size_t> positions);

// Whether the line mentions the text, without regard to case. Every line
// mentions the empty text.
bool LineMentions(const std::string& line, const std::string& text);

} // namespace kvtest
