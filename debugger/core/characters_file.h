// The characters file: the whole world saved as the records of its
// characters, in list order, and loaded back in place of the world.
//
// Layout (little-endian): the number of characters (32 bits, not used when
// reading), then for every character the length of its record (32 bits,
// below 65536) followed by the record Character::FillSaveBuffer writes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/whole_file.h"

class Character;

namespace kvtest {

// Larger files hold no world the debugger could run: a record is below
// 65536 bytes and no more characters than agent ids can be told apart.
inline constexpr std::size_t kLargestCharactersFile = std::size_t{256} << 20;

// The shortest record: the fixed fields and the end-of-inventory marker.
inline constexpr std::size_t kShortestCharacterRecord = 49;
inline constexpr std::size_t kLongestCharacterRecord = 0xFFFF;

struct CharacterRecord {
  std::size_t offset;
  unsigned short length;
};

// Where the records of a file lie, in file order; nothing when the file is
// not a whole chain of records (too short for the count, a length that runs
// past the end or that no record can have, bytes left over).
std::optional<std::vector<CharacterRecord>> SplitCharactersFile(
    const std::vector<unsigned char>& bytes);

// The file for the world as it is; nothing when a character's record would
// not fit its 16-bit length (`tooLong` then names the character).
std::optional<std::vector<unsigned char>> CharactersFileImage(std::string& tooLong);

struct CharactersFile {
  std::vector<unsigned char> bytes;
  std::vector<CharacterRecord> records;
};

// Reads and checks the whole file; the world is not touched. A file that is
// empty or not a chain of records is reported as "Corrupted file!", a read
// that fails with the system's text for it.
FileOutcome ReadCharactersFile(const std::string& path, CharactersFile& file);

// Replaces the world by the characters of these records, in their order.
// Agents refer to one another, so every record is restored in two steps, the
// second once all characters exist; `restored` is called for each character
// as soon as its second step is done.
void RestoreWorld(std::vector<unsigned char>& bytes, const std::vector<CharacterRecord>& records,
                  const std::function<void(Character&)>& restored = {});

// Replaces the world by the characters of the file and prints each one's sheet.
void ReplaceWorld(CharactersFile& file);

// Writes the world to the file; a failed save leaves the file as it was.
FileOutcome SaveCharactersFile(const std::string& path);

} // namespace kvtest
