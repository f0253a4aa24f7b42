/*
 * Keeps a character's fixed fields and its inventory, a singly linked list of InventoryItem, and
 * saves and restores them as one record ahead of the agent's own data. FillSaveBuffer writes the
 * fixed fields, the item records, the marker and then the agent's bytes. The two restore steps
 * find the marker to locate the agent's part and hand it to Agent. Adding, restoring and
 * renumbering set each item's owner id to the core's id, and EnumInventory also merges money
 * items.
 */
#include "core/character.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/front_end.h"
#include "core/text_format.h"
#include "core/world.h"
#include "dbformat/little_endian.h"

namespace {

constexpr const char* kInventoryHeader = "**";
constexpr const char* kInventoryTitle = "** %s's inventory";
constexpr const char* kInventoryLine = "** -%d- %s (%s)";
constexpr const char* kEmptyInventory = "** <empty>";

// The character record: fixed fields, 88-byte item records, the marker, then
// the agent's own save buffer.
constexpr std::string_view kInventoryEnd = "INVEND";
// A 2-byte id, the name in the 25 bytes before the cash, an 8-byte double and two 4-byte ints, so
// items start at 43.
constexpr std::size_t kIdAt = 0;
constexpr std::size_t kNameAt = 2;
constexpr std::size_t kCashAt = 27;
constexpr std::size_t kConsciousAt = 35;
constexpr std::size_t kUserControlledAt = 39;
constexpr std::size_t kItemsAt = 43;

// Where the marker starts, or length - 6 when the record has none. A name or
// a description may hold the marker's letters, so it is looked for only
// after whole item records: saving writes zeros into an item record's
// bytes 2 and 3, so no record can be taken for it.
std::size_t InventoryEndAt(const unsigned char* record, std::size_t length) {
  const std::size_t marker = kInventoryEnd.size();
  if (length < marker) return 0;
  // Candidates sit at 43, then one record length further each time; the bound keeps at least one
  // byte after the marker. A record shorter than the marker gives 0.
  for (std::size_t i = kItemsAt; i + marker + 1 <= length; i += kvtest::kItemRecordLength)
    if (std::memcmp(record + i, kInventoryEnd.data(), marker) == 0) return i;
  return length - marker;
}

} // namespace

Character::Character()
    : id(GetCoreAddress()->id),
      name{},
      cash(0),
      conscious(1),
      userControlled(0),
      inventory(nullptr) {}

Character::Character(_Core core) : Character() { Init(core); }

Character::~Character() = default;

void Character::Init(_Core core) { SetKVScores(core); }

void Character::SetKVScores(_Core core) { SetCore(core); }

// If the first item matches, *previous is that item itself; if none matches, it is the last item,
// or null for an empty list.
InventoryItem* Character::GetItem(unsigned short itemId, InventoryItem** previous) {
  InventoryItem* before = inventory;
  for (InventoryItem* item = inventory; item; before = item, item = item->next) {
    if (item->scores.id == itemId) {
      if (previous) *previous = before;
      return item;
    }
  }
  if (previous) *previous = before;
  return nullptr;
}

InventoryItem* Character::GetItem(ItemScores* scores, InventoryItem** previous) {
  InventoryItem* before = inventory;
  for (InventoryItem* item = inventory; item; before = item, item = item->next) {
    if (&item->scores == scores) {
      if (previous) *previous = before;
      return item;
    }
  }
  if (previous) *previous = before;
  return nullptr;
}

// Appending at the tail keeps the order of adding; clearing next means nothing trailing the item
// joins the list.
void Character::AddItem(InventoryItem* item) {
  if (!item) return;
  item->scores.ownerId = GetCoreAddress()->id;
  item->next = nullptr;
  InventoryItem** end = &inventory;
  while (*end) end = &(*end)->next;
  *end = item;
}

void Character::ClearInventory() {
  while (inventory) {
    InventoryItem* item = inventory;
    inventory = item->next;
    kvtest::ReleaseItem(item);
  }
}

// The old array is released first; the new one points into the items and belongs to the caller
// until ReleaseItemArray. An empty inventory leaves *array null and returns 0.
unsigned short Character::InvListToArray(ItemScores*** array) {
  if (!array) return 0;
  ReleaseItemArray(*array);
  *array = nullptr;
  const unsigned short count = ItemsQty();
  if (count == 0) return 0;
  *array = new ItemScores*[count];
  unsigned short i = 0;
  for (InventoryItem* item = inventory; item; item = item->next) (*array)[i++] = &item->scores;
  return count;
}

void Character::ReleaseItemArray(ItemScores** array) { delete[] array; }

unsigned short Character::ItemsQty() {
  unsigned short count = 0;
  for (InventoryItem* item = inventory; item; item = item->next) ++count;
  return count;
}

// E.g. two items give 43, plus two record lengths, plus 6, plus the agent's size.
std::size_t Character::GetSaveBufferSize() {
  return kItemsAt + kvtest::kItemRecordLength * ItemsQty() + kInventoryEnd.size() +
         Agent::GetSaveBufferSize();
}

