// Loading definitions through the C interface, action functions registered
// by label, the decision observer and the random clock.
#include <map>
#include <memory>
#include <string>

#include "c_interface/c_handles.h"
#include "c_interface/c_status.h"
#include "c_interface/c_turn.h"

namespace kvn::c {
namespace {

// One host function with the user pointer it was registered with; CallHostFunction receives this
// entry as its own user pointer and calls fn with user.
struct LabelledFunction {
  kvn_action_fn fn;
  void* user;
};

// By label; the engine holds a pointer to each entry while it is registered.
std::map<std::string, std::unique_ptr<LabelledFunction>>& Labelled() {
  // Entries are held by unique_ptr so their addresses stay put while the map grows or other labels
  // are erased; registering a label again overwrites the same entry in place.
  static std::map<std::string, std::unique_ptr<LabelledFunction>> labelled;
  return labelled;
}

// Linear search by address for the member whose agent core is the given one; null for a null core
// or a core outside this population.
kvn_character* CharacterOf(kvn_population& population, const _Core* core) {
  if (!core) return nullptr;
  for (kvn_character* member : population.members)
    if (&member->agent.core == core) return member;
  return nullptr;
}

// Compares item addresses, not identifiers; null when no member owns this exact object.
kvn_character* OwnerOf(kvn_population& population, const ItemScores* item) {
  if (!item) return nullptr;
  for (kvn_character* member : population.members)
    for (const auto& owned : member->items)
      if (owned.get() == item) return member;
  return nullptr;
}

// Between the engine, which hands over the turn's block, and the host's
// function, which is given the step.
int CallHostFunction(void* param, void* user) {
  auto* block = static_cast<TurnBlock*>(param);
  const auto* function = static_cast<const LabelledFunction*>(user);
  // With no actor or no next action, no step is made and 0 is reported, the same result
  // NothingDone gives.
  if (!block || !block->actor) return 0;
  _ActionNode* next = block->actor->agent.GetNextAction();
  if (!next) return 0;
  Action& action = next->action;
  const _ActionDefNode* definition = GetActionNode(action.GetID());
  kvn_step step{};
  step.actor = block->actor;
  // The objective and the item owner are looked up only in the turn's population, so they stay
  // null for beings outside it.
  step.objective = CharacterOf(*block->population, action.GetObjective());
  step.action_id = action.GetID();
  // An action id with no definition node gets an empty name, never a null pointer.
  step.action_name = definition ? definition->name : "";
  if (ItemScores* item = action.GetObjItem()) {
    step.item_owner = OwnerOf(*block->population, item);
    // item_id is filled only when an owner was found, so the host never gets an item id without
    // knowing whose it is.
    if (step.item_owner) step.item_id = item->id;
  }
  step.turn_data = block->turnData;
  // The host's return value becomes the engine's result for the step.
  return function->fn(&step, function->user);
}

// An action bound to no function does nothing, and so fails.
int NothingDone(void*) { return 0; }

struct Observer {
  kvn_observer_fn fn = nullptr;
  void* user = nullptr;
};

Observer& TheObserver() {
  static Observer observer;
  return observer;
}

// The engine is given this function only while a host observer is set; the engine's user pointer
// is ignored, and the host's pointer comes from TheObserver.
void PassDecision(const KvnDecisionEvent* event, void*) {
  const Observer& observer = TheObserver();
  if (!observer.fn) return;
  // Copied field by field in kvn_decision's declared order; kind passes unchanged, which the
  // static_asserts below make sound.
  const kvn_decision decision{
      event->kind,     event->purpose, event->agent, event->other,  event->goal,   event->strategy,
      event->action,   event->item,    event->step,  event->result, event->reason, event->value,
      event->previous, event->low,     event->high,  event->text,   event->label};
  observer.fn(&decision, observer.user);
}

// Only problems tied to an action, with a nonzero actionId, count here; the others stay readable
// through kvn_binding_problem_at without failing the load.
bool HasUnboundActions() {
  for (unsigned short i = 0; i < GetBindingProblemCount(); ++i)
    if (GetBindingProblem(i)->actionId != 0) return true;
  return false;
}

} // namespace

// Whether action node 0 is found serves as the sign that the tables are loaded.
bool DefinitionsLoaded() { return GetActionNode(0) != nullptr; }

kvn_status NotLoaded() {
  return Fail(KVN_STATUS_NOT_LOADED, "no definitions are loaded (kvn_load_definitions)");
}

} // namespace kvn::c

using namespace kvn::c;

