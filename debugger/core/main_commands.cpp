#include "core/main_commands.h"

#include "core/characters_file.h"
#include "core/common_texts.h"
#include "core/front_end.h"
#include "core/screen_log.h"
#include "core/settings.h"
#include "core/world.h"

namespace kvtest {
namespace {

constexpr const char* kNoCharactersToDelete = "No characters to delete.";
constexpr const char* kDeleteAllCaption = "Delete all characters";
constexpr const char* kDeletedRule = "************************";
constexpr const char* kAllDeleted = "All characters deleted.";
constexpr const char* kEventsCounterReset = "(Events counter reset to 0)";

constexpr const char* kCharactersFileExtension = ".kvn";
constexpr const char* kLogFileExtension = ".log";

} // namespace

void ClearCharactersList() {
  if (!TheWorld().characters) {
    PrintLine(kNoCharactersToDelete);
    return;
  }
  if (!AskYesNo(kAreYouSure, kDeleteAllCaption)) return;
  ClearWorld();
  PrintLine(kDeletedRule);
  PrintLine(kAllDeleted);
}

void CharactersEdited() {
  TheWorld().eventCounter = 0;
  TheWorld().rescan = true;
}

FileOutcome OpenCharacters(const std::string& path) {
  CharactersFile file;
  const FileOutcome outcome = ReadCharactersFile(path, file);
  if (outcome != FileOutcome::kDone) return outcome;
  if (Settings().clearOnLoad) ClearMessageList();
  ReplaceWorld(file);
  TheWorld().rescan = false;
  PrintLine(kEventsCounterReset);
  return FileOutcome::kDone;
}

FileOutcome SaveCharacters(const std::string& path) {
  return SaveCharactersFile(WithDefaultExtension(path, kCharactersFileExtension));
}

FileOutcome SaveScreenOutput(const std::string& path) {
  return SaveScreenLog(WithDefaultExtension(path, kLogFileExtension));
}

std::string WithDefaultExtension(const std::string& path, const char* extension) {
  return path.find('.') == std::string::npos ? path + extension : path;
}

} // namespace kvtest
