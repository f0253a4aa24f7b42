#include "core/kept_turns.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/characters_file.h"
#include "core/front_end.h"
#include "core/text_format.h"
#include "core/world.h"

namespace kvtest {
namespace {

constexpr const char* kBackRule = "-----------------------------------";
constexpr const char* kBackMarker = "- Back one turn: the world as it was before event %d";

std::deque<CharactersFile>& Kept() {
  static std::deque<CharactersFile> kept;
  return kept;
}

} // namespace

void KeepWorldBeforeTurn() {
  std::string tooLong;
  std::optional<std::vector<unsigned char>> image = CharactersFileImage(tooLong);
  if (!image) {
    ForgetKeptTurns();
    return;
  }
  Kept().push_back(CharactersFile{std::move(*image), {}, {}});
  if (Kept().size() > kMostKeptTurns) Kept().pop_front();
}

bool BackOneTurn() {
  if (Kept().empty()) return false;
  CharactersFile kept = std::move(Kept().back());
  Kept().pop_back();
  // The image was made by the file's own save, for the definitions loaded now.
  if (!ParseCharactersFile(kept)) return false;
  RestoreWorld(kept);
  PrintLine(kBackRule);
  PrintLine(Format(kBackMarker, TheWorld().eventCounter));
  return true;
}

void ForgetKeptTurns() { Kept().clear(); }

std::size_t KeptTurnCount() { return Kept().size(); }

} // namespace kvtest
