// A characters file loaded into the debugger's world, saved, and loaded
// again: the load keeps what the file holds, the second world is the first
// one again, and saving it once more gives the very same file.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/character.h"
#include "core/characters_file.h"
#include "core/front_end.h"
#include "core/world.h"
#include "dbformat/little_endian.h"
#include "fuzz_support.h"

namespace {

using kvn::fuzz::Bytes;

// Loads the file, as a user's open does once it is read; nothing when the
// file is not a sound characters file and the world was left alone.
std::optional<kvtest::CharactersFile> Load(Bytes bytes) {
  kvtest::CharactersFile file;
  file.bytes = std::move(bytes);
  if (!kvtest::ParseCharactersFile(file)) return std::nullopt;
  kvtest::ReplaceWorld(file);
  kvtest::ClearMessageList();
  return file;
}

// Whether every character holds the cash and flags its record holds: the
// load, and the sheets it prints, change none of them. A record too short
// for its fixed fields restores nothing.
bool KeepsWhatTheFileHolds(const kvtest::CharactersFile& file) {
  constexpr std::size_t kCashAt = 27;
  constexpr std::size_t kConsciousAt = 35;
  constexpr std::size_t kUserControlledAt = 39;
  _CharacterNode* node = kvtest::TheWorld().characters;
  for (const kvtest::CharacterRecord& record : file.records) {
    if (!node) return false;
    const Character& c = node->character;
    const unsigned char* held = file.bytes.data() + record.offset;
    if (record.length >= kvtest::kShortestCharacterRecord &&
        (std::bit_cast<std::uint64_t>(c.cash) != kvn::le::ReadU64(held + kCashAt) ||
         c.conscious != kvn::le::ReadS32(held + kConsciousAt) ||
         c.userControlled != kvn::le::ReadS32(held + kUserControlledAt)))
      return false;
    node = node->next;
  }
  return node == nullptr;
}

// Every character's record, its attitudes in key order.
Bytes WorldInKeyOrder() {
  Bytes world;
  for (_CharacterNode* node = kvtest::TheWorld().characters; node; node = node->next) {
    Character& c = node->character;
    const Bytes record = kvn::fuzz::SaveWithTreeInKeyOrder(
        c.core.attitudes, [&c] { return c.GetSaveBufferSize(); },
        [&c](unsigned char* buffer) { return c.FillSaveBuffer(buffer); });
    world.insert(world.end(), record.begin(), record.end());
  }
  return world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvn::fuzz::UseSampleGame();
  const std::optional<kvtest::CharactersFile> file = Load(kvn::fuzz::Copy(data, size));
  if (!file) return 0;
  kvn::fuzz::Require(KeepsWhatTheFileHolds(*file), "a load changes what the file holds");
  const Bytes first = WorldInKeyOrder();
  std::string tooLong;
  std::optional<Bytes> saved = kvtest::CharactersFileImage(tooLong);
  if (saved) {
    kvn::fuzz::Require(Load(*saved).has_value(), "a saved world is not a sound characters file");
    kvn::fuzz::Require(WorldInKeyOrder() == first, "a saved world loads as another world");
    kvn::fuzz::Require(kvtest::CharactersFileImage(tooLong) == saved,
                       "a saved world, loaded, saves as another file");
  }
  kvtest::ClearWorld();
  return 0;
}
