// Populations of the C interface and the turn they play: a scan pass and an
// act pass through the engine's own calls, as a host of kvn.h writes them.
#include <algorithm>
#include <new>

#include "c_interface/c_handles.h"
#include "c_interface/c_status.h"
#include "c_interface/c_turn.h"

namespace kvn::c {
namespace {

// The population whose agents and items the engine was last given to search, or null; compared by
// address.
kvn_population*& Handed() {
  static kvn_population* handed = nullptr;
  return handed;
}

// True only inside kvn_population_run_turn, so a host function called during the act pass finds
// the calls that check PlayingTurn refusing.
bool& Playing() {
  static bool playing = false;
  return playing;
}

void EndPlan(Agent& agent) {
  // The current action is cleared along with the plan, so the agent keeps no step of the ended
  // plan.
  agent.End();
  agent.currentAction = nullptr;
}

// Both the live and the original core are checked, so neither keeps a pointer to a being that is
// going.
void ForgetInitiator(Agent& agent, const _Core* gone) {
  if (agent.core.lastInitiator == gone) agent.core.lastInitiator = nullptr;
  if (agent.originalCore.lastInitiator == gone) agent.originalCore.lastInitiator = nullptr;
}

// Whether the agent's plan refers to the character or one of its items.
bool PlanRefersToCharacter(const Agent& agent, const kvn_character& other) {
  if (StrategyRefersToBeing(&agent, &other.agent.core)) return true;
  for (const auto& item : other.items)
    if (StrategyRefersToItem(&agent, item.get())) return true;
  return false;
}

// Recording the handing lets later changes to this population hand it again through
// RehandIfHanded.
void HandToEngine(kvn_population& population) {
  EngineView view = ViewOf(population.members);
  SetDynamicTACAssumptionPopulation(view.Agents(), view.Count(), view.Items(), view.ItemCounts());
  Handed() = &population;
}

bool Alive(kvn_character* character) { return !character->agent.IsDead(); }

void ScanPass(kvn_population& population) {
  // The engine is given this population before any scan, so its searches see the current members.
  HandToEngine(population);
  for (kvn_character* looker : population.members) {
    if (!Alive(looker)) continue;
    looker->agent.ResetFromOriginal();
    for (kvn_character* seen : population.members) {
      if (seen == looker || !Alive(seen)) continue;
      // Each living looker scans the other living members in population order and stops at the
      // first scan that finds something, so earlier members are looked at first.
      const int found =
          looker->agent.Scan(&seen->agent, seen->itemPointers.data(),
                             static_cast<unsigned short>(seen->itemPointers.size()), 0);
      // Taken after every scan, so the looker keeps the last scan's thought.
      looker->thought = GetLastThought();
      if (found) break;
    }
  }
}

void ActPass(kvn_population& population, void* turnData) {
  for (kvn_character* actor : population.members) {
    if (!Alive(actor)) continue;
    // Rebuilt for every actor: the steps before may have moved items.
    EngineView view = ViewOf(population.members);
    TurnBlock block{&population, actor, turnData};
    const unsigned char code = actor->agent.ExecuteNextAction(&block, view.Agents(), view.Count(),
                                                              view.Items(), view.ItemCounts());
    // The code is kept for the host whatever it is, including a refusal.
    actor->lastResult = code;
    actor->saying = GetVerbalOutput();
    // The saying is replaced after every step; the thought only when a step is refused and the
    // engine gave a nonempty one.
    if (code == KVN_NOT_EXECUTABLE && *GetLastThought()) actor->thought = GetLastThought();
    // The original core follows only steps that ran their function, whether it succeeded or
    // failed.
    if (code == KVN_EXECUTED || code == KVN_FUNCTION_FAILED) actor->agent.UpdateOriginalCore();
  }
}

} // namespace

// Parallel arrays in the members' order; a character with no items contributes a count of 0.
EngineView ViewOf(const std::vector<kvn_character*>& members) {
  EngineView view;
  for (kvn_character* member : members) {
    view.agents.push_back(&member->agent);
    view.items.push_back(member->itemPointers.data());
    view.itemCounts.push_back(static_cast<unsigned short>(member->itemPointers.size()));
  }
  return view;
}

void ForgetBeing(kvn_population& population, const _Core* being) {
  for (kvn_character* member : population.members) {
    if (StrategyRefersToBeing(&member->agent, being)) EndPlan(member->agent);
    ForgetInitiator(member->agent, being);
  }
}

void ForgetItem(kvn_population& population, const ItemScores* item) {
  for (kvn_character* member : population.members)
    if (StrategyRefersToItem(&member->agent, item)) EndPlan(member->agent);
}

void RehandIfHanded(kvn_population& population) {
  if (Handed() == &population) HandToEngine(population);
}

// With null, releases whatever is handed; with a population, only when it is the handed one, so
// freeing a population never handed leaves the engine's one alone.
void ForgetHanded(kvn_population* population) {
  if (population && Handed() != population) return;
  if (Handed()) FreeDynamicTACAssumptionPopulation();
  Handed() = nullptr;
}

bool PlayingTurn() { return Playing(); }

kvn_status RefuseDuringTurn(const char* what) {
  return Fail(KVN_STATUS_CONFLICT, std::string(what) + " while a turn is played");
}

} // namespace kvn::c

