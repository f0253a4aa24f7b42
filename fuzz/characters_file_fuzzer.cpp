// A characters file loaded into the debugger's world, saved, and loaded
// again: the second world is the first one again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/character.h"
#include "core/characters_file.h"
#include "core/front_end.h"
#include "core/world.h"
#include "fuzz_support.h"

namespace {

using kvn::fuzz::Bytes;

// Loads the file, as a user's open does once it is read; false when the file
// is not a sound chain of records and the world was left alone.
bool Load(Bytes bytes) {
  kvtest::CharactersFile file;
  file.bytes = std::move(bytes);
  std::optional<std::vector<kvtest::CharacterRecord>> records =
      kvtest::SplitCharactersFile(file.bytes);
  if (!records) return false;
  file.records = std::move(*records);
  kvtest::ReplaceWorld(file);
  kvtest::ClearMessageList();
  return true;
}

// Every character's record, its attitudes in key order.
Bytes WorldInKeyOrder() {
  Bytes world;
  for (_CharacterNode* node = kvtest::TheWorld().characters; node; node = node->next) {
    Character& c = node->character;
    // The fixed fields, items and marker, then the agent's own part.
    const std::size_t others =
        49 + 88 * std::size_t{c.ItemsQty()} + 104 + kvn::fuzz::PlanSaveSize(c);
    const Bytes record = kvn::fuzz::SaveWithTreeInKeyOrder(
        c.core.attitudes, others, [&c](unsigned char* buffer) { return c.FillSaveBuffer(buffer); });
    world.insert(world.end(), record.begin(), record.end());
  }
  return world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvn::fuzz::UseSampleGame();
  if (!Load(kvn::fuzz::Copy(data, size))) return 0;
  const Bytes first = WorldInKeyOrder();
  std::string tooLong;
  std::optional<Bytes> saved = kvtest::CharactersFileImage(tooLong);
  if (saved) {
    kvn::fuzz::Require(Load(std::move(*saved)), "a saved world is not a sound characters file");
    kvn::fuzz::Require(WorldInKeyOrder() == first, "a saved world loads as another world");
  }
  kvtest::ClearWorld();
  return 0;
}
