#include "core/kept_turns.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/attitude_history.h"
#include "core/characters_file.h"
#include "core/decision_log.h"
#include "core/front_end.h"
#include "core/text_format.h"
#include "core/turn.h"
#include "core/world.h"
#include "core/world_changes.h"

namespace kvtest {
namespace {

constexpr const char* kBackRule = "-----------------------------------";
constexpr const char* kBackMarker = "- Back one turn: the world as it was before event %d";

// A kept turn: the world before it, and the attitudes then, which the views
// chart without loading the world.
struct KeptTurn {
  CharactersFile world;
  AttitudeSnapshot attitudes;
};

std::deque<KeptTurn>& Kept() {
  static std::deque<KeptTurn> kept;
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
  Kept().push_back(KeptTurn{CharactersFile{std::move(*image), {}, {}}, SnapshotAttitudes()});
  if (Kept().size() > kMostKeptTurns) Kept().pop_front();
}

bool BackOneTurn() {
  if (Kept().empty()) return false;
  CharactersFile kept = std::move(Kept().back().world);
  Kept().pop_back();
  // The image was made by the file's own save, for the definitions loaded now.
  if (!ParseCharactersFile(kept)) return false;
  AbandonTurn();
  GoBackOneTurnOfDecisions([&kept] { RestoreWorld(kept); });
  PrintLine(kBackRule);
  PrintLine(Format(kBackMarker, TheWorld().eventCounter));
  NotifyWorldChanged(WorldChange::kWentBack);
  return true;
}

void ForgetKeptTurns() { Kept().clear(); }

std::size_t KeptTurnCount() { return Kept().size(); }

std::vector<const AttitudeSnapshot*> KeptAttitudes() {
  std::vector<const AttitudeSnapshot*> attitudes;
  for (const KeptTurn& turn : Kept()) attitudes.push_back(&turn.attitudes);
  return attitudes;
}

} // namespace kvtest
