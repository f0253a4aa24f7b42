// The main window's commands on the world as a whole.
#pragma once

#include <string>

#include "core/whole_file.h"

namespace kvtest {

// Asks, then deletes every character and group; the kept turns go with them.
void ClearCharactersList();

// The characters were edited (the character sheet was closed): the event
// counter restarts and the next turn begins with a scan.
void CharactersEdited();

// Replaces the world by the characters file (emptying the message list first
// when the settings ask for it). A file that keeps the world's state goes on
// at the event counter it was saved at; one without it restarts the counter,
// and the next turn scans. The turns kept of the world before are forgotten.
// A file that cannot be loaded leaves the world and the message list as they
// were.
FileOutcome OpenCharacters(const std::string& path);

// Saves the world to CharactersFilePath(path).
FileOutcome SaveCharacters(const std::string& path);

// Saves the message list to ScreenLogPath(path).
FileOutcome SaveScreenOutput(const std::string& path);

// The file a save writes to: the chosen path, with ".kvn" (".log") added when
// it holds no "." anywhere.
std::string CharactersFilePath(const std::string& chosen);
std::string ScreenLogPath(const std::string& chosen);

// The path with the extension added when the path holds no "." anywhere.
std::string WithDefaultExtension(const std::string& path, const char* extension);

// What the user is told when a file command did not do its work; `error` is
// errno as the command left it. Empty when the command was done.
std::string FileCommandProblem(FileOutcome outcome, const std::string& path, bool saving,
                               int error);

} // namespace kvtest
