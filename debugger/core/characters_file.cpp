#include "core/characters_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "core/character_sheet.h"
#include "core/front_end.h"
#include "core/text_format.h"
#include "core/world.h"
#include "dbformat/little_endian.h"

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

// The sizes of the saved images the record is made of: the character's fixed
// fields, items and marker, then the agent's block (flags, two 48-byte core
// images, the attitude entries, a marker) and its plan (a header and the
// images of the steps and of their reported actions).
constexpr std::size_t kRecordFixedSize = 49;
constexpr std::size_t kItemRecordSize = 88;
constexpr std::size_t kAgentFixedSize = 4 + 48 + 48 + 4;
constexpr std::size_t kAttitudeEntrySize = 4;
constexpr std::size_t kPlanHeaderSize = 36;
constexpr std::size_t kActionImageSize = 52;

std::size_t CountAttitudes(const _Attitude* node) {
  std::size_t count = 0;
  std::vector<const _Attitude*> pending;
  if (node) pending.push_back(node);
  while (!pending.empty()) {
    const _Attitude* at = pending.back();
    pending.pop_back();
    ++count;
    if (at->lower) pending.push_back(at->lower);
    if (at->higher) pending.push_back(at->higher);
  }
  return count;
}

// No record is longer: FillSaveBuffer is only given a buffer this large.
std::size_t RecordSizeBound(Character& character) {
  std::size_t size = kRecordFixedSize + kItemRecordSize * character.ItemsQty() + kAgentFixedSize +
                     kAttitudeEntrySize * CountAttitudes(character.GetCore().attitudes);
  if (character.GetObjective() || character.Strategy::GetObjItem() || character.GetActionList())
    size += kPlanHeaderSize;
  for (_ActionNode* node = character.GetActionList(); node; node = node->next) {
    size += kActionImageSize;
    if (node->action.reported1) size += kActionImageSize;
    if (node->action.reported2) size += kActionImageSize;
  }
  return size;
}

} // namespace

std::optional<std::vector<CharacterRecord>> SplitCharactersFile(
    const std::vector<unsigned char>& bytes) {
  if (bytes.size() < kCountSize) return std::nullopt;
  std::vector<CharacterRecord> records;
  std::size_t at = kCountSize;
  while (at < bytes.size()) {
    if (bytes.size() - at < kLengthSize) return std::nullopt;
    const std::uint32_t length = kvn::le::ReadU32(bytes.data() + at);
    at += kLengthSize;
    if (length < kShortestCharacterRecord || length > kLongestCharacterRecord ||
        length > bytes.size() - at)
      return std::nullopt;
    records.push_back({at, static_cast<unsigned short>(length)});
    at += length;
  }
  return records;
}

std::optional<std::vector<unsigned char>> CharactersFileImage(std::string& tooLong) {
  const int count = CharacterCount();
  std::vector<unsigned char> bytes(kCountSize);
  // Most records are well below this; longer ones make the buffer grow.
  bytes.reserve(kCountSize + static_cast<std::size_t>(count) * kTypicalRecordSpace);
  kvn::le::WriteU32(bytes.data(), static_cast<std::uint32_t>(count));
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
    Character& character = node->character;
    const std::size_t bound = RecordSizeBound(character);
    if (bound > kLongestCharacterRecord) {
      tooLong = character.name;
      return std::nullopt;
    }
    const std::size_t at = bytes.size();
    bytes.resize(at + kLengthSize + bound);
    const unsigned short length = character.FillSaveBuffer(bytes.data() + at + kLengthSize);
    kvn::le::WriteU32(bytes.data() + at, length);
    bytes.resize(at + kLengthSize + length);
  }
  return bytes;
}

FileOutcome ReadCharactersFile(const std::string& path, CharactersFile& file) {
  switch (ReadWholeFile(path, kLargestCharactersFile, file.bytes)) {
    case ReadResult::kCannotOpen: return FileOutcome::kNotOpened;
    case ReadResult::kReadFailed: APIError(); return FileOutcome::kReported;
    case ReadResult::kTooLarge: Stop(kCorruptedFile); return FileOutcome::kReported;
    case ReadResult::kRead: break;
  }
  std::optional<std::vector<CharacterRecord>> records = SplitCharactersFile(file.bytes);
  if (!records) {
    Stop(kCorruptedFile);
    return FileOutcome::kReported;
  }
  file.records = std::move(*records);
  return FileOutcome::kDone;
}

void RestoreWorld(std::vector<unsigned char>& bytes, const std::vector<CharacterRecord>& records,
                  const std::function<void(Character&)>& restored) {
  ClearWorld();

  std::vector<Character*> characters;
  unsigned short highestId = 0;
  for (const CharacterRecord& record : records) {
    Character* character = nullptr;
    {
      Character blank;
      character = AddCharacterCopy(blank);
    }
    character->RestoreFromBufferStep1(bytes.data() + record.offset, record.length);
    highestId = std::max(highestId, character->GetCore().id);
    characters.push_back(character);
  }
  // Characters made after the load must not take an id a loaded one has.
  if (Agent::AutoNumber < highestId) Agent::AutoNumber = highestId;

  Population population = BuildPopulation();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const CharacterRecord& record = records[i];
    characters[i]->RestoreFromBufferStep2(bytes.data() + record.offset, record.length,
                                          population.Agents(), population.Count(),
                                          population.Items(), population.ItemCounts());
    if (restored) restored(*characters[i]);
  }
}

void ReplaceWorld(CharactersFile& file) {
  const std::array<std::string, 3> userLabels = UserDefinedLabels();
  RestoreWorld(file.bytes, file.records,
               [&userLabels](Character& character) { PrintCharacterSheet(character, userLabels); });
}

FileOutcome SaveCharactersFile(const std::string& path) {
  std::string tooLong;
  const std::optional<std::vector<unsigned char>> image = CharactersFileImage(tooLong);
  if (!image) {
    ShowMessage(Format(kRecordTooLong, tooLong.c_str()), kSaveCaption);
    return FileOutcome::kReported;
  }
  switch (ReplaceFile(path, *image)) {
    case WriteResult::kCannotCreate: return FileOutcome::kNotOpened;
    case WriteResult::kWriteFailed: APIError(); return FileOutcome::kReported;
    case WriteResult::kWritten: break;
  }
  return FileOutcome::kDone;
}

} // namespace kvtest
