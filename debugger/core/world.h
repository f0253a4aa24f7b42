// The debugger's world: one process-wide set of characters and groups, the
// event counter and the rescan flag, with the operations that keep it whole.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/character.h"
#include "kvn.h"

// A character of the world; the list order is the order in which characters
// act, are listed and are saved.
struct _CharacterNode {
  Character character;
  _CharacterNode* next = nullptr;
};

// A gang of the world. The world owns the group that CreateGroup returned.
struct _GroupNode {
  Group* group = nullptr;
  char name[20] = {};
  _GroupNode* next = nullptr;
};

namespace kvtest {

// One being of the population last handed to the engine, with the items it
// had then: until the next scan the engine's searches see those items, even
// ones that have changed hands since.
struct HandedBeing {
  Character* being = nullptr;
  std::vector<ItemScores*> items;
};

struct World {
  _CharacterNode* characters = nullptr;
  _GroupNode* groups = nullptr; // newest first
  int eventCounter = 0;
  bool rescan = true; // the next turn begins with a scan
  // Items taken out of the world whose memory is kept until no plan and no
  // population handed to the engine can point at them any more.
  std::vector<InventoryItem*> releasedItems;
  // What each character last thought in a turn, by its id. The engine keeps
  // only the latest thought of all.
  std::map<unsigned short, std::string> thoughts;
  // The population the engine searches between scans, as last handed to it.
  std::vector<HandedBeing> handedPopulation;
};

World& TheWorld();

// The first character whose core id is `id`, or null.
Character* FindCharacter(unsigned short id);
// The character at 0-based position `n`, or null.
Character* CharacterAt(int n);
int CharacterCount();

// Appends a character that takes over the source's state, inventory list and
// plan; it gets its own copy of the attitude tree and the source's tree is
// released (the source's root is cleared). The source keeps pointing at the
// inventory list without owning it. Returns the new character.
Character* AddCharacterCopy(Character& source);
// Gives the edited character's core, flags, name, cash and inventory list to
// the world's character with the same core id, if there is one.
void UpdateCharacterFrom(Character& edited);
// Removes the character whose id is `id`. Nothing keeps pointing at it: the
// plans that name it end, the groups it takes part in are disbanded, nobody
// keeps it as last initiator, and the engine gets the population without it.
bool DeleteCharacter(unsigned short id);
// Empties the world: history, groups, characters, the population the engine
// keeps and the event counter.
void ClearWorld();
// Removes the groups whose activity mode has dropped to 0.
void RemoveIdleGroups();

// Puts a new gang named after its founder at the front of the groups list;
// null when there is no memory for the entry.
_GroupNode* AddGroup(Group* group, const char* founderName);
// The name a gang founded by this character gets.
std::string GangName(const char* founderName);
// The same with the entry's name as given (cut to fit).
_GroupNode* AddGroupEntry(Group* group, const std::string& name);
// The name of the world's entry for this group, or empty.
std::string GroupName(Group* group);

// The arguments the engine takes for the whole population, in list order.
// The item arrays are released with the object.
class Population {
public:
  Population() = default;
  Population(Population&& other) noexcept;
  Population& operator=(Population&& other) noexcept;
  Population(const Population&) = delete;
  Population& operator=(const Population&) = delete;
  ~Population();

  Agent** Agents() { return agents_.data(); }
  unsigned short Count() const { return static_cast<unsigned short>(agents_.size()); }
  ItemScores*** Items() { return items_.data(); }
  unsigned short* ItemCounts() { return itemCounts_.data(); }

private:
  friend Population BuildPopulation();
  friend Population BuildSavedPopulation();
  void Release();

  std::vector<Agent*> agents_;
  std::vector<ItemScores**> items_;
  std::vector<unsigned short> itemCounts_;
};

Population BuildPopulation();

// The population a saved world refers to beings and items by: the
// characters, then the groups (a group acts on beings as a being of its
// own), then, when items were released, an entry of no being holding them
// (plans may point at them until the next scan).
Population BuildSavedPopulation();

// Gives the engine the world's population for the target searches it makes
// between scans.
void HandPopulationToEngine();
// Gives the engine these beings with these items, as HandPopulationToEngine
// did when the world was saved.
void HandPopulationToEngine(std::vector<HandedBeing> handed);

// One wealth point is worth 100/9 cash units; the points keep only the low
// 8 bits of the truncated product.
signed char WealthPointsFromCash(double cash);
double CashFromWealthPoints(signed char points);

// Makes the first money item of the list (a new one at the front when there is
// none or when forced) hold the cash, and returns it.
InventoryItem* SetMoneyItem(InventoryItem** list, double cash, bool forceNew);

// The default name for a value of Random(0, 37).
const char* DefaultName(int value);

// Takes an item out of use. Plans and the engine's population may still point
// at it, so its memory lives on until CollectReleasedItems.
void ReleaseItem(InventoryItem* item);
// Ends every plan that still refers to a released item and frees them all.
// Call only where no plan is being executed and after the engine was given a
// fresh population.
void CollectReleasedItems();

} // namespace kvtest
