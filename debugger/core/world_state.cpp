#include "core/world_state.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "core/character.h"
#include "core/world.h"
#include "dbformat/byte_reader.h"
#include "dbformat/little_endian.h"
#include "kvn.h"

namespace kvtest {
namespace {

// Written after the tag; ReadWorldState refuses a section of any other version whole, not part by
// part.
constexpr std::uint16_t kWorldStateVersion = 1;
constexpr std::size_t kPartTagSize = 4;
// Names are written at the engine's name field size with at most size minus one bytes copied, so
// every saved name ends in a zero byte.
constexpr std::size_t kGangNameSize = sizeof(_GroupNode::name);
// Written for a handed being or item that SavedPlaces cannot find. A being at this place fails
// HandedBeingsAreCharacters, and the section is refused. An item at this place is dropped by
// ApplyWorldState, because no unsigned short count exceeds it.
constexpr unsigned short kNoPlace = 0xFFFF;

// Each array is four letters plus its terminator, which is the exact type that Part and IsTag
// take, so a tag of another length does not compile.
constexpr char kWorldPart[] = "WRLD";
constexpr char kItemsPart[] = "ITEM";
constexpr char kGangsPart[] = "GANG";
constexpr char kAgentsPart[] = "AGNT";
constexpr char kHistoryPart[] = "HIST";
constexpr char kThoughtsPart[] = "THGT";
constexpr char kHandedPart[] = "TACP";

using Bytes = std::vector<unsigned char>;

class Writer {
public:
  void U8(std::uint8_t v) { kvn::le::WriteU8(Grow(1), v); }
  void U16(std::uint16_t v) { kvn::le::WriteU16(Grow(2), v); }
  void U32(std::uint32_t v) { kvn::le::WriteU32(Grow(4), v); }
  void S32(std::int32_t v) { kvn::le::WriteS32(Grow(4), v); }
  void Text(const char* text, std::size_t size) { std::memcpy(Grow(size), text, size); }
  // The returned pointer is good only until the next growth, because resize may move the buffer;
  // every caller fills it at once.
  unsigned char* Grow(std::size_t size) {
    bytes.resize(bytes.size() + size);
    return bytes.data() + bytes.size() - size;
  }
  // A part's tag and length, then what `write` puts in it.
  template <class Write>
  void Part(const char (&tag)[kPartTagSize + 1], Write write) {
    Text(tag, kPartTagSize);
    // Kept as an offset, not a pointer, because write() grows the vector and may move it.
    const std::size_t lengthAt = bytes.size();
    U32(0);
    write();
    // The length counts only what follows the length field. The world part, for example, is 4 + 1
    // + 2 = 7 bytes.
    kvn::le::WriteU32(bytes.data() + lengthAt,
                      static_cast<std::uint32_t>(bytes.size() - lengthAt - 4));
  }

