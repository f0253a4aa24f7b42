// Characters of the C interface: scores, items, attitudes and what they think
// and plan.
#include <algorithm>
#include <new>

#include "c_interface/c_handles.h"
#include "c_interface/c_status.h"
#include "c_interface/c_turn.h"

namespace kvn::c {
namespace {

constexpr int kLowestScore = -100;
constexpr int kHighestScore = 100;
constexpr int kLowestUserScore = -32768;
constexpr int kHighestUserScore = 32767;
// core.type stores mind_set + 10 in an unsigned short, so the largest mind_set is 65525, which
// gives type 65535.
constexpr int kMostMindSet = 0xFFFF - 10;
constexpr unsigned kHighestItemUserValue = 0xFFFF;

// The eleven signed scores are checked in order against -100..100, then mind_set and user1..user3.
// The first value out of range stops the check and leaves status naming that field.
bool ScoresInRange(const kvn_scores& s, kvn_status& status) {
  const struct {
    int value;
    const char* name;
  } scores[] = {{s.wickedness, "wickedness"},
                {s.anarchy, "anarchy"},
                {s.meanness, "meanness"},
                {s.seemed_meanness, "seemed_meanness"},
                {s.wealth, "wealth"},
                {s.seemed_wealth, "seemed_wealth"},
                {s.beauty, "beauty"},
                {s.foreignness, "foreignness"},
                {s.intelligence, "intelligence"},
                {s.seemed_intelligence, "seemed_intelligence"},
                {s.courage, "courage"}};
  for (const auto& score : scores)
    if (!InRange(score.value, kLowestScore, kHighestScore, score.name, status)) return false;
  return InRange(s.mind_set, 0, kMostMindSet, "mind_set", status) &&
         InRange(s.user1, kLowestUserScore, kHighestUserScore, "user1", status) &&
         InRange(s.user2, kLowestUserScore, kHighestUserScore, "user2", status) &&
         InRange(s.user3, kLowestUserScore, kHighestUserScore, "user3", status);
}

// Callers range-check values before narrowing, so each value fits a signed char.
signed char Score(int value) { return static_cast<signed char>(value); }

// Starts from the agent's current core, so the id and every field kvn_scores does not carry are
// kept.
_Core CoreOf(Agent& agent, const kvn_scores& s) {
  _Core core = agent.GetCore();
  // mind_set 0 maps to type 0 and any other n maps to n + 10. For example, 5 becomes 15.
  // kvn_character_scores reverses this, so a type from 1 to 10 reads back as mind_set 0.
  core.type = static_cast<unsigned short>(s.mind_set == 0 ? 0 : s.mind_set + 10);
  core.wickedness = Score(s.wickedness);
  core.anarchy = Score(s.anarchy);
  core.meanness = Score(s.meanness);
  core.seemedMeanness = Score(s.seemed_meanness);
  core.wealth = Score(s.wealth);
  core.seemedWealth = Score(s.seemed_wealth);
  core.beauty = Score(s.beauty);
  core.foreignness = Score(s.foreignness);
  core.intelligence = Score(s.intelligence);
  core.seemedIntelligence = Score(s.seemed_intelligence);
  core.courage = Score(s.courage);
  core.user1 = static_cast<short>(s.user1);
  core.user2 = static_cast<short>(s.user2);
  core.user3 = static_cast<short>(s.user3);
  core.attitudes = nullptr; // the agent keeps its own tree
  return core;
}

// The six item scores share the -100..100 range. The user values are unsigned, so only their upper
// bound is checked.
bool ItemInRange(const kvn_item& item, kvn_status& status) {
  const struct {
    int value;
    const char* name;
  } scores[] = {{item.meanness, "meanness"},
                {item.foreignness, "foreignness"},
                {item.wealth, "wealth"},
                {item.beauty, "beauty"},
                {item.intelligence, "intelligence"},
                {item.beauty_factor, "beauty_factor"}};
  for (const auto& score : scores)
    if (!InRange(score.value, kLowestScore, kHighestScore, score.name, status)) return false;
  for (unsigned value : {item.user1, item.user2, item.user3})
    if (value > kHighestItemUserValue) {
      status = Fail(KVN_STATUS_INVALID_ARGUMENT, "an item's user value is above 65535");
      return false;
    }
  return true;
}

// Mirrors ItemOf field for field. Any non-zero is_money is stored as 1.
void FillItem(ItemScores& scores, const kvn_item& item) {
  scores.meanness = Score(item.meanness);
  scores.foreignness = Score(item.foreignness);
  scores.wealth = Score(item.wealth);
  scores.beauty = Score(item.beauty);
  scores.intelligence = Score(item.intelligence);
  scores.beautyFactor = Score(item.beauty_factor);
  scores.isMoney = item.is_money ? 1 : 0;
  scores.user1 = static_cast<unsigned short>(item.user1);
  scores.user2 = static_cast<unsigned short>(item.user2);
  scores.user3 = static_cast<unsigned short>(item.user3);
}

kvn_item ItemOf(const ItemScores& scores) {
  kvn_item item{};
  item.meanness = scores.meanness;
  item.foreignness = scores.foreignness;
  item.wealth = scores.wealth;
  item.beauty = scores.beauty;
  item.intelligence = scores.intelligence;
  item.beauty_factor = scores.beautyFactor;
  item.is_money = scores.isMoney ? 1 : 0;
  item.user1 = scores.user1;
  item.user2 = scores.user2;
  item.user3 = scores.user3;
  return item;
}

// The position of the item of this id in the character's list, or -1.
int ItemPosition(const kvn_character& character, unsigned short id) {
  for (std::size_t i = 0; i < character.items.size(); ++i)
    if (character.items[i]->id == id) return static_cast<int>(i);
  return -1;
}

kvn_status ItemNotFound(unsigned short id) {
  return Fail(KVN_STATUS_NOT_FOUND, "the character has no item " + std::to_string(id));
}

unsigned short IdOf(const _Core* core) { return core ? core->id : 0; }

} // namespace

// The raw-pointer view must be rebuilt after every insertion or erasure in items, so that it
// matches the owning list in order and count.
void RefreshItemPointers(kvn_character& character) {
  character.itemPointers.clear();
  for (const auto& item : character.items) character.itemPointers.push_back(item.get());
}

// One above the highest id held, so an empty list gives 1 and ids 1 and 4 give 5. An id can come
// back after its item leaves, as long as no higher id is held.
unsigned short NextItemId(const kvn_character& character) {
  unsigned short highest = 0;
  for (const auto& item : character.items) highest = std::max(highest, item->id);
  return static_cast<unsigned short>(highest + 1);
}

// Every character made by kvn_character_create is entered here and erased by kvn_character_free.
std::set<kvn_character*>& Characters() {
  static std::set<kvn_character*> characters;
  return characters;
}

} // namespace kvn::c

