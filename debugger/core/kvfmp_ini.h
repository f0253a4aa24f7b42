// The small settings file the definitions editor writes and the debugger
// reads: the display names of the three user-defined scores.
#pragma once

#include <array>
#include <string>

namespace kvtest {

// $XDG_CONFIG_HOME/kvfmp.ini, or ~/.config/kvfmp.ini; empty when neither
// location is known.
std::string KvfmpIniPath();

// The three names; a missing file or key keeps its default name.
std::array<std::string, 3> UserParameterNames();

// The value of a key in a section of an INI text (both compared without
// regard to case), if the key is there.
bool FindIniValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string& value);

} // namespace kvtest