  Bytes bytes;
};

using Reader = kvn::le::ByteReader;

// Places in the saved population, as the engine states and the handed
// population refer to beings and items.
class SavedPlaces {
public:
  // An item's place is its owner's place plus its index in that owner's list. If a pointer appears
  // twice, emplace keeps the first place it was given.
  explicit SavedPlaces(Population& population) {
    for (unsigned short place = 0; place < population.Count(); ++place) {
      beings_.emplace(population.Agents()[place], place);
      for (unsigned short i = 0; i < population.ItemCounts()[place]; ++i)
        items_.emplace(population.Items()[place][i], WorldState::HandedItem{place, i});
    }
  }
  unsigned short Of(const Agent* being) const {
    const auto found = beings_.find(being);
    return found != beings_.end() ? found->second : kNoPlace;
  }
  WorldState::HandedItem Of(const ItemScores* item) const {
    const auto found = items_.find(item);
    return found != items_.end() ? found->second : WorldState::HandedItem{kNoPlace, 0};
  }

private:
  std::unordered_map<const Agent*, unsigned short> beings_;
  std::unordered_map<const ItemScores*, WorldState::HandedItem> items_;
};

// The engine is asked for the size first, so fill gets a buffer exactly as long as the length
// written before it.
template <class Size, class Fill>
void WriteState(Writer& out, Size size, Fill fill) {
  const std::size_t length = size();
  out.U32(static_cast<std::uint32_t>(length));
  fill(out.Grow(length), length);
}

void WriteParts(Writer& out) {
  World& world = TheWorld();
  Population population = BuildSavedPopulation();
  Agent** agents = population.Agents();
  const unsigned short count = population.Count();
  ItemScores*** items = population.Items();
  unsigned short* itemCounts = population.ItemCounts();

  out.Part(kWorldPart, [&] {
    out.S32(world.eventCounter);
    out.U8(world.rescan ? 1 : 0);
    out.U16(Agent::AutoNumber);
  });
  out.Part(kItemsPart, [&] {
    out.U32(static_cast<std::uint32_t>(world.releasedItems.size()));
    for (const InventoryItem* item : world.releasedItems)
      WriteItemRecord(*item, out.Grow(kItemRecordLength));
  });
  out.Part(kGangsPart, [&] {
    // The gangs are counted in a walk of their own, because the count comes before them.
    std::uint32_t gangs = 0;
    for (_GroupNode* node = world.groups; node; node = node->next) ++gangs;
    out.U32(gangs);
    for (_GroupNode* node = world.groups; node; node = node->next) {
      char name[kGangNameSize] = {};
      // The zero-filled copy of one byte less than the field cuts a name that fills the field; the
      // reader stops at the first zero.
      std::memcpy(name, node->name, kGangNameSize - 1);
      out.Text(name, kGangNameSize);
      WriteState(
          out, [&] { return GetGroupStateSize(node->group); },
          [&](unsigned char* buffer, std::size_t length) {
            FillGroupStateBuffer(node->group, buffer, length, agents, count, items, itemCounts);
          });
    }
  });
  out.Part(kAgentsPart, [&] {
    // The reader requires this count to equal the number of records in the file, whenever any
    // states are present.
    out.U32(static_cast<std::uint32_t>(CharacterCount()));
    for (_CharacterNode* node = world.characters; node; node = node->next) {
      Character& character = node->character;
      WriteState(
          out, [&] { return GetAgentStateSize(&character); },
          [&](unsigned char* buffer, std::size_t length) {
            FillAgentStateBuffer(&character, buffer, length, agents, count, items, itemCounts);
          });
    }
  });
  out.Part(kHistoryPart, [&] {
    // No count or inner length: the state runs to the part's end, and the reader takes the rest of
    // the part.
    EventsRegistry* history = GetHistoryAddress();
    const std::size_t length = GetEventsRegistryStateSize(history);
    FillEventsRegistryStateBuffer(history, out.Grow(length), length);
  });
  out.Part(kThoughtsPart, [&] {
    out.U32(static_cast<std::uint32_t>(world.thoughts.size()));
    for (const auto& [id, thought] : world.thoughts) {
      out.U16(id);
      out.U16(static_cast<std::uint16_t>(thought.size()));
      out.Text(thought.data(), thought.size());
    }
  });
  out.Part(kHandedPart, [&] {
    // Built from the same population as the engine states, so the handed places agree with the
    // places they use.
    const SavedPlaces places(population);
    out.U32(static_cast<std::uint32_t>(world.handedPopulation.size()));
    for (const HandedBeing& handed : world.handedPopulation) {
      out.U16(places.Of(handed.being));
      out.U16(static_cast<std::uint16_t>(handed.items.size()));
      for (const ItemScores* item : handed.items) {
        const WorldState::HandedItem place = places.Of(item);
        out.U16(place.being);
        out.U16(place.position);
      }
    }
  });
}

// A tag cut short by the end of the data has fewer than four bytes and never matches.
bool IsTag(std::span<const unsigned char> tag, const char (&expected)[kPartTagSize + 1]) {
  return tag.size() == kPartTagSize && std::memcmp(tag.data(), expected, kPartTagSize) == 0;
}

// A count followed by that many states, each with its 32-bit length.
bool ReadStates(Reader& in, std::vector<std::span<const unsigned char>>& states) {
  const std::uint32_t count = in.U32();
  // Each state takes at least its 4-byte length, so a count too large for what remains is refused
  // before the loop.
  if (!in.Holds(count, 4)) return false;
  for (std::uint32_t i = 0; i < count && in.Ok(); ++i) states.push_back(in.Take(in.U32()));
  return in.Ok();
}

// Succeeds only when the part's fields use up exactly its bytes. A part with fewer or more bytes
// than its fields need is refused.
bool ReadPart(std::span<const unsigned char> tag, Reader& in, WorldState& state) {
  if (IsTag(tag, kWorldPart)) {
    state.eventCounter = in.S32();
    state.rescan = in.U8() != 0;
    state.agentCounter = in.U16();
  } else if (IsTag(tag, kItemsPart)) {
    const std::uint32_t count = in.U32();
    if (!in.Holds(count, kItemRecordLength)) return false;
    for (std::uint32_t i = 0; i < count; ++i)
      state.releasedItems.push_back(in.Take(kItemRecordLength));
  } else if (IsTag(tag, kGangsPart)) {
    const std::uint32_t count = in.U32();
    if (!in.Holds(count, kGangNameSize + 4)) return false;
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
      const std::span<const unsigned char> name = in.Take(kGangNameSize);
      WorldState::Gang gang;
      // The name ends at the first zero byte, or at the end of the field if there is none.
      gang.name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
      gang.state = in.Take(in.U32());
      state.gangs.push_back(std::move(gang));
    }
  } else if (IsTag(tag, kAgentsPart)) {
    if (!ReadStates(in, state.agents)) return false;
  } else if (IsTag(tag, kHistoryPart)) {
    state.history = in.Rest();
  } else if (IsTag(tag, kThoughtsPart)) {
    const std::uint32_t count = in.U32();
    if (!in.Holds(count, 4)) return false;
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
      const unsigned short id = in.U16();
      const std::span<const unsigned char> text = in.Take(in.U16());
      // A repeated id keeps the last text read for it.
      state.thoughts[id].assign(text.begin(), text.end());
    }
  } else if (IsTag(tag, kHandedPart)) {
    const std::uint32_t count = in.U32();
    if (!in.Holds(count, 4)) return false;
    std::vector<WorldState::Handed> handed;
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
      WorldState::Handed being{in.U16(), {}};
      const unsigned short items = in.U16();
      // Each item takes two 16-bit numbers, hence 4 bytes an item.
      if (!in.Holds(items, 4)) return false;
      for (unsigned short k = 0; k < items; ++k) {
        // Read into its own variable so that the owner's place is read before the position.
        const unsigned short owner = in.U16();
        being.items.push_back({owner, in.U16()});
      }
      handed.push_back(std::move(being));
    }
    // Assigned only once the loop is through, yet a later failure of the final check still refuses
    // the whole section.
    state.handed = std::move(handed);
  } else {
    // The outer reader has already taken this part's bytes, so an unknown part is skipped whole.
    return true; // a part of a later version: what it holds is not read
  }
  return in.Ok() && in.AtEnd();
}