using namespace kvn::c;

// *character is nulled before validation, so on any failure after the null checks the caller holds
// null. Scores are validated before anything is allocated.
kvn_status kvn_character_create(const kvn_scores* scores, kvn_character** character) {
  if (!scores) return NullHandle("scores");
  if (!character) return NullHandle("character");
  *character = nullptr;
  kvn_status status = KVN_STATUS_OK;
  if (!ScoresInRange(*scores, status)) return status;
  auto* made = new (std::nothrow) kvn_character;
  if (!made) return Fail(KVN_STATUS_OUT_OF_MEMORY, "no memory for a character");
  // The core is built over the fresh agent's default core, so the fields not set from scores keep
  // the agent's defaults.
  _Core core = CoreOf(made->agent, *scores);
  made->agent.SetCore(core);
  Characters().insert(made);
  *character = made;
  return KVN_STATUS_OK;
}

void kvn_character_free(kvn_character* character) {
  // The engine may still point at a character while a turn is played.
  if (!character || PlayingTurn()) return;
  // The character leaves its population first. Its plan is then ended and its current action
  // cleared before the registry entry and the object go.
  if (character->population) kvn_population_remove(character->population, character);
  character->agent.End();
  character->agent.currentAction = nullptr;
  Characters().erase(character);
  delete character;
}

kvn_status kvn_character_id(const kvn_character* character, unsigned short* id) {
  if (!character) return NullHandle("character");
  if (!id) return NullHandle("id");
  *id = character->agent.core.id;
  return KVN_STATUS_OK;
}

