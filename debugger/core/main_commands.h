// The main window's commands on the world as a whole.
#pragma once

#include <string>

#include "core/whole_file.h"

namespace kvtest {

// Asks, then deletes every character and group.
void ClearCharactersList();

// The character sheet was closed: the event counter restarts and the next
// turn begins with a scan.
void CharactersEdited();

// Replaces the world by the characters file (emptying the message list first
// when the settings ask for it); the next turn scans. A file that cannot be
// loaded leaves the world and the message list as they were.
FileOutcome OpenCharacters(const std::string& path);

// Saves the world; ".kvn" is added to a path without any ".".
FileOutcome SaveCharacters(const std::string& path);

// Saves the message list; ".log" is added to a path without any ".".
FileOutcome SaveScreenOutput(const std::string& path);

// The path with the extension added when the path holds no "." anywhere.
std::string WithDefaultExtension(const std::string& path, const char* extension);

} // namespace kvtest
