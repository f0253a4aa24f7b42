// Splitting a command line into words: blanks separate words, double quotes
// keep blanks inside a word (\" and \\ escape), and # outside quotes starts a
// comment.
#pragma once

#include <string>
#include <vector>

namespace kvtest::console {

using Words = std::vector<std::string>;

// False (with a reason) for an unterminated quote.
bool SplitWords(const std::string& line, Words& words, std::string& error);

// "key=value" split at the first '='; false when there is none.
bool SplitKeyValue(const std::string& word, std::string& key, std::string& value);

// Whole decimal integers only.
bool ToInteger(const std::string& word, long& value);
bool ToNumber(const std::string& word, double& value);
// yes/no, on/off, true/false, 1/0.
bool ToSwitch(const std::string& word, bool& value);

bool SameWord(const std::string& a, const std::string& b);

} // namespace kvtest::console
