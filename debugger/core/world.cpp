/*
 * Keeps the process-wide world: characters in a list kept in acting order, and groups with the
 * newest first. It keeps that world consistent as beings and items leave. Deleting a character
 * disbands the groups involving it, ends every plan that names it, clears it as last initiator,
 * then hands the engine a fresh population. Items are not freed when they are removed: ReleaseItem
 * parks them, and CollectReleasedItems later ends the plans naming them and deletes them.
 * Population packs agents, item arrays and counts as parallel vectors for the engine.
 */
#include "core/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_set>

#include "core/decision_log.h"
#include "core/text_format.h"

namespace kvtest {
namespace {

constexpr const char* kGangName = "%s's gang";

// The pool of default names; 12 and 37 both give the last one.
constexpr const char* kDefaultNames[] = {
    "Mathusak", "Joshua", "Pierre",    "Ivan",  "Wilma",    "Cain",       "Sherlock", "Socrates",
    "Leonardo", "Abel",   "Viscount",  "Vadim", "Agasther", "Konstantin", "Michael",  "Cerberus",
    "James",    "Gizmo",  "Rotschild", "Lion",  "Seth",     "Don",        "Luis",     "Diane",
    "Helen",    "Saul",   "Mathew",    "John",  "Jack",     "Diego",      "Carlos",   "Hans",
    "Sarkhan",  "Peter",  "George",    "Joel",  "Ernest"};
// Index of "Agasther"; any value outside the pool, such as 37, falls back to it.
constexpr int kAgastherValue = 12;

void CopyAgentState(Agent& to, Agent& from) {
  to.failureCount = from.failureCount;
  to.gotoCount = from.gotoCount;
  to.core = from.core;
  to.originalCore = from.originalCore;
  to.trueStats = from.trueStats;
  to.attitudeView = from.attitudeView;
  to.coreSet = from.coreSet;
  to.currentAction = from.currentAction;
  to.probeOnly = from.probeOnly;
  // The copy now owns the step pointer; clearing it stops the source from stepping through a plan
  // it no longer holds.
  from.currentAction = nullptr;
}

void CopyCharacterFields(Character& to, const Character& from) {
  to.id = from.id;
  // Copies the whole fixed buffer, terminator included.
  std::memcpy(to.name, from.name, sizeof to.name);
  to.cash = from.cash;
  to.conscious = from.conscious;
  to.userControlled = from.userControlled;
  to.inventory = from.inventory;
}

// The two overloads let the templates below work for items and beings alike.
bool PlanRefersTo(const Strategy& plan, const ItemScores* item) {
  return StrategyRefersToItem(&plan, item) != 0;
}

bool PlanRefersTo(const Strategy& plan, const _Core* being) {
  return StrategyRefersToBeing(&plan, being) != 0;
}

template <class Target>
bool GroupRefersTo(Group& group, const Target* target) {
  // The group's own plan first, then each handed-out member plan, skipping empty slots.
  if (PlanRefersTo(group, target)) return true;
  if (group.memberPlans)
    for (unsigned short i = 0; i < group.memberCount; ++i)
      if (group.memberPlans[i] && PlanRefersTo(*group.memberPlans[i], target)) return true;
  return false;
}

// A group whose member or plan is the being cannot go on without it.
bool GroupInvolves(Group& group, Agent& being) {
  if (GroupRefersTo(group, being.GetCoreAddress())) return true;
  if (group.members)
    for (unsigned short i = 0; i < group.memberCount; ++i)
      if (group.members[i] == &being) return true;
  return false;
}

void ForgetInitiator(Agent& agent, const _Core* gone) {
  if (agent.core.lastInitiator == gone) agent.core.lastInitiator = nullptr;
  // Both the working core and the original core may remember the initiator.
  if (agent.originalCore.lastInitiator == gone) agent.originalCore.lastInitiator = nullptr;
}

// The agent's step pointer lies in the plan's list, which ending frees.
void EndPlan(Agent& agent) {
  agent.End();
  // Left set, the pointer would dangle into the freed list.
  agent.currentAction = nullptr;
}

// Ends every plan that names the being or the item: the characters' plans,
// and the plans of a group and of its members.
template <class Target>
void EndPlansNaming(const Target* target) {
  for (_CharacterNode* n = TheWorld().characters; n; n = n->next)
    if (PlanRefersTo(n->character, target)) EndPlan(n->character);
  for (_GroupNode* n = TheWorld().groups; n; n = n->next) {
    Group& group = *n->group;
    if (!GroupRefersTo(group, target)) continue;
    group.DisposeStrategies(); // the members' plans, once handed out
    // The group's own plan ends after its members' plans.
    EndPlan(group);
  }
}

// Nothing may act on a being that is gone, nor remember it as last initiator.
void ForgetBeing(const _Core* gone) {
  // Plans end before initiators are cleared, both over the current lists.
  EndPlansNaming(gone);
  for (_CharacterNode* n = TheWorld().characters; n; n = n->next)
    ForgetInitiator(n->character, gone);
  for (_GroupNode* n = TheWorld().groups; n; n = n->next) ForgetInitiator(*n->group, gone);
}

// A party acts on beings as one being of its own: whoever it acted on keeps
// its core as last initiator, and a plan may answer it. Neither may outlive
// the group.
void DestroyGroupNode(_GroupNode* node) {
  // Every caller unlinks the node first, so ForgetBeing's group loop never reaches the group being
  // destroyed.
  ForgetBeing(node->group->GetCoreAddress());
  delete node->group;
  delete node;
}

} // namespace

World& TheWorld() {
  // Built on first use and shared by the whole process.
  static World world;
  return world;
}

Character* FindCharacter(unsigned short id) {
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    if (node->character.GetCore().id == id) return &node->character;
  return nullptr;
}

Character* CharacterAt(int n) {
  if (n < 0) return nullptr;
  _CharacterNode* node = TheWorld().characters;
  // Steps n links; running off the end gives null, e.g. n = 5 with 3 characters.
  for (; node && n > 0; --n) node = node->next;
  return node ? &node->character : nullptr;
}

int CharacterCount() {
  int count = 0;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) ++count;
  return count;
}

