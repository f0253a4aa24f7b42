/*
 * Splits a console line into words and reads words as numbers, switches and key=value pairs.
 * SplitWords walks the characters as a small state machine, with quoted and inWord as its state.
 */
#include "console/words.h"

#include <strings.h>

#include "core/number_text.h"

namespace kvtest::console {

bool SplitWords(const std::string& line, Words& words, std::string& error) {
  words.clear();
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == '"') {
      quoted = true;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  // words then holds the words finished before the open quote.
  if (quoted) {
    error = "a quoted text is not closed";
    return false;
  }
  if (inWord) words.push_back(word);
  return true;
}

bool SplitKeyValue(const std::string& word, std::string& key, std::string& value) {
  const auto equals = word.find('=');
  // "=5" is rejected for its empty key; "a=" gives an empty value, and "a=b=c" gives key a with
  // value b=c.
  if (equals == std::string::npos || equals == 0) return false;
  key = word.substr(0, equals);
  value = word.substr(equals + 1);
  return true;
}

bool ToInteger(const std::string& word, long& value) {
  if (word.empty() || word.find_first_of(" \t") != std::string::npos) return false;
  return ParseInteger(word, value);
}

bool ToNumber(const std::string& word, double& value) {
  if (word.empty() || word.find_first_of(" \t") != std::string::npos) return false;
  return ParseDecimal(word, value);
}

bool ToSwitch(const std::string& word, bool& value) {
  for (const char* on : {"yes", "on", "true", "1"})
    if (SameWord(word, on)) return value = true;
  for (const char* off : {"no", "off", "false", "0"})
    if (SameWord(word, off)) {
      value = false;
      return true;
    }
  return false;
}

// strcasecmp ignores ASCII case and stops at the first NUL byte.
bool SameWord(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace kvtest::console
