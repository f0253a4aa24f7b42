/*
 * Reads and writes the user parameter names in kvfmp.ini. KvfmpIniPath picks the file, and
 * ReadIniText loads it as text. Lines splits that text, and FindKey locates a key within its
 * section. FindIniValue reads a value from that place, while WithIniValue rewrites the one line it
 * concerns and keeps every other line as it was. LoadUserParameterNames cuts each name to 20 UTF-8
 * characters. SaveUserParameterNames cuts trailing spaces, creates the folder and writes the whole
 * text atomically, returning a message only when the write fails.
 */
#include "common/kvfmp_ini.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "dbformat/table_file.h"

namespace kvn::kvfmp {

namespace {

constexpr const char* kIniFileName = "kvfmp.ini";
constexpr const char* kUserParameterSection = "UserParm";
constexpr const char* kUserParameterKeys[] = {"Parameter1", "Parameter2", "Parameter3"};
constexpr const char* kEditorDefaultNames[] = {"Parameter 1", "Parameter 2", "Parameter 3"};
constexpr const char* kNoConfigFolder =
    "kvfmp.ini cannot be written: neither XDG_CONFIG_HOME nor HOME names a folder.";
constexpr const char* kCannotWrite = " cannot be written: ";

// Blanks are spaces, tabs, CR and LF. A text made only of blanks gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool SameWord(const std::string& a, const std::string& b) {
  return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Splits only at '\n', so lines of a CRLF text keep their '\r'. A final newline adds no empty
// line, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Where a key of a section stands among the lines of an INI text. Sections
// and keys are matched without regard to case; a section may appear more
// than once, and the first line of the key in any of them counts.
struct KeyPlace {
  std::optional<std::size_t> keyLine;
  std::optional<std::size_t> lastLineOfSection; // the last line that is not blank
  std::string keySpelling;
};

KeyPlace FindKey(const std::vector<std::string>& lines, const std::string& section,
                 const std::string& key) {
  KeyPlace place;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trimmed(lines[i]);
    if (line.empty()) continue;
    // A header without ']' matches no section, so the lines after it belong to none.
    if (line.front() == '[') {
      const auto close = line.find(']');
      inSection =
          close != std::string::npos && SameWord(Trimmed(line.substr(1, close - 1)), section);
      if (inSection) place.lastLineOfSection = i;
      continue;
    }
    if (!inSection) continue;
    place.lastLineOfSection = i;
    // Comment lines still move lastLineOfSection, so a new key goes after a comment that closes
    // the section. They never match a key.
    if (line[0] == ';' || line[0] == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = Trimmed(line.substr(0, equals));
    if (SameWord(name, key)) {
      place.keyLine = i;
      place.keySpelling = name;
      return place;
    }
  }
  return place;
}

std::string TrailingBlanksCut(const std::string& text) {
  // Only spaces are cut; tabs stay.
  const auto last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// At most `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a character, so the loop stops at the first byte of
    // character count+1 and never splits one. For "éa" with count 1, it stops at byte 2, giving
    // "é".
    const bool startsCharacter = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == count) break;
  }
  return text.substr(0, at);
}

std::optional<std::string> ReadIniText() {
  const std::string path = KvfmpIniPath();
  // An unknown path is treated like an unreadable file.
  if (path.empty()) return std::nullopt;
  const std::optional<std::vector<unsigned char>> bytes = db::ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

} // namespace

std::string KvfmpIniPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when it is an absolute path; otherwise HOME is used.
  if (config && config[0] == '/') return std::string(config) + "/" + kIniFileName;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/" + kIniFileName;
  return {};
}

bool FindIniValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string& value) {
  const std::vector<std::string> lines = Lines(text);
  const KeyPlace place = FindKey(lines, section, key);
  if (!place.keyLine) return false;
  const std::string& line = lines[*place.keyLine];
  // Everything after the first '=' is the value, so "a = b = c" gives "b = c".
  value = Trimmed(line.substr(line.find('=') + 1));
  return true;
}

std::string WithIniValue(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& value) {
  // A value is one line: whatever follows a line break would become a key of its own.
  const std::string oneLine = value.substr(0, value.find_first_of("\r\n"));
  std::vector<std::string> lines = Lines(text);
  const bool crlf = text.find("\r\n") != std::string::npos;
  // Once the text holds any CRLF, each written line gets a '\r', and the join below adds the '\n'.
  const std::string lineEnd = crlf ? "\r" : "";
  const KeyPlace place = FindKey(lines, section, key);
  if (place.keyLine) {
    // The key keeps the spelling the file uses.
    lines[*place.keyLine] = place.keySpelling + "=" + oneLine + lineEnd;
  } else if (place.lastLineOfSection) {
    // The key goes after the last non-blank line of the section's last appearance.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*place.lastLineOfSection + 1),
                 key + "=" + oneLine + lineEnd);
  } else {
    lines.push_back("[" + section + "]" + lineEnd);
    lines.push_back(key + "=" + oneLine + lineEnd);
  }
  std::string result;
  // Every line ends in '\n', so a text without a final newline gains one.
  for (const std::string& line : lines) result += line + "\n";
  return result;
}

UserParameterNames ReadUserParameterNames(const UserParameterNames& defaults) {
  UserParameterNames names = defaults;
  const std::optional<std::string> text = ReadIniText();
  if (!text) return names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A missing key leaves the default in place.
    FindIniValue(*text, kUserParameterSection, kUserParameterKeys[i], names[i]);
  }
  return names;
}

UserParameterNames LoadUserParameterNames() {
  UserParameterNames names = ReadUserParameterNames(
      {kEditorDefaultNames[0], kEditorDefaultNames[1], kEditorDefaultNames[2]});
  for (std::string& name : names) name = FirstCharacters(name, kUserParameterNameLength);
  return names;
}

std::optional<std::string> SaveUserParameterNames(const UserParameterNames& names) {
  const std::string path = KvfmpIniPath();
  if (path.empty()) return std::string(kNoConfigFolder);
  // A missing or unreadable file counts as empty, so the text written then holds only the UserParm
  // section.
  std::string text = ReadIniText().value_or(std::string());
  for (std::size_t i = 0; i < names.size(); ++i) {
    text = WithIniValue(text, kUserParameterSection, kUserParameterKeys[i],
                        TrailingBlanksCut(names[i]));
  }
  std::error_code error;
  // A failure here is not reported itself; the write below fails and names the file.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (!db::WriteFileAtomically(path, std::vector<unsigned char>(text.begin(), text.end()))) {
    return path + kCannotWrite + std::strerror(errno);
  }
  return std::nullopt;
}

} // namespace kvn::kvfmp
