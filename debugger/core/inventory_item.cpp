/*
 * Converts inventory items to and from fixed-length little-endian records and supplies small item
 * helpers. WriteItemRecord zeroes the whole record, then writes the number, the score block at
 * offset 4, the price, the type and the description. ReadItemRecord reads the same offsets back
 * and forces the description to end in a terminator. SetKVScores ties the beauty factor to the
 * item's current type, and the namespace helpers name types, recognise money by description and
 * set descriptions.
 */
#include "core/inventory_item.h"

#include <strings.h>

#include <cstring>
#include <iterator>

#include "dbformat/little_endian.h"

namespace {

// Indexed by type value; ItemTypeName returns the entry at kMiscItem for any value past the end.
constexpr const char* kTypeNames[] = {"misc. item", "weapon", "armor", "garment", "reagent"};

// How much an item's looks count, by type: weapons and armor are judged by
// their look more than garments are.
constexpr signed char kWeaponBeautyFactor = 20;
constexpr signed char kArmorOrReagentBeautyFactor = 35;
constexpr signed char kGarmentBeautyFactor = 5;
constexpr signed char kOtherBeautyFactor = 15;

signed char BeautyFactorOf(unsigned char type) {
  switch (type) {
    case kWeapon: return kWeaponBeautyFactor;
    case kArmor:
    case kReagent: return kArmorOrReagentBeautyFactor;
    case kGarment: return kGarmentBeautyFactor;
    default: return kOtherBeautyFactor;
  }
}

// The item record's fields; bytes 2-3 and 84-87 hold 0.
constexpr std::size_t kItemNumberAt = 0;
constexpr std::size_t kItemScoresAt = 4;
constexpr std::size_t kItemPriceAt = 28;
constexpr std::size_t kItemTypeAt = 30;
constexpr std::size_t kItemDescriptionAt = 31;

} // namespace

namespace kvtest {

void WriteItemRecord(const InventoryItem& item, unsigned char* record) {
  using namespace kvn::le;
  // Zeroing first keeps every byte that no field writes at 0.
  std::memset(record, 0, kItemRecordLength);
  WriteU16(record + kItemNumberAt, item.number);
  // Inside the block come two 16-bit ids, eight signed bytes, a 32-bit money flag and three 16-bit
  // user values: 22 bytes, ending at record offset 26.
  unsigned char* s = record + kItemScoresAt;
  const ItemScores& scores = item.scores;
  WriteU16(s + 0, scores.id);
  WriteU16(s + 2, scores.ownerId);
  WriteS8(s + 4, scores.auxScore1);
  WriteS8(s + 5, scores.auxScore2);
  WriteS8(s + 6, scores.meanness);
  WriteS8(s + 7, scores.foreignness);
  WriteS8(s + 8, scores.wealth);
  WriteS8(s + 9, scores.beauty);
  WriteS8(s + 10, scores.intelligence);
  WriteS8(s + 11, scores.beautyFactor);
  WriteS32(s + 12, scores.isMoney);
  WriteU16(s + 16, scores.user1);
  WriteU16(s + 18, scores.user2);
  WriteU16(s + 20, scores.user3);
  WriteU16(record + kItemPriceAt, item.price);
  WriteU8(record + kItemTypeAt, item.type);
  // The whole description array is copied, padding included.
  std::memcpy(record + kItemDescriptionAt, item.description, sizeof item.description);
}

void ReadItemRecord(const unsigned char* record, InventoryItem& item) {
  using namespace kvn::le;
  item.number = ReadU16(record + kItemNumberAt);
  const unsigned char* s = record + kItemScoresAt;
  ItemScores& scores = item.scores;
  scores.id = ReadU16(s + 0);
  scores.ownerId = ReadU16(s + 2);
  scores.auxScore1 = ReadS8(s + 4);
  scores.auxScore2 = ReadS8(s + 5);
  scores.meanness = ReadS8(s + 6);
  scores.foreignness = ReadS8(s + 7);
  scores.wealth = ReadS8(s + 8);
  scores.beauty = ReadS8(s + 9);
  scores.intelligence = ReadS8(s + 10);
  scores.beautyFactor = ReadS8(s + 11);
  scores.isMoney = ReadS32(s + 12);
  scores.user1 = ReadU16(s + 16);
  scores.user2 = ReadU16(s + 18);
  scores.user3 = ReadU16(s + 20);
  item.price = ReadU16(record + kItemPriceAt);
  item.type = ReadU8(record + kItemTypeAt);
  std::memcpy(item.description, record + kItemDescriptionAt, sizeof item.description);
  // The last byte is forced to a terminator, so a record without one still yields a bounded
  // string.
  item.description[sizeof item.description - 1] = '\0';
}

} // namespace kvtest

InventoryItem::InventoryItem()
    : number(0), unused{}, scores{}, price(0), type(kMiscItem), description{}, next(nullptr) {}

InventoryItem::~InventoryItem() = default;

void InventoryItem::SetKVScores(signed char auxScore1, signed char auxScore2, signed char meanness,
                                signed char foreignness, signed char wealth, signed char beauty,
                                signed char intelligence) {
  scores.auxScore1 = auxScore1;
  scores.auxScore2 = auxScore2;
  scores.meanness = meanness;
  scores.foreignness = foreignness;
  scores.wealth = wealth;
  scores.beauty = beauty;
  scores.intelligence = intelligence;
  // Derived from the type at call time, so set the type first; for example, a weapon gets 20 and a
  // reagent 35.
  scores.beautyFactor = BeautyFactorOf(type);
  scores.isMoney = 0;
}

namespace kvtest {

bool IsMoneyItem(const InventoryItem& item) {
  // Compared without regard to case, so any capitalisation of the money description counts as
  // money.
  return strcasecmp(item.description, kMoneyDescription) == 0;
}

const char* ItemTypeName(unsigned char type) {
  return type < std::size(kTypeNames) ? kTypeNames[type] : kTypeNames[kMiscItem];
}

void SetItemDescription(InventoryItem& item, const char* text) {
  std::memset(item.description, 0, sizeof item.description);
  // The array is cleared first so that any bytes strncpy leaves unwritten are zero; a null text
  // leaves the description empty.
  if (text) std::strncpy(item.description, text, kItemDescriptionLength);
}

} // namespace kvtest