// The kinds a C host reads are the engine's own numbers.
constexpr bool SameKind(kvn_decision_kind c, KvnDecisionKind engine) {
  return static_cast<int>(c) == static_cast<int>(engine);
}
// Compilation stops here if any kind's number differs between the two enumerations.
static_assert(SameKind(KVN_EVENT_SCAN_BEGIN, KVN_DECISION_SCAN_BEGIN) &&
                  SameKind(KVN_EVENT_SCAN_END, KVN_DECISION_SCAN_END) &&
                  SameKind(KVN_EVENT_PASS_SKIPPED, KVN_DECISION_PASS_SKIPPED) &&
                  SameKind(KVN_EVENT_CRITERIA_TESTED, KVN_DECISION_CRITERIA_TESTED) &&
                  SameKind(KVN_EVENT_ITEM_JUDGED, KVN_DECISION_ITEM_JUDGED) &&
                  SameKind(KVN_EVENT_STRATEGY_CONSIDERED, KVN_DECISION_STRATEGY_CONSIDERED) &&
                  SameKind(KVN_EVENT_PLAN_ADOPTED, KVN_DECISION_PLAN_ADOPTED) &&
                  SameKind(KVN_EVENT_PLAN_ENDED, KVN_DECISION_PLAN_ENDED) &&
                  SameKind(KVN_EVENT_FAILURE_JUMP, KVN_DECISION_FAILURE_JUMP) &&
                  SameKind(KVN_EVENT_STEP_EXECUTED, KVN_DECISION_STEP_EXECUTED) &&
                  SameKind(KVN_EVENT_STEP_REFUSED, KVN_DECISION_STEP_REFUSED) &&
                  SameKind(KVN_EVENT_RESPONSE, KVN_DECISION_RESPONSE) &&
                  SameKind(KVN_EVENT_THOUGHT, KVN_DECISION_THOUGHT) &&
                  SameKind(KVN_EVENT_VERBAL_OUTPUT, KVN_DECISION_VERBAL_OUTPUT) &&
                  SameKind(KVN_EVENT_GROUP_FOUNDED, KVN_DECISION_GROUP_FOUNDED) &&
                  SameKind(KVN_EVENT_GROUP_COMPLETE, KVN_DECISION_GROUP_COMPLETE) &&
                  SameKind(KVN_EVENT_MEMBER_ASKED, KVN_DECISION_MEMBER_ASKED) &&
                  SameKind(KVN_EVENT_BINDING_PROBLEM, KVN_DECISION_BINDING_PROBLEM) &&
                  SameKind(KVN_EVENT_WITNESS_JUDGED, KVN_DECISION_WITNESS_JUDGED),
              "the C interface's kinds are the engine's");

kvn_status kvn_load_definitions(const char* folder) {
  if (PlayingTurn()) return RefuseDuringTurn("definitions cannot be loaded");
  // Freeing first ends every plan made from the old tables before they are replaced.
  kvn_free_definitions();
  if (!SetDefinitionsDirectory(folder))
    return Fail(KVN_STATUS_INVALID_ARGUMENT, "the folder's paths are too long");
  // NothingDone is the function given to actions that no registered label binds.
  if (!InitActionLib(NothingDone))
    return Fail(
        KVN_STATUS_LOAD_FAILED,
        std::string("the definition tables could not be loaded from ") + GetDefinitionsDirectory());
  // The tables stay loaded in this case; the status only reports that some actions fall back to
  // NothingDone.
  if (HasUnboundActions())
    return Fail(KVN_STATUS_UNBOUND_ACTIONS,
                "some actions are bound to no function (kvn_binding_problem_at)");
  return KVN_STATUS_OK;
}

void kvn_free_definitions(void) {
  // Silently does nothing while a turn is played.
  if (PlayingTurn()) return;
  // Plans are made of the definitions: none may outlive them.
  for (kvn_character* character : Characters()) {
    character->agent.End();
    character->agent.currentAction = nullptr;
  }
  // Releases the population handed to the engine, whichever it is.
  ForgetHanded(nullptr);
  FreeLibLists();
}

unsigned kvn_binding_problem_count(void) { return GetBindingProblemCount(); }

kvn_status kvn_binding_problem_at(unsigned index, kvn_binding_problem* problem) {
  if (!problem) return NullHandle("problem");
  const KvnBindingProblem* found =
      index <= 0xFFFF ? GetBindingProblem(static_cast<unsigned short>(index)) : nullptr;
  if (!found)
    return Fail(KVN_STATUS_NOT_FOUND,
                "the last load found " + std::to_string(GetBindingProblemCount()) + " problems");
  *problem = kvn_binding_problem{found->kind,   found->actionId, found->moduleId,
                                 found->module, found->label,    found->reason};
  return KVN_STATUS_OK;
}

kvn_status kvn_register_action(const char* label, kvn_action_fn fn, void* user) {
  if (!label || !*label) return Fail(KVN_STATUS_INVALID_ARGUMENT, "the label is null or empty");
  if (!fn) return Fail(KVN_STATUS_INVALID_ARGUMENT, "the function is null");
  auto& labelled = Labelled();
  // operator[] makes an empty slot for a new label, filled just below.
  auto& entry = labelled[label];
  if (!entry) entry = std::make_unique<LabelledFunction>();
  *entry = LabelledFunction{fn, user};
  // The engine keeps the entry's address, which stays valid until the label is unregistered.
  if (!RegisterActionFunction(label, CallHostFunction, entry.get())) {
    labelled.erase(label);
    return Fail(KVN_STATUS_CONFLICT, "1024 labels are registered already");
  }
  return KVN_STATUS_OK;
}

kvn_status kvn_unregister_action(const char* label) {
  if (!label || !UnregisterActionFunction(label))
    return Fail(KVN_STATUS_NOT_FOUND, std::string("no function is registered under the label ") +
                                          (label ? label : "(null)"));
  // The entry is erased only after the engine has let go of its pointer to it.
  Labelled().erase(label);
  return KVN_STATUS_OK;
}

kvn_status kvn_set_observer(kvn_observer_fn observer, void* user) {
  TheObserver() = Observer{observer, user};
  // Clearing the observer also gives the engine no function, so PassDecision is not called with an
  // empty observer.
  SetDecisionObserver(observer ? PassDecision : nullptr, nullptr);
  return KVN_STATUS_OK;
}

void kvn_set_random_clock(long long seconds) { SetRandomClock(seconds); }

void kvn_reset_random_clock(void) { ResetRandomClock(); }

kvn_status kvn_reset_game(void) {
  // Counts every character made and not yet freed, not only those in populations.
  if (!Characters().empty())
    return Fail(KVN_STATUS_CONFLICT,
                std::to_string(Characters().size()) + " characters still exist: free them first");
  ForgetHanded(nullptr);
  FreeDynamicTACAssumptionPopulation();
  ClearHistory();
  // Identifiers for new agents are numbered from the start again.
  Agent::AutoNumber = 0;
  return KVN_STATUS_OK;
}
