// The item form: one possession as the user enters it, the numbers it hands
// out to new items and how its fields become an inventory item.
#pragma once

#include <string>

#include "core/inventory_item.h"

namespace kvtest {

struct ItemFields {
  long number = 0; // "Unique ID"
  std::string description;
  long price = 100;
  long meanness = 9;
  long beauty = 9;
  long personality = 9;
  unsigned char type = kMiscItem;
};

class ItemForm {
public:
  // Numbers count from 1 again at every opening of the character sheet.
  void ResetNumbers() { lastNumber_ = 0; }
  // The fields a new item starts with, with the next number.
  ItemFields NewItem();
  // A new item that was not confirmed gives its number back.
  void CancelNewItem();

  static ItemFields FieldsOf(const InventoryItem& item);
  // Fills the item from the fields; its value in wealth points follows the price.
  static void Fill(InventoryItem& item, const ItemFields& fields);

private:
  long lastNumber_ = 0;
};

} // namespace kvtest
