// One possession of a character as the debugger keeps it: the engine's view of
// the item (its scores) plus what the user entered in the item form.
#pragma once

#include <cstddef>

#include "kvn.h"

// Item types as the item form offers them.
enum ItemType : unsigned char {
  kMiscItem = 0,
  kWeapon = 1,
  kArmor = 2,
  kGarment = 3,
  kReagent = 4,
};

class InventoryItem {
public:
  InventoryItem();
  ~InventoryItem();

  // Stores the seven scores in this order, then the beauty factor of the
  // item's type; the item is not money until SetMoneyItem says so.
  void SetKVScores(signed char auxScore1, signed char auxScore2, signed char meanness,
                   signed char foreignness, signed char wealth, signed char beauty,
                   signed char intelligence);

  unsigned short number; // list position after Character::EnumInventory
  unsigned char unused[2];
  ItemScores scores; // what the engine sees; its pointers point here
  unsigned short price;
  unsigned char type;
  char description[53];
  InventoryItem* next;
};

namespace kvtest {

// The description that makes an item money (compared without regard to case).
constexpr const char* kMoneyDescription = "money";

// The item form keeps at most this many characters of a description.
constexpr int kItemDescriptionLength = 50;

// A money item is recognised by its description, whatever its flag says.
bool IsMoneyItem(const InventoryItem& item);

// "misc. item", "weapon", ...; types outside the list read as a misc. item.
const char* ItemTypeName(unsigned char type);

// Copies at most kItemDescriptionLength characters.
void SetItemDescription(InventoryItem& item, const char* text);

// An item as the characters file holds it: 88 bytes, the item as held, its
// link left out.
inline constexpr std::size_t kItemRecordLength = 88;
void WriteItemRecord(const InventoryItem& item, unsigned char* record);
// Every field but the link, which stays as it is.
void ReadItemRecord(const unsigned char* record, InventoryItem& item);

} // namespace kvtest
