/*
 * Reads and writes the characters file: a 4-byte little-endian count, then for each character a
 * 4-byte length and its record, then, when the world has characters, a tagged world-state section.
 * Reading loads the whole file, SplitCharactersFile checks the layout and ParseCharactersFile
 * reads the world state; RestoreWorld then rebuilds the world in two passes, since a record's
 * second step needs every character and item to exist already. Saving builds the whole image in
 * memory before the file is replaced.
 */
#include "core/characters_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/character_sheet.h"
#include "core/front_end.h"
#include "core/text_format.h"
#include "core/world.h"
#include "dbformat/little_endian.h"
#include "dbformat/table_file.h"

namespace kvtest {
namespace {

char kCorruptedFile[] = "Corrupted file!";

constexpr const char* kRecordTooLong =
    "%s cannot be saved: the character's record needs more than 65535 bytes. Nothing was "
    "written.";
constexpr const char* kSaveCaption = "Save";

constexpr std::size_t kCountSize = 4;
constexpr std::size_t kLengthSize = 4;
constexpr std::size_t kTypicalRecordSpace = 1000;

} // namespace

std::optional<CharactersFileLayout> SplitCharactersFile(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < kCountSize) return std::nullopt;
  const std::uint32_t count = kvn::le::ReadU32(bytes.data());
  CharactersFileLayout layout;
  std::size_t at = kCountSize;
  while (at < bytes.size()) {
    // The tag is looked for only once count records are read, so a record whose bytes begin like
    // the tag is still read as a record; past count, records go on being read until a tag or the
    // end.
    if (layout.records.size() >= count && bytes.size() - at >= kWorldStateTagSize &&
        std::memcmp(bytes.data() + at, kWorldStateTag, kWorldStateTagSize) == 0) {
      layout.worldStateAt = at;
      break;
    }
    if (bytes.size() - at < kLengthSize) return std::nullopt;
    const std::uint32_t length = kvn::le::ReadU32(bytes.data() + at);
    at += kLengthSize;
    // Each length must fit the record bounds and the bytes left: with count 2, a second length
    // reaching past the end fails the whole file.
    if (length < kShortestCharacterRecord || length > kLongestCharacterRecord ||
        length > bytes.size() - at)
      return std::nullopt;
    layout.records.push_back({at, static_cast<unsigned short>(length)});
    at += length;
  }
  // The program writes the count of what it writes: fewer records say the
  // file lost the rest.
  if (layout.records.size() < count) return std::nullopt;
  return layout;
}

std::optional<std::vector<unsigned char>> CharactersFileImage(std::string& tooLong) {
  const int count = CharacterCount();
  std::vector<unsigned char> bytes(kCountSize);
  // Most records are well below this; longer ones make the buffer grow.
  bytes.reserve(kCountSize + static_cast<std::size_t>(count) * kTypicalRecordSpace);
  kvn::le::WriteU32(bytes.data(), static_cast<std::uint32_t>(count));
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
    Character& character = node->character;
    const std::size_t size = character.GetSaveBufferSize();
    // The first character over the limit is named in tooLong and no image is returned.
    if (size > kLongestCharacterRecord) {
      tooLong = character.name;
      return std::nullopt;
    }
    // Space is made for the largest record the character could need, then cut back to the length
    // actually written, which also goes into the length field.
    const std::size_t at = bytes.size();
    bytes.resize(at + kLengthSize + size);
    const unsigned short length = character.FillSaveBuffer(bytes.data() + at + kLengthSize);
    kvn::le::WriteU32(bytes.data() + at, length);
    bytes.resize(at + kLengthSize + length);
  }
  // A world without characters is its count alone: nothing in it could act.
  if (count == 0) return bytes;
  const std::vector<unsigned char> section = WorldStateSection();
  bytes.insert(bytes.end(), section.begin(), section.end());
  return bytes;
}

bool ParseCharactersFile(CharactersFile& file) {
  std::optional<CharactersFileLayout> layout = SplitCharactersFile(file.bytes);
  if (!layout) return false;
  file.records = std::move(layout->records);
  // Cleared first, so a reused file object keeps no world state from an earlier parse.
  file.worldState.reset();
  if (layout->worldStateAt) {
    file.worldState = ReadWorldState(file.bytes, *layout->worldStateAt, file.records.size());
    if (!file.worldState) return false;
  }
  return true;
}

FileOutcome ReadCharactersFile(const std::string& path, CharactersFile& file) {
  // Only a failure to open goes back unreported, for the caller to report; a read error or a file
  // over the size limit is reported here.
  switch (kvn::db::ReadWholeFile(path, kLargestCharactersFile, file.bytes)) {
    case kvn::db::ReadResult::kCannotOpen: return FileOutcome::kNotOpened;
    case kvn::db::ReadResult::kReadFailed: APIError(); return FileOutcome::kReported;
    case kvn::db::ReadResult::kTooLarge: Stop(kCorruptedFile); return FileOutcome::kReported;
    case kvn::db::ReadResult::kRead: break;
  }
  if (!ParseCharactersFile(file)) {
    Stop(kCorruptedFile);
    return FileOutcome::kReported;
  }
  return FileOutcome::kDone;
}

void RestoreWorld(CharactersFile& file) {
  ClearWorld();
  // Points into file.bytes, so the file must stay unchanged until the last restore step.
  unsigned char* bytes = file.bytes.data();

  std::vector<Character*> characters;
  unsigned short highestId = 0;
  for (const CharacterRecord& record : file.records) {
    Character* character = nullptr;
    {
      Character blank;
      // Each character is first added blank to the world, then filled from its own record.
      character = AddCharacterCopy(blank);
    }
    character->RestoreFromBufferStep1(bytes + record.offset, record.length);
    highestId = std::max(highestId, character->GetCore().id);
    characters.push_back(character);
  }
  // Characters made after the load must not take an id a loaded one has.
  if (Agent::AutoNumber < highestId) Agent::AutoNumber = highestId;
  if (file.worldState) PrepareWorldState(*file.worldState);

  Population population = BuildPopulation();
  // characters and file.records run in step: the i-th character came from the i-th record.
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const CharacterRecord& record = file.records[i];
    characters[i]->RestoreFromBufferStep2(bytes + record.offset, record.length, population.Agents(),
                                          population.Count(), population.Items(),
                                          population.ItemCounts());
  }
  if (file.worldState) {
    ApplyWorldState(*file.worldState, characters);
  } else {
    TheWorld().rescan = false;
  }
}

void ReplaceWorld(CharactersFile& file) {
  RestoreWorld(file);
  const std::array<std::string, 3> userLabels = UserDefinedLabels();
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    PrintCharacterSheet(node->character, userLabels);
}

FileOutcome SaveCharactersFile(const std::string& path) {
  std::string tooLong;
  const std::optional<std::vector<unsigned char>> image = CharactersFileImage(tooLong);
  if (!image) {
    ShowMessage(Format(kRecordTooLong, tooLong.c_str()), kSaveCaption);
    return FileOutcome::kReported;
  }
  // A record that is too long is caught before this point, so the old file stays untouched; a file
  // that cannot be created goes back unreported.
  switch (kvn::db::ReplaceFileContents(path, *image)) {
    case kvn::db::FileReplacement::kCannotCreate: return FileOutcome::kNotOpened;
    case kvn::db::FileReplacement::kWriteFailed: APIError(); return FileOutcome::kReported;
    case kvn::db::FileReplacement::kWritten: break;
  }
  return FileOutcome::kDone;
}

} // namespace kvtest
