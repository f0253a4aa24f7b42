/*
 * Reads and writes settings as "name = value" text lines. ReadSettingsFile strips each line's
 * comment and blanks, splits it at "=", and lets ReadLine match the name against the two numeric
 * settings and then the switch table. Every change goes to a copy that is committed only after the
 * last line is accepted. WriteSettingsFile emits the same names and on/off words, so a file it
 * writes reads back.
 */
#include "core/settings_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/main_commands.h"
#include "core/text_format.h"
#include "dbformat/table_file.h"

namespace kvtest {
namespace {

constexpr const char* kHeading = "# kvtest settings: kvtest --settings FILE starts with them";
constexpr const char* kExtension = ".ini";
constexpr const char* kOn = "on";
constexpr const char* kOff = "off";

// Strips spaces, tabs and carriage returns at both ends, so CRLF files read like LF ones; " a=1\r"
// gives "a=1", and an all-blank text gives empty.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The reason a line is not a setting, or empty when it set one.
std::string ReadLine(const std::string& name, const std::string& value,
                     DebuggerSettings& settings) {
  if (name == kScanFrequencyName) {
    std::string problem = ScanFrequencyProblem(value);
    if (problem.empty()) settings.rescanFreq = value;
    return problem;
  }
  if (name == kMaxFailuresName) {
    std::string problem = MaxFailuresProblem(value);
    if (problem.empty()) settings.maxFailures = value;
    return problem;
  }
  for (const SwitchName& s : kSwitchNames) {
    if (name != s.name) continue;
    // Only the exact words on and off are taken; "On" or "1" is refused.
    if (value != kOn && value != kOff) return name + " is on or off, not " + Quoted(value);
    settings.*(s.flag) = value == kOn;
    return {};
  }
  return "no setting " + Quoted(name);
}

} // namespace

bool ReadSettingsFile(const std::string& path, DebuggerSettings& settings, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
  DebuggerSettings read = settings;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Everything from the first "#" is dropped before trimming, so a "#" inside a value ends that
    // value too.
    const std::string text = Trimmed(line.substr(0, line.find('#')));
    if (text.empty()) continue;
    // Only the first "=" splits: "a = b = c" gives the value "b = c", which the setting's own
    // check then judges.
    const std::size_t equals = text.find('=');
    const std::string problem =
        equals == std::string::npos
            ? "not \"name = value\""
            : ReadLine(Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1)), read);
    if (!problem.empty()) {
      error = path + ":" + std::to_string(number) + ": " + problem;
      return false;
    }
  }
  settings = read;
  return true;
}

bool WriteSettingsFile(const std::string& path, const DebuggerSettings& settings,
                       std::string& error) {
  std::ostringstream text;
  text << kHeading << '\n'
       << kScanFrequencyName << " = " << settings.rescanFreq << '\n'
       << kMaxFailuresName << " = " << settings.maxFailures << '\n';
  for (const SwitchName& s : kSwitchNames)
    text << s.name << " = " << (settings.*(s.flag) ? kOn : kOff) << '\n';
  const std::string bytes = text.str();
  const std::vector<unsigned char> contents(bytes.begin(), bytes.end());
  if (kvn::db::ReplaceFileContents(path, contents) != kvn::db::FileReplacement::kWritten) {
    error = Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::string SettingsFilePath(const std::string& path) {
  return WithDefaultExtension(path, kExtension);
}

} // namespace kvtest