using namespace kvn::c;

kvn_status kvn_population_create(kvn_population** population) {
  if (!population) return NullHandle("population");
  *population = new (std::nothrow) kvn_population;
  if (!*population) return Fail(KVN_STATUS_OUT_OF_MEMORY, "no memory for a population");
  return KVN_STATUS_OK;
}

void kvn_population_free(kvn_population* population) {
  if (!population || PlayingTurn()) return;
  // Removing from the back one at a time runs the same forgetting as kvn_population_remove; the
  // characters themselves are not freed.
  while (!population->members.empty())
    kvn_population_remove(population, population->members.back());
  ForgetHanded(population);
  delete population;
}

kvn_status kvn_population_add(kvn_population* population, kvn_character* character) {
  if (!population) return NullHandle("population");
  if (!character) return NullHandle("character");
  if (PlayingTurn()) return RefuseDuringTurn("a character cannot join a population");
  // A character belongs to at most one population at a time.
  if (character->population)
    return Fail(KVN_STATUS_CONFLICT, "the character is in a population already");
  // Identifiers must be unique within a population, since kvn_population_find returns the first
  // match.
  for (const kvn_character* member : population->members)
    if (member->agent.core.id == character->agent.core.id)
      return Fail(KVN_STATUS_CONFLICT,
                  "another member has the identifier " + std::to_string(character->agent.core.id));
  population->members.push_back(character);
  character->population = population;
  RehandIfHanded(*population);
  return KVN_STATUS_OK;
}

kvn_status kvn_population_remove(kvn_population* population, kvn_character* character) {
  if (!population) return NullHandle("population");
  if (!character) return NullHandle("character");
  if (PlayingTurn()) return RefuseDuringTurn("a character cannot leave a population");
  auto at = std::find(population->members.begin(), population->members.end(), character);
  if (at == population->members.end())
    return Fail(KVN_STATUS_NOT_FOUND, "the character is not in this population");
  // Erased first, so ForgetBeing below walks only the remaining members.
  population->members.erase(at);
  character->population = nullptr;
  ForgetBeing(*population, &character->agent.core);
  for (const auto& item : character->items) ForgetItem(*population, item.get());
  // The leaving character in turn forgets the remaining members as initiators and ends any plan
  // about them or their items.
  for (kvn_character* member : population->members) {
    ForgetInitiator(character->agent, &member->agent.core);
    if (PlanRefersToCharacter(character->agent, *member)) EndPlan(character->agent);
  }
  RehandIfHanded(*population);
  return KVN_STATUS_OK;
}

kvn_status kvn_population_count(const kvn_population* population, unsigned* count) {
  if (!population) return NullHandle("population");
  if (!count) return NullHandle("count");
  *count = static_cast<unsigned>(population->members.size());
  return KVN_STATUS_OK;
}

kvn_status kvn_population_at(const kvn_population* population, unsigned index,
                             kvn_character** character) {
  if (!population) return NullHandle("population");
  if (!character) return NullHandle("character");
  if (index >= population->members.size())
    return Fail(
        KVN_STATUS_NOT_FOUND,
        "the population holds " + std::to_string(population->members.size()) + " characters");
  *character = population->members[index];
  return KVN_STATUS_OK;
}

kvn_status kvn_population_find(const kvn_population* population, unsigned short id,
                               kvn_character** character) {
  if (!population) return NullHandle("population");
  if (!character) return NullHandle("character");
  for (kvn_character* member : population->members)
    if (member->agent.core.id == id) {
      *character = member;
      return KVN_STATUS_OK;
    }
  return Fail(KVN_STATUS_NOT_FOUND, "no member has the identifier " + std::to_string(id));
}

kvn_status kvn_population_run_turn(kvn_population* population, void* turn_data) {
  if (!population) return NullHandle("population");
  if (PlayingTurn()) return RefuseDuringTurn("a turn cannot begin");
  if (!DefinitionsLoaded()) return NotLoaded();
  // Set for both passes; the refusals in the other calls depend on it.
  Playing() = true;
  ScanPass(*population);
  ActPass(*population, turn_data);
  Playing() = false;
  return KVN_STATUS_OK;
}