kvn_status kvn_character_scores(const kvn_character* character, kvn_scores* scores) {
  if (!character) return NullHandle("character");
  if (!scores) return NullHandle("scores");
  const _Core& c = character->agent.core;
  *scores = kvn_scores{};
  scores->wickedness = c.wickedness;
  scores->anarchy = c.anarchy;
  scores->mind_set = c.type > 10 ? c.type - 10 : 0;
  scores->meanness = c.meanness;
  scores->seemed_meanness = c.seemedMeanness;
  scores->wealth = c.wealth;
  scores->seemed_wealth = c.seemedWealth;
  scores->beauty = c.beauty;
  scores->foreignness = c.foreignness;
  scores->intelligence = c.intelligence;
  scores->seemed_intelligence = c.seemedIntelligence;
  scores->courage = c.courage;
  scores->user1 = c.user1;
  scores->user2 = c.user2;
  scores->user3 = c.user3;
  return KVN_STATUS_OK;
}

kvn_status kvn_character_set_scores(kvn_character* character, const kvn_scores* scores) {
  if (!character) return NullHandle("character");
  if (!scores) return NullHandle("scores");
  kvn_status status = KVN_STATUS_OK;
  if (!ScoresInRange(*scores, status)) return status;
  _Core core = CoreOf(character->agent, *scores);
  character->agent.SetCore(core);
  // Unlike creation, a score change also becomes the agent's original core.
  character->agent.SetOriginalCore(core);
  return KVN_STATUS_OK;
}

kvn_status kvn_character_is_dead(const kvn_character* character, int* dead) {
  if (!character) return NullHandle("character");
  if (!dead) return NullHandle("dead");
  *dead = character->agent.core.dead != 0;
  return KVN_STATUS_OK;
}

kvn_status kvn_character_die(kvn_character* character) {
  if (!character) return NullHandle("character");
  character->agent.Die();
  return KVN_STATUS_OK;
}

kvn_status kvn_character_add_item(kvn_character* character, const kvn_item* item,
                                  unsigned short* id) {
  if (!character) return NullHandle("character");
  if (!item) return NullHandle("item");
  kvn_status status = KVN_STATUS_OK;
  if (!ItemInRange(*item, status)) return status;
  // The count is capped at 65535 items.
  if (character->items.size() >= 0xFFFF)
    return Fail(KVN_STATUS_CONFLICT, "the character holds 65535 items already");
  auto scores = std::make_unique<ItemScores>();
  FillItem(*scores, *item);
  scores->id = NextItemId(*character);
  scores->ownerId = character->agent.core.id;
  // The new id is reported even when the caller passes no id pointer to check it against.
  if (id) *id = scores->id;
  character->items.push_back(std::move(scores));
  RefreshItemPointers(*character);
  return KVN_STATUS_OK;
}

kvn_status kvn_character_remove_item(kvn_character* character, unsigned short id) {
  if (!character) return NullHandle("character");
  // Removal is refused while a turn is played; giving the item away stays allowed.
  if (PlayingTurn()) return RefuseDuringTurn("an item cannot be removed (give it away instead)");
  const int position = ItemPosition(*character, id);
  if (position < 0) return ItemNotFound(id);
  const ItemScores* item = character->items[position].get();
  // In a population, ForgetItem deals with references to the item. A character alone has its plan
  // ended only when that plan refers to the item.
  if (character->population) {
    ForgetItem(*character->population, item);
  } else if (StrategyRefersToItem(&character->agent, item)) {
    character->agent.End();
    character->agent.currentAction = nullptr;
  }
  character->items.erase(character->items.begin() + position);
  RefreshItemPointers(*character);
  // Rehanding runs only after the list and its pointer view no longer hold the item.
  if (character->population) RehandIfHanded(*character->population);
  return KVN_STATUS_OK;
}

kvn_status kvn_character_give_item(kvn_character* from, unsigned short id, kvn_character* to,
                                   unsigned short* new_id) {
  if (!from) return NullHandle("from");
  if (!to) return NullHandle("to");
  const int position = ItemPosition(*from, id);
  if (position < 0) return ItemNotFound(id);
  // Giving an item to its own holder changes nothing and keeps its id.
  if (from == to) {
    if (new_id) *new_id = id;
    return KVN_STATUS_OK;
  }
  // The ItemScores object itself moves, so it keeps its address. It is renumbered in the
  // recipient's id space and its owner is updated. For example, a recipient holding ids 1 and 2
  // receives it as 3.
  std::unique_ptr<ItemScores> item = std::move(from->items[position]);
  from->items.erase(from->items.begin() + position);
  item->id = NextItemId(*to);
  item->ownerId = to->agent.core.id;
  if (new_id) *new_id = item->id;
  to->items.push_back(std::move(item));
  // Both characters' pointer views are rebuilt, because one list lost an item and the other gained
  // one.
  RefreshItemPointers(*from);
  RefreshItemPointers(*to);
  return KVN_STATUS_OK;
}

