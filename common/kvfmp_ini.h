// "kvfmp.ini", the small settings file the editor writes and the debugger
// reads: the display names of the three user-defined scores, in section
// "UserParm", keys "Parameter1" to "Parameter3". Both programs use the one
// file in the user's configuration folder.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace kvn::kvfmp {

// $XDG_CONFIG_HOME/kvfmp.ini, or ~/.config/kvfmp.ini; empty when neither
// location is known.
std::string KvfmpIniPath();

// The value of a key in a section of an INI text (both compared without
// regard to case), if the key is there.
bool FindIniValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string& value);

// The text with `key` of `section` set to `value`; every other line stays as
// it was. A missing key is added at the end of its section, a missing
// section at the end of the text.
std::string WithIniValue(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& value);

using UserParameterNames = std::array<std::string, 3>;

// The names kvfmp.ini holds; a missing file or key keeps its default.
UserParameterNames ReadUserParameterNames(const UserParameterNames& defaults);

// The editor's names: at most this many characters each, "Parameter 1" to
// "Parameter 3" when missing.
inline constexpr std::size_t kUserParameterNameLength = 20;
UserParameterNames LoadUserParameterNames();

// Writes the three names, trailing blanks cut, into kvfmp.ini, keeping the
// file's other sections and keys; creates the file and its folder when
// missing. Returns the message naming the file when nothing was written.
std::optional<std::string> SaveUserParameterNames(const UserParameterNames& names);

} // namespace kvn::kvfmp