Character* AddCharacterCopy(Character& source) {
  // The entry takes the source's identity, so building it must not use up one.
  const unsigned short nextId = Agent::AutoNumber;
  auto* node = new _CharacterNode;
  Agent::AutoNumber = nextId;

  // CopyCharacterFields then gives the copy the source's id.
  Character& copy = node->character;
  AdoptStrategy(&copy, &source);
  CopyAgentState(copy, source);
  CopyCharacterFields(copy, source);
  // The copy's tree is new; the one it replaces, the source's, is released.
  copy.SetAttitudesRoot(CopyAttitudeTree(source.core.attitudes), 0);
  source.SetAttitudesRoot(nullptr, 1);

  // Appended at the tail, so the copy acts and is listed last.
  _CharacterNode** end = &TheWorld().characters;
  while (*end) end = &(*end)->next;
  *end = node;
  return &copy;
}

void UpdateCharacterFrom(Character& edited) {
  Character* target = FindCharacter(edited.GetCore().id);
  if (!target) return;
  target->SetKVScores(edited.GetCore());
  // Passed as a local copy of the edited core.
  _Core original = edited.GetCore();
  target->SetOriginalCore(original);
  target->conscious = edited.conscious;
  target->userControlled = edited.userControlled;
  // Pointers are compared, so the same list releases nothing.
  if (target->inventory != edited.inventory) {
    // Items of the old list that the new one does not carry on are dropped.
    std::unordered_set<InventoryItem*> kept;
    for (InventoryItem* item = edited.inventory; item; item = item->next) kept.insert(item);
    for (InventoryItem* item = target->inventory; item;) {
      InventoryItem* next = item->next;
      // For an old list A, B, C and a new list B, D, A and C are released. They are parked rather
      // than freed, because plans and the engine may still point at them.
      if (!kept.count(item)) ReleaseItem(item);
      item = next;
    }
    target->inventory = edited.inventory;
  }
  std::memcpy(target->name, edited.name, sizeof target->name);
  target->cash = edited.cash;
}

