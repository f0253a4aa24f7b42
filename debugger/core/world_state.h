// What a characters file holds after its characters' records, so that a
// saved world plays on exactly as if it had never been saved: the event
// counter, the rescan flag and the engine's agent counter; the items taken
// out of the world that plans may still point at; the gangs; every
// character's full engine state (what its record's save block leaves out);
// the engine's history; each character's last thought; and the population
// the engine searches between scans.
//
// Layout (little-endian): the tag "KVNX" (as a record length it would be far
// above any, so a file without it is the chain of records files have always
// been), a 16-bit version, then parts, each a 4-letter tag, a 32-bit length
// and that many bytes; a reader skips the parts it does not know.
//   WRLD  event counter (32), rescan flag (8), agent counter (16)
//   ITEM  number of released items (32), their 88-byte item records
//   GANG  number of gangs (32), for each in list order its 20-byte name, the
//         length (32) and the engine's full state of its group
//   AGNT  number of characters (32), for each in file order the length (32)
//         and the engine's full state of its agent
//   HIST  the engine's full state of its history
//   THGT  number of thoughts (32), for each the character's id (16), the
//         length (16) and the text
//   TACP  number of beings (32), for each its place (16), its number of
//         items (16) and each item's place: being (16), position (16)
// Engine states refer to beings and items by their places in the saved
// population (BuildSavedPopulation).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Character;

namespace kvtest {

inline constexpr char kWorldStateTag[] = "KVNX";
inline constexpr std::size_t kWorldStateTagSize = 4;

// The section for the world as it is now.
std::vector<unsigned char> WorldStateSection();

// A section read from a file, its engine states still bytes of the file.
struct WorldState {
  int eventCounter = 0;
  bool rescan = false;
  unsigned short agentCounter = 0;
  std::vector<std::span<const unsigned char>> releasedItems;
  struct Gang {
    std::string name;
    std::span<const unsigned char> state;
  };
  std::vector<Gang> gangs;
  std::vector<std::span<const unsigned char>> agents;
  std::optional<std::span<const unsigned char>> history;
  std::map<unsigned short, std::string> thoughts;
  struct HandedItem {
    unsigned short being;
    unsigned short position;
  };
  struct Handed {
    unsigned short place;
    std::vector<HandedItem> items;
  };
  std::optional<std::vector<Handed>> handed;
};

// Reads the section that starts at `at` and runs to the end of `bytes`, for
// a file of `characters` records. Nothing when it is not a section this
// program takes whole: a part that runs past the end, a count that does not
// fit, or an engine state the engine would refuse (each is tried on stand-in
// agents, so nothing of the world changes).
std::optional<WorldState> ReadWorldState(std::span<const unsigned char> bytes, std::size_t at,
                                         std::size_t characters);

// The released items and the gangs, made before the saved population is
// built, since engine states refer to them.
void PrepareWorldState(const WorldState& state);

// The rest, once the characters (in file order) have their records.
void ApplyWorldState(const WorldState& state, const std::vector<Character*>& characters);

} // namespace kvtest
