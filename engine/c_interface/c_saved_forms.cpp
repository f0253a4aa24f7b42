// Saved forms of the C interface. A character is saved as its items followed
// by the engine's full state of its agent; a population as its characters'
// items, then each agent's full state (which refers to beings and items by
// their places in the population) and the engine's history.
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "c_interface/c_handles.h"
#include "c_interface/c_status.h"
#include "c_interface/c_turn.h"
#include "foundation/state_bytes.h"

namespace kvn::c {
namespace {

constexpr char kCharacterTag[] = "KVCC";
constexpr char kPopulationTag[] = "KVCP";

// The field order here must match ReadItem exactly; ownerId is not written, since reading takes it
// from the owner's saved identifier.
void WriteItem(StateWriter& out, const ItemScores& item) {
  out.U16(item.id);
  out.S8(item.auxScore1);
  out.S8(item.auxScore2);
  out.S8(item.meanness);
  out.S8(item.foreignness);
  out.S8(item.wealth);
  out.S8(item.beauty);
  out.S8(item.intelligence);
  out.S8(item.beautyFactor);
  out.U8(item.isMoney ? 1 : 0);
  out.U16(item.user1);
  out.U16(item.user2);
  out.U16(item.user3);
}

// Bytes per saved item: one U16 id, eight S8 scores, one U8 money flag and three U16 user fields,
// 2 + 8 + 1 + 6 = 17.
constexpr std::size_t kItemSize = 17;

std::unique_ptr<ItemScores> ReadItem(StateReader& in, unsigned short ownerId) {
  auto item = std::make_unique<ItemScores>();
  item->id = in.U16();
  item->ownerId = ownerId;
  item->auxScore1 = in.S8();
  item->auxScore2 = in.S8();
  item->meanness = in.S8();
  item->foreignness = in.S8();
  item->wealth = in.S8();
  item->beauty = in.S8();
  item->intelligence = in.S8();
  item->beautyFactor = in.S8();
  // Any nonzero byte reads as money.
  item->isMoney = in.U8() ? 1 : 0;
  item->user1 = in.U16();
  item->user2 = in.U16();
  item->user3 = in.U16();
  return item;
}

// Each character's block is its identifier, its item count, then the items.
void WriteItems(StateWriter& out, const kvn_character& character) {
  out.U16(character.agent.core.id);
  out.U16(static_cast<unsigned short>(character.items.size()));
  for (const auto& item : character.items) WriteItem(out, *item);
}

// A saved character's items, under its saved identifier.
struct SavedItems {
  unsigned short ownerId = 0;
  std::vector<std::unique_ptr<ItemScores>> items;
};

bool ReadItems(StateReader& in, SavedItems& saved) {
  saved.ownerId = in.U16();
  const unsigned short count = in.U16();
  // A count the remaining bytes cannot hold is refused before any item is allocated; a count of 3,
  // for example, needs 51 bytes left.
  if (!in.Holds(count, kItemSize)) return false;
  for (unsigned short i = 0; i < count; ++i) saved.items.push_back(ReadItem(in, saved.ownerId));
  // Reports the reader's state after the last read.
  return in.Ok();
}

// A full state written into the form with its length before it.
void WriteAgentState(StateWriter& out, kvn_character& character, EngineView& view) {
  Agent* agent = &character.agent;
  // The length goes first so ReadSized can take exactly these bytes back.
  const std::size_t size = GetAgentStateSize(agent);
  out.U32(static_cast<std::uint32_t>(size));
  // When Reserve gives no place, only the length is written.
  if (unsigned char* at = out.Reserve(size))
    FillAgentStateBuffer(agent, at, size, view.Agents(), view.Count(), view.Items(),
                         view.ItemCounts());
}

void WriteHistory(StateWriter& out) {
  EventsRegistry* history = GetHistoryAddress();
  const std::size_t size = GetEventsRegistryStateSize(history);
  out.U32(static_cast<std::uint32_t>(size));
  if (unsigned char* at = out.Reserve(size)) FillEventsRegistryStateBuffer(history, at, size);
}

// Reads a U32 length followed by that many bytes, the layout WriteAgentState and WriteHistory
// produce.
std::span<const unsigned char> ReadSized(StateReader& in) { return in.Take(in.U32()); }

// Sizes the form with a counting walk, then writes it when it fits.
template <class Write>
kvn_status SaveForm(unsigned char* buffer, size_t capacity, size_t* length, Write write) {
  // The counting writer has no buffer, so this first walk only measures.
  StateWriter counter;
  write(counter);
  *length = counter.Size();
  // A null buffer is a size query: length is set and nothing is written.
  if (!buffer) return KVN_STATUS_OK;
  // length is set even on this failure, so the host can retry with a buffer that large; both walks
  // must write the same bytes for the measured size to hold.
  if (capacity < counter.Size())
    return Fail(KVN_STATUS_BUFFER_TOO_SMALL,
                "the saved form needs " + std::to_string(counter.Size()) + " bytes");
  StateWriter out(buffer);
  write(out);
  return KVN_STATUS_OK;
}

kvn_status BadForm(const char* what) {
  return Fail(KVN_STATUS_BAD_SAVED_FORM, std::string("the bytes are not a saved ") + what);
}

// New characters to restore into, one per saved one; freed again when the
// restore is refused.
struct Made {
  // Each character is entered in Characters() as soon as it is made; the destructor takes out and
  // deletes whatever Keep has not claimed.
  std::vector<kvn_character*> characters;
  ~Made() {
    for (kvn_character* character : characters) {
      Characters().erase(character);
      delete character;
    }
  }
  // The emptied list leaves the destructor nothing to free.
  std::vector<kvn_character*> Keep() { return std::exchange(characters, {}); }
};

bool MakeCharacters(Made& made, std::vector<SavedItems>& saved) {
  for (SavedItems& items : saved) {
    auto* character = new (std::nothrow) kvn_character;
    // The characters made before this failure are freed by Made's destructor.
    if (!character) return false;
    Characters().insert(character);
    made.characters.push_back(character);
    // Items are moved in before the pointer array is rebuilt, so itemPointers point at the
    // restored objects.
    character->items = std::move(items.items);
    RefreshItemPointers(*character);
  }
  return true;
}

// Ids handed out later must not meet the restored ones.
void KeepAgentNumbersAbove(const std::vector<kvn_character*>& characters) {
  // For example, restored ids 4 and 9 with AutoNumber at 6 leave it at 9.
  for (const kvn_character* character : characters)
    Agent::AutoNumber = std::max(Agent::AutoNumber, character->agent.core.id);
}

} // namespace
} // namespace kvn::c

