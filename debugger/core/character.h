// A being of the debugger's world: an engine agent with a name, cash, two
// state flags and an inventory.
#pragma once

#include "core/inventory_item.h"
#include "kvn.h"

class Character : public Agent {
public:
  Character();
  explicit Character(_Core core);
  // Destroys the agent only: inventory items are released by ClearInventory.
  ~Character() override;

  void Init(_Core core);
  void SetKVScores(_Core core);

  // The first item with this item id, or null. `previous` receives the item
  // before it, or the item itself when it heads the list (the last item when
  // nothing is found).
  InventoryItem* GetItem(unsigned short itemId, InventoryItem** previous = nullptr);
  // The same, for the item whose scores live at this address.
  InventoryItem* GetItem(ItemScores* scores, InventoryItem** previous = nullptr);
  // Takes the item into this character's list, at its end.
  void AddItem(InventoryItem* item);
  void ClearInventory();
  // Replaces *array (released first; start with null) by a new array of the
  // items' scores in list order and returns its length; release it with
  // ReleaseItemArray. No items: *array becomes null.
  unsigned short InvListToArray(ItemScores*** array);
  static void ReleaseItemArray(ItemScores** array);
  unsigned short ItemsQty();

  // The character record's length, and the record itself; returns its
  // length. A null buffer, or a record longer than 65535 bytes, writes nothing.
  std::size_t GetSaveBufferSize();
  unsigned short FillSaveBuffer(unsigned char* buffer);
  void RestoreFromBufferStep1(unsigned char* buffer, unsigned short length);
  void RestoreFromBufferStep2(unsigned char* buffer, unsigned short length, Agent** population,
                              unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts);

  // Merges money items (the cash follows the merged item), renumbers the
  // items 1..n and prints the listing.
  void EnumInventory();
  // Prints the listing of the items as they are, changing nothing.
  void ListInventory();

  unsigned short id; // the engine id of the agent, copied at construction
  char name[25];
  double cash;
  int conscious;
  int userControlled;
  InventoryItem* inventory;
};

namespace kvtest {

constexpr int kNameLength = 24;

// Copies at most kNameLength characters.
void SetCharacterName(Character& character, const char* text);

// Unlinks the item from the character's list; false when it is not there.
bool UnlinkItem(Character& owner, InventoryItem* item);

} // namespace kvtest