unsigned short Character::FillSaveBuffer(unsigned char* buffer) {
  using namespace kvn::le;
  // The length goes back as an unsigned short, so a record over 65535 bytes is not written and 0
  // is returned.
  if (!buffer || GetSaveBufferSize() > std::numeric_limits<unsigned short>::max()) return 0;
  WriteU16(buffer + kIdAt, id);
  std::memcpy(buffer + kNameAt, name, sizeof name);
  WriteU64(buffer + kCashAt, std::bit_cast<std::uint64_t>(cash));
  WriteS32(buffer + kConsciousAt, conscious);
  WriteS32(buffer + kUserControlledAt, userControlled);
  std::size_t at = kItemsAt;
  for (InventoryItem* item = inventory; item; item = item->next) {
    kvtest::WriteItemRecord(*item, buffer + at);
    at += kvtest::kItemRecordLength;
  }
  std::memcpy(buffer + at, kInventoryEnd.data(), kInventoryEnd.size());
  at += kInventoryEnd.size();
  at += Agent::FillSaveBuffer(buffer + at);
  return static_cast<unsigned short>(at);
}

// Items are read only where a whole item record lies before the marker, and
// a record too short for the fixed fields and the marker restores nothing.
void Character::RestoreFromBufferStep1(unsigned char* buffer, unsigned short length) {
  using namespace kvn::le;
  if (!buffer || length == 0) return;
  if (length < kItemsAt + kInventoryEnd.size()) return;
  id = ReadU16(buffer + kIdAt);
  std::memcpy(name, buffer + kNameAt, sizeof name);
  name[sizeof name - 1] = '\0';
  cash = std::bit_cast<double>(ReadU64(buffer + kCashAt));
  conscious = ReadS32(buffer + kConsciousAt);
  userControlled = ReadS32(buffer + kUserControlledAt);

  const std::size_t end = InventoryEndAt(buffer, length);
  // Existing items are released first, so restoring replaces the inventory rather than adding to
  // it.
  ClearInventory();
  // With length 49 and no items, the marker is taken at 43, no item is read, and the agent's part
  // starts at 49 with length 0.
  for (std::size_t at = kItemsAt; at + kvtest::kItemRecordLength <= end;
       at += kvtest::kItemRecordLength) {
    auto* item = new InventoryItem;
    kvtest::ReadItemRecord(buffer + at, *item);
    AddItem(item);
  }
  const std::size_t agentAt = end + kInventoryEnd.size();
  Agent::RestoreFromBufferStep1(buffer + agentAt, static_cast<unsigned short>(length - agentAt));
  // The items were taken in before the agent got its saved identity back;
  // the second step finds them by their owner's id.
  for (InventoryItem* item = inventory; item; item = item->next)
    item->scores.ownerId = GetCoreAddress()->id;
}

// The agent reads its own part of the record only: a name or a description
// must not be taken for the marker that ends the agent's cores.
void Character::RestoreFromBufferStep2(unsigned char* buffer, unsigned short length,
                                       Agent** population, unsigned short count,
                                       ItemScores*** items, unsigned short* itemCounts) {
  // The agent's second step still runs on a record too short to hold the marker, with no bytes.
  if (!buffer || length < kItemsAt + kInventoryEnd.size()) {
    Agent::RestoreFromBufferStep2(nullptr, 0, population, count, items, itemCounts);
    return;
  }
  const std::size_t agentAt = InventoryEndAt(buffer, length) + kInventoryEnd.size();
  Agent::RestoreFromBufferStep2(buffer + agentAt, static_cast<unsigned short>(length - agentAt),
                                population, count, items, itemCounts);
}

void Character::EnumInventory() {
  InventoryItem* money = nullptr;
  unsigned short k = 0;
  InventoryItem** link = &inventory;
  // link points at the pointer to the current item, so a merged money item is cut out without a
  // separate previous pointer.
  while (InventoryItem* item = *link) {
    if (kvtest::IsMoneyItem(*item)) {
      if (money) {
        // Each later money item's wealth is added to the first one's as a signed char and the item
        // is released; cash follows the sum.
        money->scores.wealth = static_cast<signed char>(money->scores.wealth + item->scores.wealth);
        cash = kvtest::CashFromWealthPoints(money->scores.wealth);
        *link = item->next;
        kvtest::ReleaseItem(item);
        continue;
      }
      cash = kvtest::CashFromWealthPoints(item->scores.wealth);
      money = item;
    }
    // Ids run 1, 2, 3 over the items left after merging, the same numbers ListInventory prints.
    ++k;
    item->number = k;
    item->scores.id = k;
    item->scores.ownerId = GetCoreAddress()->id;
    link = &item->next;
  }
  ListInventory();
}

void Character::ListInventory() {
  using kvtest::Format;
  kvtest::PrintLine(kInventoryHeader);
  kvtest::PrintLine(Format(kInventoryTitle, name));
  int k = 0;
  for (InventoryItem* item = inventory; item; item = item->next)
    kvtest::PrintLine(
        Format(kInventoryLine, ++k, item->description, kvtest::ItemTypeName(item->type)));
  if (!inventory) kvtest::PrintLine(kEmptyInventory);
}

namespace kvtest {

// Zeroing first leaves every byte after the copied text zero.
void SetCharacterName(Character& character, const char* text) {
  std::memset(character.name, 0, sizeof character.name);
  if (text) std::strncpy(character.name, text, kNameLength);
}

// Only unlinks: the item is not released, and after a true return the caller holds it.
bool UnlinkItem(Character& owner, InventoryItem* item) {
  for (InventoryItem** link = &owner.inventory; *link; link = &(*link)->next) {
    if (*link == item) {
      *link = item->next;
      item->next = nullptr;
      return true;
    }
  }
  return false;
}

} // namespace kvtest
