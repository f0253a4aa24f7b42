#include "core/inventory_item.h"

#include <strings.h>

#include <cstring>
#include <iterator>

namespace {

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

} // namespace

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
  scores.beautyFactor = BeautyFactorOf(type);
  scores.isMoney = 0;
}

namespace kvtest {

bool IsMoneyItem(const InventoryItem& item) {
  return strcasecmp(item.description, kMoneyDescription) == 0;
}

const char* ItemTypeName(unsigned char type) {
  return type < std::size(kTypeNames) ? kTypeNames[type] : kTypeNames[kMiscItem];
}

void SetItemDescription(InventoryItem& item, const char* text) {
  std::memset(item.description, 0, sizeof item.description);
  if (text) std::strncpy(item.description, text, kItemDescriptionLength);
}

} // namespace kvtest