// Whether the engine takes every state the section holds. Each is restored
// into a stand-in, over a population of stand-ins as long as the saved one,
// so that nothing of the world changes; references to items resolve to none
// there, which the engine accepts anyway.
bool EngineTakesTheStates(const WorldState& state, std::size_t characters) {
  const std::size_t places =
      characters + state.gangs.size() + (state.releasedItems.empty() ? 0 : 1);
  // Places are counted in unsigned short, so a population past its range is refused.
  if (places > 0xFFFF) return false;
  const unsigned short agentCounter = Agent::AutoNumber;
  bool taken = true;
  {
    Agent standIn;
    std::vector<Agent*> population(places, &standIn);
    const auto count = static_cast<unsigned short>(places);
    Agent agent;
    for (std::span<const unsigned char> bytes : state.agents)
      taken = taken && RestoreAgentState(&agent, bytes.data(), bytes.size(), population.data(),
                                         count, nullptr, nullptr) == 1;
    Group group;
    for (const WorldState::Gang& gang : state.gangs)
      taken = taken && RestoreGroupState(&group, gang.state.data(), gang.state.size(),
                                         population.data(), count, nullptr, nullptr) == 1;
    EventsRegistry history;
    if (state.history)
      taken = taken && RestoreEventsRegistryState(&history, state.history->data(),
                                                  state.history->size()) == 1;
  }
  // The stand-ins took ids; no agent of the world did.
  Agent::AutoNumber = agentCounter;
  return taken;
}

// With no handed part the check passes. ApplyWorldState indexes the characters by each handed
// place, so every place must be below the character count.
bool HandedBeingsAreCharacters(const WorldState& state, std::size_t characters) {
  if (!state.handed) return true;
  return std::all_of(
      state.handed->begin(), state.handed->end(),
      [characters](const WorldState::Handed& being) { return being.place < characters; });
}

} // namespace

std::vector<unsigned char> WorldStateSection() {
  Writer out;
  out.Text(kWorldStateTag, kWorldStateTagSize);
  out.U16(kWorldStateVersion);
  WriteParts(out);
  return std::move(out.bytes);
}

