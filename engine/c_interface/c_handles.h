// What the C interface's handles hold: a character is an engine agent with
// the items it owns; a population lists characters in the order they look
// and act.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kvn.h"
#include "kvn_c.h"

struct kvn_character {
  Agent agent;
  // Items keep their addresses for as long as they exist, since plans and
  // the engine's population point at them.
  std::vector<std::unique_ptr<ItemScores>> items;
  // The items as the engine takes them: one array of pointers.
  std::vector<ItemScores*> itemPointers;
  kvn_population* population = nullptr;
  std::string thought;
  std::string saying;
  int lastResult = -1;
};

struct kvn_population {
  std::vector<kvn_character*> members;
};

namespace kvn::c {

// The arguments the engine takes for a population: its agents, each one's
// item array and count, in the population's order.
struct EngineView {
  std::vector<Agent*> agents;
  std::vector<ItemScores**> items;
  std::vector<unsigned short> itemCounts;

  Agent** Agents() { return agents.data(); }
  unsigned short Count() const { return static_cast<unsigned short>(agents.size()); }
  ItemScores*** Items() { return items.data(); }
  unsigned short* ItemCounts() { return itemCounts.data(); }
};

EngineView ViewOf(const std::vector<kvn_character*>& members);

// The items' pointer array follows the items.
void RefreshItemPointers(kvn_character& character);

// The next free identifier among the character's items.
unsigned short NextItemId(const kvn_character& character);

// Ends the plans of the population's characters that refer to the being or
// the item, and forgets the being as anyone's last initiator.
void ForgetBeing(kvn_population& population, const _Core* being);
void ForgetItem(kvn_population& population, const ItemScores* item);

// Gives the engine the population again when it is the one it searches, so
// that it never searches a character or an item that is gone.
void RehandIfHanded(kvn_population& population);
void ForgetHanded(kvn_population* population);

// Every character that exists, made and not yet freed.
std::set<kvn_character*>& Characters();

} // namespace kvn::c
