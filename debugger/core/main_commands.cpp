/*
 * Carries out the main window's whole-world commands: deleting all characters, reacting to edits,
 * opening and saving the characters file and the message log, and wording file failures. A command
 * that replaces or empties the world first abandons the turn under way. It then forgets the turns
 * kept of the old world and reports the change through NotifyWorldChanged.
 */
#include "core/main_commands.h"

#include <cstring>

#include "core/characters_file.h"
#include "core/common_texts.h"
#include "core/front_end.h"
#include "core/kept_turns.h"
#include "core/screen_log.h"
#include "core/settings.h"
#include "core/text_format.h"
#include "core/turn.h"
#include "core/world.h"
#include "core/world_changes.h"

namespace kvtest {
namespace {

constexpr const char* kNoCharactersToDelete = "No characters to delete.";
constexpr const char* kDeleteAllCaption = "Delete all characters";
constexpr const char* kDeletedRule = "************************";
constexpr const char* kAllDeleted = "All characters deleted.";
constexpr const char* kEventsCounterReset = "(Events counter reset to 0)";
constexpr const char* kEventsCounterRestored = "(Events counter restored to %d)";

constexpr const char* kCharactersFileExtension = ".kvn";
constexpr const char* kLogFileExtension = ".log";

constexpr const char* kCannotCreate = "cannot create ";
constexpr const char* kCannotOpen = "cannot open ";
constexpr const char* kNothingWritten = ": nothing was written";
constexpr const char* kWorldUnchanged = ": not loaded, the world is unchanged";

} // namespace

void ClearCharactersList() {
  // With no characters nothing is asked and only a line is printed.
  if (!TheWorld().characters) {
    PrintLine(kNoCharactersToDelete);
    return;
  }
  // A no answer leaves the world and the kept turns untouched.
  if (!AskYesNo(kAreYouSure, kDeleteAllCaption)) return;
  AbandonTurn();
  ClearWorld();
  ForgetKeptTurns();
  PrintLine(kDeletedRule);
  PrintLine(kAllDeleted);
  NotifyWorldChanged(WorldChange::kReplaced);
}

void CharactersEdited() {
  AbandonTurn();
  TheWorld().eventCounter = 0;
  TheWorld().rescan = true;
  NotifyWorldChanged(WorldChange::kEdited);
}

FileOutcome OpenCharacters(const std::string& path) {
  CharactersFile file;
  // The file is read completely into a local CharactersFile before anything changes. A failed read
  // therefore returns its outcome with the world and the message list as they were.
  const FileOutcome outcome = ReadCharactersFile(path, file);
  if (outcome != FileOutcome::kDone) return outcome;
  AbandonTurn();
  // The list is emptied before the counter line is printed, so that line survives the clear.
  if (Settings().clearOnLoad) ClearMessageList();
  ReplaceWorld(file);
  // Kept turns are dropped after the replacement because they belong to the world just replaced.
  ForgetKeptTurns();
  const int counter = TheWorld().eventCounter;
  // The counter comes from the loaded file: 0 prints the reset note, and 12 prints "(Events
  // counter restored to 12)".
  PrintLine(counter == 0 ? std::string(kEventsCounterReset)
                         : Format(kEventsCounterRestored, counter));
  NotifyWorldChanged(WorldChange::kReplaced);
  return FileOutcome::kDone;
}

FileOutcome SaveCharacters(const std::string& path) {
  return SaveCharactersFile(CharactersFilePath(path));
}

FileOutcome SaveScreenOutput(const std::string& path) { return SaveScreenLog(ScreenLogPath(path)); }

std::string CharactersFilePath(const std::string& chosen) {
  return WithDefaultExtension(chosen, kCharactersFileExtension);
}

std::string ScreenLogPath(const std::string& chosen) {
  return WithDefaultExtension(chosen, kLogFileExtension);
}

std::string WithDefaultExtension(const std::string& path, const char* extension) {
  // Any '.' counts, even one in a folder name. "saves.d/world" gets no extension, while "world"
  // becomes "world.kvn".
  return path.find('.') == std::string::npos ? path + extension : path;
}

// A failure the engine's message box reported is only confirmed here.
std::string FileCommandProblem(FileOutcome outcome, const std::string& path, bool saving,
                               int error) {
  // kNotOpened words the errno, while kReported adds only the consequence. For example, a save
  // that cannot create x.kvn gives "cannot create", the quoted path, ": " and the strerror text.
  switch (outcome) {
    case FileOutcome::kDone: return {};
    case FileOutcome::kNotOpened:
      return (saving ? kCannotCreate : kCannotOpen) + Quoted(path) + ": " + std::strerror(error);
    case FileOutcome::kReported: return Quoted(path) + (saving ? kNothingWritten : kWorldUnchanged);
  }
  // Reached only by a value outside the enumeration, which gives the empty text.
  return {};
}

} // namespace kvtest
