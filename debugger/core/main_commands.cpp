#include "core/main_commands.h"

#include "core/common_texts.h"
#include "core/front_end.h"
#include "core/world.h"

namespace kvtest {
namespace {

constexpr const char* kNoCharactersToDelete = "No characters to delete.";
constexpr const char* kDeleteAllCaption = "Delete all characters";
constexpr const char* kDeletedRule = "************************";
constexpr const char* kAllDeleted = "All characters deleted.";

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

} // namespace kvtest