bool DeleteCharacter(unsigned short id) {
  World& world = TheWorld();
  _CharacterNode** link = &world.characters;
  while (*link && (*link)->character.id != id) link = &(*link)->next;
  // The node is unlinked first, so the sweeps below no longer see the character itself.
  _CharacterNode* node = *link;
  if (!node) return false;
  *link = node->next;

  Character& gone = node->character;
  // Every plan that still points at the being, as objective, as the target of
  // any step or in a reported action, would act on a being that no longer
  // exists; groups it takes part in cannot go on without it.
  for (_GroupNode** g = &world.groups; *g;) {
    // Groups go before ForgetBeing, so their plans are already gone when the remaining plans are
    // checked.
    if (GroupInvolves(*(*g)->group, gone)) {
      _GroupNode* dead = *g;
      *g = dead->next;
      DestroyGroupNode(dead);
    } else {
      g = &(*g)->next;
    }
  }
  ForgetBeing(gone.GetCoreAddress());
  // Its last thought is dropped with it.
  world.thoughts.erase(id);
  gone.ClearInventory();
  delete node;
  // The population the engine searches between scans must not hold it either.
  HandPopulationToEngine();
  return true;
}

void ClearWorld() {
  World& world = TheWorld();
  // The engine's population is dropped before any character it points at is deleted.
  ForgetDecisions();
  ClearHistory();
  FreeDynamicTACAssumptionPopulation();
  // Groups go first; DestroyGroupNode ends character plans that answer the group.
  while (_GroupNode* node = world.groups) {
    world.groups = node->next;
    DestroyGroupNode(node);
  }
  while (_CharacterNode* node = world.characters) {
    world.characters = node->next;
    node->character.ClearInventory();
    node->character.End();
    delete node;
  }
  world.eventCounter = 0;
  world.thoughts.clear();
  world.handedPopulation.clear();
  // Freed last, once every plan has ended and the engine holds no population.
  CollectReleasedItems();
}

void RemoveIdleGroups() {
  for (_GroupNode** link = &TheWorld().groups; *link;) {
    // Destroying an idle group also ends the plans naming it and forgets it as initiator.
    if ((*link)->group->ActivityMode() == KVN_GROUP_INACTIVE) {
      _GroupNode* idle = *link;
      *link = idle->next;
      DestroyGroupNode(idle);
    } else {
      link = &(*link)->next;
    }
  }
}

_GroupNode* AddGroup(Group* group, const char* founderName) {
  return AddGroupEntry(group, GangName(founderName));
}

_GroupNode* AddGroupEntry(Group* group, const std::string& name) {
  auto* node = new (std::nothrow) _GroupNode;
  // No entry is made; the caller still holds the group.
  if (!node) return nullptr;
  node->group = group;
  // Names longer than 19 characters are cut to fit the buffer with its terminator.
  std::snprintf(node->name, sizeof node->name, "%s", name.c_str());
  // New entries go to the front of the list.
  node->next = TheWorld().groups;
  TheWorld().groups = node;
  return node;
}

std::string GangName(const char* founderName) {
  // A null founder gives "'s gang".
  return Format(kGangName, founderName ? founderName : "");
}

std::string GroupName(Group* group) {
  for (_GroupNode* node = TheWorld().groups; node; node = node->next)
    if (node->group == group) return node->name;
  return {};
}

Population::Population(Population&& other) noexcept
    : agents_(std::move(other.agents_)),
      items_(std::move(other.items_)),
      itemCounts_(std::move(other.itemCounts_)) {
  // Clearing the moved-from vectors makes sure their destructor frees no array twice.
  other.agents_.clear();
  other.items_.clear();
  other.itemCounts_.clear();
}

Population& Population::operator=(Population&& other) noexcept {
  if (this != &other) {
    // This object's own arrays are released before they are overwritten.
    Release();
    agents_ = std::move(other.agents_);
    items_ = std::move(other.items_);
    itemCounts_ = std::move(other.itemCounts_);
    other.agents_.clear();
    other.items_.clear();
    other.itemCounts_.clear();
  }
  return *this;
}

Population::~Population() { Release(); }

void Population::Release() {
  for (ItemScores** array : items_) Character::ReleaseItemArray(array);
  items_.clear();
  agents_.clear();
  itemCounts_.clear();
}

void HandPopulationToEngine() {
  std::vector<HandedBeing> handed;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
    HandedBeing being{&node->character, {}};
    for (InventoryItem* item = node->character.inventory; item; item = item->next)
      being.items.push_back(&item->scores);
    handed.push_back(std::move(being));
  }
  HandPopulationToEngine(std::move(handed));
}