kvn_status kvn_character_item_count(const kvn_character* character, unsigned* count) {
  if (!character) return NullHandle("character");
  if (!count) return NullHandle("count");
  *count = static_cast<unsigned>(character->items.size());
  return KVN_STATUS_OK;
}

kvn_status kvn_character_item_at(const kvn_character* character, unsigned index, kvn_item* item,
                                 unsigned short* id) {
  if (!character) return NullHandle("character");
  if (!item) return NullHandle("item");
  // An index past the end fails with the current count in the message. For example, index 3 of
  // three items fails.
  if (index >= character->items.size())
    return Fail(KVN_STATUS_NOT_FOUND,
                "the character holds " + std::to_string(character->items.size()) + " items");
  *item = ItemOf(*character->items[index]);
  if (id) *id = character->items[index]->id;
  return KVN_STATUS_OK;
}

kvn_status kvn_character_set_attitude(kvn_character* character, unsigned short toward, int value) {
  if (!character) return NullHandle("character");
  kvn_status status = KVN_STATUS_OK;
  if (!InRange(value, kLowestScore, kHighestScore, "value", status)) return status;
  character->agent.SetAttitudeTo(toward, Score(value), KVN_ATTITUDE_BOTH);
  return KVN_STATUS_OK;
}

kvn_status kvn_character_attitude(const kvn_character* character, unsigned short toward,
                                  int* value) {
  if (!character) return NullHandle("character");
  if (!value) return NullHandle("value");
  // The cast is needed because AttitudeTo is not const. KVN_NO_VALUE means no attitude is recorded
  // toward that id, which is reported as not found.
  const signed char attitude = const_cast<Agent&>(character->agent).AttitudeTo(toward);
  if (attitude == KVN_NO_VALUE)
    return Fail(KVN_STATUS_NOT_FOUND, "no attitude toward " + std::to_string(toward));
  *value = attitude;
  return KVN_STATUS_OK;
}

// The plan is zeroed first, so a character whose goal id is 0 gets OK with every field 0.
kvn_status kvn_character_plan(const kvn_character* character, kvn_plan* plan) {
  if (!character) return NullHandle("character");
  if (!plan) return NullHandle("plan");
  Agent& agent = const_cast<Agent&>(character->agent);
  *plan = kvn_plan{};
  if (agent.goal.id == 0) return KVN_STATUS_OK;
  plan->goal = agent.goal.id;
  plan->strategy = agent.id;
  plan->importance = agent.importance;
  plan->objective = IdOf(agent.objective);
  if (agent.objItem) {
    plan->item = agent.objItem->id;
    plan->item_owner = agent.objItem->ownerId;
  }
  // The step count comes from walking the whole action list.
  for (const _ActionNode* node = agent.actionList; node; node = node->next) ++plan->steps;
  // step, next_action and next_target are filled only while a next action exists. Otherwise they
  // stay 0.
  if (_ActionNode* next = agent.GetNextAction()) {
    plan->step = static_cast<unsigned short>(agent.GetNextActionOrder());
    plan->next_action = next->action.GetID();
    plan->next_target = IdOf(next->action.GetObjective());
  }
  return KVN_STATUS_OK;
}

// The pointer refers to the character's own string and stays valid only until that string next
// changes.
kvn_status kvn_character_last_thought(const kvn_character* character, const char** text) {
  if (!character) return NullHandle("character");
  if (!text) return NullHandle("text");
  *text = character->thought.c_str();
  return KVN_STATUS_OK;
}

kvn_status kvn_character_last_saying(const kvn_character* character, const char** text) {
  if (!character) return NullHandle("character");
  if (!text) return NullHandle("text");
  *text = character->saying.c_str();
  return KVN_STATUS_OK;
}

// Reports the stored last result as it stands.
kvn_status kvn_character_last_result(const kvn_character* character, int* result) {
  if (!character) return NullHandle("character");
  if (!result) return NullHandle("result");
  *result = character->lastResult;
  return KVN_STATUS_OK;
}
