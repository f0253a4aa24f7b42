// The characters file: the whole world saved as the records of its
// characters, in list order, and loaded back in place of the world.
//
// Layout (little-endian): the number of characters (32 bits), then for every
// character the length of its record (32 bits, below 65536) followed by the
// record Character::FillSaveBuffer writes; then the world's state beyond the
// records (core/world_state.h). A file without that section (every file
// written before it existed) loads as it always has: its characters, no
// gangs, no history, the event counter at 0.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/whole_file.h"
#include "core/world_state.h"

class Character;

namespace kvtest {

// Larger files hold no world the debugger could run: a record is below
// 65536 bytes, no more characters than agent ids can be told apart, and the
// section after the records holds each agent's state once more.
inline constexpr std::size_t kLargestCharactersFile = std::size_t{512} << 20;

// The shortest record: the fixed fields and the end-of-inventory marker.
inline constexpr std::size_t kShortestCharacterRecord = 49;
inline constexpr std::size_t kLongestCharacterRecord = 0xFFFF;

struct CharacterRecord {
  std::size_t offset;
  unsigned short length;
};

struct CharactersFileLayout {
  std::vector<CharacterRecord> records;
  // Where the world's state beyond the records begins, if the file has it.
  std::optional<std::size_t> worldStateAt;
};

// Where the records of a file lie, in file order, and where the section
// after them begins; nothing when the file is not that: too short for the
// count, fewer records than the count says (a file cut short), a length that
// runs past the end or that no record can have. Records after the count are
// taken as records when no section follows the count's last one, as they
// always were.
std::optional<CharactersFileLayout> SplitCharactersFile(const std::vector<unsigned char>& bytes);

// The file for the world as it is; nothing when a character's record would
// not fit its 16-bit length (`tooLong` then names the character).
std::optional<std::vector<unsigned char>> CharactersFileImage(std::string& tooLong);

struct CharactersFile {
  std::vector<unsigned char> bytes;
  std::vector<CharacterRecord> records;
  std::optional<WorldState> worldState;
};

// Finds the records and the section of `file.bytes`; false, with the world
// untouched, when the file is not a sound characters file (SplitCharactersFile,
// ReadWorldState).
bool ParseCharactersFile(CharactersFile& file);

// Reads and checks the whole file; the world is not touched. A file that is
// empty or not sound is reported as "Corrupted file!", a read that fails
// with the system's text for it.
FileOutcome ReadCharactersFile(const std::string& path, CharactersFile& file);

// Replaces the world by the world of a parsed file: its characters in their
// order and, when it has them, everything the section after them holds.
// Agents refer to one another, so every record is restored in two steps, the
// second once all characters exist.
void RestoreWorld(CharactersFile& file);

// Replaces the world by that of the file and prints each character's sheet.
void ReplaceWorld(CharactersFile& file);

// Writes the world to the file; a failed save leaves the file as it was.
FileOutcome SaveCharactersFile(const std::string& path);

} // namespace kvtest