void HandPopulationToEngine(std::vector<HandedBeing> handed) {
  std::vector<Agent*> agents;
  std::vector<ItemScores**> items;
  std::vector<unsigned short> itemCounts;
  for (HandedBeing& being : handed) {
    agents.push_back(being.being);
    // Points into each being's vector. Moving `handed` into the world keeps those buffers in
    // place, so the pointers stay valid.
    items.push_back(being.items.data());
    // Counts above 65535 would wrap.
    itemCounts.push_back(static_cast<unsigned short>(being.items.size()));
  }
  // The engine copies the arrays.
  SetDynamicTACAssumptionPopulation(agents.data(), static_cast<unsigned short>(agents.size()),
                                    items.data(), itemCounts.data());
  // Kept so the item arrays the engine points at outlive this call.
  TheWorld().handedPopulation = std::move(handed);
}

Population BuildPopulation() {
  Population population;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
    ItemScores** items = nullptr;
    // The array allocated here is released with the Population.
    const unsigned short count = node->character.InvListToArray(&items);
    population.agents_.push_back(&node->character);
    population.items_.push_back(items);
    population.itemCounts_.push_back(count);
  }
  return population;
}

Population BuildSavedPopulation() {
  Population population = BuildPopulation();
  for (_GroupNode* node = TheWorld().groups; node; node = node->next) {
    population.agents_.push_back(node->group);
    // Groups carry no items.
    population.items_.push_back(nullptr);
    population.itemCounts_.push_back(0);
  }
  const std::vector<InventoryItem*>& released = TheWorld().releasedItems;
  if (!released.empty()) {
    // Released items stay reachable by plans, so they get an entry of their own.
    auto** items = new ItemScores*[released.size()];
    for (std::size_t i = 0; i < released.size(); ++i) items[i] = &released[i]->scores;
    // A null agent marks the entry of no being.
    population.agents_.push_back(nullptr);
    population.items_.push_back(items);
    population.itemCounts_.push_back(static_cast<unsigned short>(released.size()));
  }
  return population;
}

signed char WealthPointsFromCash(double cash) {
  // One point per 100/9 cash: 1000 cash gives 90 points.
  const double points = cash * 9 * 0.01;
  // NaN and infinities give 0.
  if (!std::isfinite(points)) return 0;
  // Truncated toward zero; only the low 8 bits are kept.
  const auto low = static_cast<int>(std::fmod(std::trunc(points), 256.0));
  // 3000 cash gives 270, which wraps to 14. -1000 gives -90: 166 as a byte, read back as -90.
  return static_cast<signed char>(static_cast<unsigned char>(low & 0xFF));
}

// 90 points give 1000 cash back; wrapped values do not round-trip.
double CashFromWealthPoints(signed char points) { return points * 100 * (1.0 / 9); }

InventoryItem* SetMoneyItem(InventoryItem** list, double cash, bool forceNew) {
  if (!list) return nullptr;
  InventoryItem* money = nullptr;
  // With forceNew the search is skipped and a new item is always made.
  if (!forceNew)
    for (InventoryItem* item = *list; item && !money; item = item->next)
      if (IsMoneyItem(*item)) money = item;
  if (!money) {
    money = new InventoryItem;
    SetItemDescription(*money, kMoneyDescription);
    money->type = kMiscItem;
    money->next = *list;
    *list = money;
  }
  // Only the wealth score holds the cash; all other scores are zero.
  money->SetKVScores(0, 0, 0, 0, WealthPointsFromCash(cash), 0, 0);
  money->scores.isMoney = 1;
  return money;
}

const char* DefaultName(int value) {
  if (value >= 0 && value < static_cast<int>(std::size(kDefaultNames))) return kDefaultNames[value];
  return kDefaultNames[kAgastherValue];
}

void ReleaseItem(InventoryItem* item) {
  if (!item) return;
  // Unlinked, so a parked item no longer leads into the list it left.
  item->next = nullptr;
  TheWorld().releasedItems.push_back(item);
}

void CollectReleasedItems() {
  World& world = TheWorld();
  for (InventoryItem* item : world.releasedItems) {
    // Plans naming the item end before it is deleted, so none is left pointing at freed memory.
    EndPlansNaming(&item->scores);
    delete item;
  }
  world.releasedItems.clear();
}

} // namespace kvtest