using namespace kvn::c;

kvn_status kvn_character_save(const kvn_character* character, unsigned char* buffer,
                              size_t capacity, size_t* length) {
  if (!character) return NullHandle("character");
  if (!length) return NullHandle("length");
  // The engine's calls take non-const pointers; saving only reads.
  auto& self = const_cast<kvn_character&>(*character);
  // The view holds this character alone, so its state is written against a one-member population.
  EngineView view = ViewOf({&self});
  return SaveForm(buffer, capacity, length, [&](kvn::StateWriter& out) {
    out.Tag(kCharacterTag);
    WriteItems(out, self);
    WriteAgentState(out, self, view);
  });
}

kvn_status kvn_character_restore(const unsigned char* bytes, size_t length,
                                 kvn_character** character) {
  if (!bytes) return NullHandle("bytes");
  if (!character) return NullHandle("character");
  *character = nullptr;
  kvn::StateReader in(bytes, length);
  std::vector<SavedItems> saved(1);
  if (!kvn::ReadStateTag(in, kCharacterTag) || !ReadItems(in, saved[0]))
    return BadForm("character");
  const std::span<const unsigned char> state = ReadSized(in);
  // Trailing bytes make the form bad; nothing is allocated until the whole form has parsed.
  if (!in.Finished()) return BadForm("character");
  Made made;
  if (!MakeCharacters(made, saved))
    return Fail(KVN_STATUS_OUT_OF_MEMORY, "no memory for a character");
  EngineView view = ViewOf(made.characters);
  // Restored against a view of only the new character, as it was saved.
  if (!RestoreAgentState(view.agents[0], state.data(), state.size(), view.Agents(), view.Count(),
                         view.Items(), view.ItemCounts()))
    return BadForm("character");
  // The agent's restored identifier must equal the one its items were read under.
  if (made.characters[0]->agent.core.id != saved[0].ownerId) return BadForm("character");
  KeepAgentNumbersAbove(made.characters);
  *character = made.Keep()[0];
  return KVN_STATUS_OK;
}

