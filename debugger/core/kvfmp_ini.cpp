/*
 * Finds the settings file through the environment and reads the display names of the three
 * user-defined scores with a small line-by-line INI scanner. UserParameterNames starts from the
 * built-in names, reads the whole file into one string, then asks FindIniValue for each key of the
 * UserParm section. A name changes only when its key is found.
 */
#include "core/kvfmp_ini.h"

#include <strings.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kvtest {
namespace {

constexpr const char* kIniFileName = "kvfmp.ini";
constexpr const char* kUserParameterSection = "UserParm";
// Key i pairs with default name i; both lists must hold as many entries as the returned array.
constexpr const char* kUserParameterKeys[] = {"Parameter1", "Parameter2", "Parameter3"};
constexpr const char* kDefaultUserParameterNames[] = {"User Defined &1", "User Defined &2",
                                                      "User Defined &3"};

// Strips spaces, tabs, CR and LF at both ends, so "  a b \r" gives "a b" and a line of only these
// becomes empty.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool SameWord(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

std::string KvfmpIniPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only as an absolute path; an empty or relative value falls through to
  // HOME.
  if (config && config[0] == '/') return std::string(config) + "/" + kIniFileName;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/" + kIniFileName;
  return {};
}

bool FindIniValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string& value) {
  std::istringstream lines(text);
  std::string line;
  bool inSection = false;
  // The first matching key wins. A section header that appears again reopens that section, so its
  // later keys are searched too.
  while (std::getline(lines, line)) {
    line = Trimmed(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      // A header without ']' ends the current section, and text after ']' is ignored, so "[
      // userparm ] x" matches UserParm.
      inSection =
          close != std::string::npos && SameWord(Trimmed(line.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Only the first '=' splits, so a value may hold '='; an empty value still counts as found.
    if (SameWord(Trimmed(line.substr(0, equals)), key)) {
      value = Trimmed(line.substr(equals + 1));
      return true;
    }
  }
  return false;
}

std::array<std::string, 3> UserParameterNames() {
  std::array<std::string, 3> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kDefaultUserParameterNames[i];
  const std::string path = KvfmpIniPath();
  if (path.empty()) return names;
  std::ifstream file(path);
  // A file that cannot be opened keeps every default name.
  if (!file) return names;
  std::ostringstream text;
  text << file.rdbuf();
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string value;
    if (FindIniValue(text.str(), kUserParameterSection, kUserParameterKeys[i], value))
      names[i] = value;
  }
  return names;
}

} // namespace kvtest