std::optional<WorldState> ReadWorldState(std::span<const unsigned char> bytes, std::size_t at,
                                         std::size_t characters) {
  // An `at` past the end gives an empty reader, which fails at the tag instead of reading out of
  // range.
  Reader in(bytes.subspan(std::min(at, bytes.size())));
  const std::span<const unsigned char> tag = in.Take(kWorldStateTagSize);
  // The version is read only when the tag matched.
  if (!in.Ok() || std::memcmp(tag.data(), kWorldStateTag, kWorldStateTagSize) != 0 ||
      in.U16() != kWorldStateVersion)
    return std::nullopt;
  WorldState state;
  while (in.Ok() && !in.AtEnd()) {
    const std::span<const unsigned char> partTag = in.Take(kPartTagSize);
    // Each part gets a reader bounded by its own length, so reading a part can never run into the
    // next one.
    Reader part(in.Take(in.U32()));
    // A tag or length cut short by the end of the bytes leaves `in` failed, and the section is
    // refused.
    if (!in.Ok() || !ReadPart(partTag, part, state)) return std::nullopt;
  }
  // With no agent part, the characters keep only what their records give them. The engine trial
  // runs last, once every cheaper check has passed.
  if (!in.Ok() || (!state.agents.empty() && state.agents.size() != characters) ||
      !HandedBeingsAreCharacters(state, characters) || !EngineTakesTheStates(state, characters))
    return std::nullopt;
  return state;
}

void PrepareWorldState(const WorldState& state) {
  World& world = TheWorld();
  for (std::span<const unsigned char> record : state.releasedItems) {
    auto* item = new InventoryItem;
    ReadItemRecord(record.data(), *item);
    // The world's list takes the new items.
    world.releasedItems.push_back(item);
  }
  // The list is newest first, as it was saved; each entry goes to its front.
  for (auto gang = state.gangs.rbegin(); gang != state.gangs.rend(); ++gang) {
    auto* group = new Group();
    // The group is deleted here only when the list did not take it.
    if (!AddGroupEntry(group, gang->name)) delete group;
  }
}

void ApplyWorldState(const WorldState& state, const std::vector<Character*>& characters) {
  World& world = TheWorld();
  // Built after PrepareWorldState and after the characters got their records, because the saved
  // places index into this population.
  Population saved = BuildSavedPopulation();
  Agent** agents = saved.Agents();
  const unsigned short count = saved.Count();
  ItemScores*** items = saved.Items();
  unsigned short* itemCounts = saved.ItemCounts();

  // When there are states, the reader has already made their number equal to the character count.
  for (std::size_t i = 0; i < state.agents.size() && i < characters.size(); ++i) {
    Character& character = *characters[i];
    RestoreAgentState(&character, state.agents[i].data(), state.agents[i].size(), agents, count,
                      items, itemCounts);
    // A character's items are its own, whatever id its state gave it.
    for (InventoryItem* item = character.inventory; item; item = item->next)
      item->scores.ownerId = character.GetID();
  }
  auto gang = state.gangs.begin();
  // Gangs are matched to the world's list by position, walking both together; the walk stops at
  // the shorter of the two.
  for (_GroupNode* node = world.groups; node && gang != state.gangs.end();
       node = node->next, ++gang)
    RestoreGroupState(node->group, gang->state.data(), gang->state.size(), agents, count, items,
                      itemCounts);
  if (state.history)
    RestoreEventsRegistryState(GetHistoryAddress(), state.history->data(), state.history->size());

  world.eventCounter = state.eventCounter;
  world.rescan = state.rescan;
  world.thoughts = state.thoughts;
  // Example: a saved counter of 12 and a character with id 15 leave the counter at 15.
  unsigned short highest = state.agentCounter;
  for (unsigned short place = 0; place < count; ++place)
    if (agents[place]) highest = std::max(highest, agents[place]->GetID());
  // Agents made after the load take ids the saved world would have given them.
  Agent::AutoNumber = highest;

  if (!state.handed) return;
  std::vector<HandedBeing> handed;
  for (const WorldState::Handed& being : *state.handed) {
    // `being.place` was checked against the character count when the section was read, so this
    // assumes `characters` has that many entries.
    HandedBeing restored{characters[being.place], {}};
    for (const WorldState::HandedItem& item : being.items)
      if (item.being < count && items[item.being] && item.position < itemCounts[item.being])
        restored.items.push_back(items[item.being][item.position]);
    handed.push_back(std::move(restored));
  }
  HandPopulationToEngine(std::move(handed));
}

} // namespace kvtest