kvn_status kvn_population_save(const kvn_population* population, unsigned char* buffer,
                               size_t capacity, size_t* length) {
  if (!population) return NullHandle("population");
  if (!length) return NullHandle("length");
  EngineView view = ViewOf(population->members);
  return SaveForm(buffer, capacity, length, [&](kvn::StateWriter& out) {
    out.Tag(kPopulationTag);
    // The count lets the reader size its lists before reading any character.
    out.U16(view.Count());
    for (kvn_character* member : population->members) WriteItems(out, *member);
    // All items are written before any agent state, so at restore each state's references resolve
    // against every character's items.
    for (kvn_character* member : population->members) WriteAgentState(out, *member, view);
    WriteHistory(out);
  });
}

kvn_status kvn_population_restore(const unsigned char* bytes, size_t length,
                                  kvn_population** population) {
  if (!bytes) return NullHandle("bytes");
  if (!population) return NullHandle("population");
  *population = nullptr;
  // Refused during a turn because a restore replaces the engine's history.
  if (PlayingTurn()) return RefuseDuringTurn("a population cannot be restored");
  kvn::StateReader in(bytes, length);
  if (!kvn::ReadStateTag(in, kPopulationTag)) return BadForm("population");
  const unsigned short count = in.U16();
  // Each saved character takes at least 4 bytes, its identifier and item count, so a count the
  // remaining bytes cannot cover is refused before allocating.
  if (!in.Holds(count, 4)) return BadForm("population");
  std::vector<SavedItems> saved(count);
  for (SavedItems& items : saved)
    if (!ReadItems(in, items)) return BadForm("population");
  std::vector<std::span<const unsigned char>> states;
  for (unsigned short i = 0; i < count; ++i) states.push_back(ReadSized(in));
  const std::span<const unsigned char> history = ReadSized(in);
  if (!in.Finished()) return BadForm("population");

  Made made;
  auto* restored = new (std::nothrow) kvn_population;
  if (!restored || !MakeCharacters(made, saved)) {
    delete restored;
    return Fail(KVN_STATUS_OUT_OF_MEMORY, "no memory for the population");
  }
  // From here on, any early return frees the population through owned and the characters through
  // made.
  std::unique_ptr<kvn_population> owned(restored);
  EngineView view = ViewOf(made.characters);
  for (unsigned short i = 0; i < count; ++i) {
    if (!RestoreAgentState(view.agents[i], states[i].data(), states[i].size(), view.Agents(),
                           view.Count(), view.Items(), view.ItemCounts()) ||
        made.characters[i]->agent.core.id != saved[i].ownerId)
      return BadForm("population");
  }
  // Only a population that restored whole replaces the engine's history.
  if (!RestoreEventsRegistryState(GetHistoryAddress(), history.data(), history.size()))
    return BadForm("population");
  KeepAgentNumbersAbove(made.characters);
  restored->members = made.Keep();
  // Members point back at the population only once it has restored whole.
  for (kvn_character* member : restored->members) member->population = restored;
  *population = owned.release();
  return KVN_STATUS_OK;
}
