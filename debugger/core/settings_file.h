// A set of settings kept in a file on purpose: the settings window and the
// terminal save one, and kvtest --settings FILE starts with it. Nothing else
// carries settings from one run to the next.
//
// The file is text, one setting a line as "name = value" with the names the
// terminal's set command takes; "#" begins a comment. Settings it leaves out
// keep their defaults.
#pragma once

#include <string>

#include "core/settings.h"

namespace kvtest {

// Reads the file into `settings`; false, with a reason that names the file
// and the line, when it cannot be read or holds what no setting takes (then
// `settings` is unchanged).
bool ReadSettingsFile(const std::string& path, DebuggerSettings& settings, std::string& error);

// Writes every setting; false, with the system's reason, when the file
// cannot be written.
bool WriteSettingsFile(const std::string& path, const DebuggerSettings& settings,
                       std::string& error);

// The file a set is saved to: ".ini" is added to a name without an extension.
std::string SettingsFilePath(const std::string& path);

} // namespace kvtest
