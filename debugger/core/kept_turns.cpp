#include "core/kept_turns.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/characters_file.h"
#include "core/front_end.h"
#include "core/text_format.h"
#include "core/world.h"
#include "kvn.h"

namespace kvtest {
namespace {

constexpr const char* kBackRule = "-----------------------------------";
constexpr const char* kBackMarker = "- Back one turn: the world as it was before event %d";
constexpr const char* kGangsNotKept =
    "- The gangs of that time are not kept: their members act alone";

struct KeptEvent {
  EventEntry entry; // its witness list is the one below
  std::vector<unsigned short> witnesses;
};

struct KeptLog {
  unsigned short capacity = 0;
  unsigned short initiatorId = 0;
  unsigned short writePosition = 0;
  std::vector<KeptEvent> events;
};

struct KeptWorld {
  std::vector<unsigned char> file;
  int eventCounter = 0;
  bool rescan = false;
  std::vector<KeptLog> history;
  std::map<unsigned short, std::string> thoughts;
  unsigned short lastAgentId = 0;
  bool hadGangs = false;
};

std::deque<KeptWorld>& Kept() {
  static std::deque<KeptWorld> kept;
  return kept;
}

std::vector<KeptLog> CopyHistory() {
  std::vector<KeptLog> logs;
  EventsRegistry* registry = GetHistoryAddress();
  if (!registry) return logs;
  for (unsigned short i = 0; i < registry->logCount; ++i) {
    PersonalLog& log = registry->logs[i];
    KeptLog kept{log.capacity, log.initiatorId, log.writePosition, {}};
    for (unsigned short e = 0; e < log.count; ++e) {
      const EventEntry& entry = log.entries[e];
      KeptEvent event{entry, {}};
      event.entry.witnesses = nullptr;
      event.witnesses.assign(entry.witnesses, entry.witnesses + entry.witnessCount);
      kept.events.push_back(std::move(event));
    }
    logs.push_back(std::move(kept));
  }
  return logs;
}

// Rebuilt through the registry's own operations, log by log and entry by
// entry, so that the engine owns every array it will release.
void RestoreHistory(const std::vector<KeptLog>& logs) {
  ClearHistory();
  EventsRegistry* registry = GetHistoryAddress();
  if (!registry) return;
  for (const KeptLog& kept : logs) {
    PersonalLog* log = registry->AddInitiatorLog(kept.initiatorId);
    if (!log) continue;
    log->capacity = kept.capacity;
    if (!log->ReallocLog(static_cast<int>(kept.events.size()))) continue;
    for (unsigned short e = 0; e < log->count; ++e) {
      const EventEntry& entry = kept.events[e].entry;
      log->SetEvent(entry.firstKey, entry.secondKey, entry.thirdKey, entry.kind, e);
      for (unsigned short witness : kept.events[e].witnesses)
        AddWitnessToEvent(&log->entries[e], witness);
    }
    log->writePosition = kept.writePosition;
  }
}

} // namespace

void KeepWorldBeforeTurn() {
  std::string tooLong;
  std::optional<std::vector<unsigned char>> file = CharactersFileImage(tooLong);
  if (!file) {
    ForgetKeptTurns();
    return;
  }
  const World& world = TheWorld();
  Kept().push_back({std::move(*file), world.eventCounter, world.rescan, CopyHistory(),
                    world.thoughts, Agent::AutoNumber, world.groups != nullptr});
  if (Kept().size() > kMostKeptTurns) Kept().pop_front();
}

bool BackOneTurn() {
  if (Kept().empty()) return false;
  KeptWorld kept = std::move(Kept().back());
  Kept().pop_back();
  // The image was made by the file's own save: it is a sound chain of records.
  const std::optional<std::vector<CharacterRecord>> records = SplitCharactersFile(kept.file);
  RestoreWorld(kept.file, records.value_or(std::vector<CharacterRecord>{}));
  World& world = TheWorld();
  world.eventCounter = kept.eventCounter;
  world.rescan = kept.rescan;
  world.thoughts = std::move(kept.thoughts);
  RestoreHistory(kept.history);
  // Every agent made since was destroyed with the world it lived in.
  Agent::AutoNumber = kept.lastAgentId;
  // The engine kept the population of its last scan; it gets the restored one.
  if (world.characters) {
    Population population = BuildPopulation();
    SetDynamicTACAssumptionPopulation(population.Agents(), population.Count(), population.Items(),
                                      population.ItemCounts());
  }

  PrintLine(kBackRule);
  PrintLine(Format(kBackMarker, kept.eventCounter));
  if (kept.hadGangs) PrintLine(kGangsNotKept);
  return true;
}

void ForgetKeptTurns() { Kept().clear(); }

std::size_t KeptTurnCount() { return Kept().size(); }

} // namespace kvtest
