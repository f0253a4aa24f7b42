// Strategy: the plan's state, its action list and the cursor over it.
#include <new>

#include "kvn.h"
#include "platform/global_heap.h"

namespace {

// Reference byte: without the high bit, the whole byte is a 1-based step place (3 means the third
// step). With it, bits 1-6 hold the place and bit 0 picks the second reported action. Example:
// 0x85 has (0x05 & 0x7E) / 2 = 2 and bit 0 set, so it means the second reported action of step 2.
constexpr unsigned char kReferenceToReported = 0x80;
constexpr unsigned char kReferencePositionBits = 0x7E;
constexpr unsigned char kReferenceSecondReported = 0x01;

// Releasing a node through the global heap destroys its action, and with it
// the reported actions the action owns.
void DestroyNode(void* block) { static_cast<_ActionNode*>(block)->~_ActionNode(); }

// The block comes zeroed from the global heap with DestroyNode registered, and the node is
// constructed in place. Returns null when the heap has no block.
_ActionNode* NewNode() {
  void* block = kvn::platform::GlobalAllocZeroed(sizeof(_ActionNode), DestroyNode);
  return block ? new (block) _ActionNode() : nullptr;
}

// 1-based. Zero, negative and past-the-end places give null.
_ActionNode* NodeAt(_ActionNode* list, int position) {
  if (position <= 0) return nullptr;
  for (int at = 1; list; list = list->next, ++at)
    if (at == position) return list;
  return nullptr;
}

// Inverse of NodeAt: 0 for null or for a node not in the list.
int PositionOf(_ActionNode* list, const _ActionNode* node) {
  if (!node) return 0;
  for (int at = 1; list; list = list->next, ++at)
    if (list == node) return at;
  return 0;
}

// Null targets never match.
bool TargetsBeing(Action& action, unsigned short id) {
  return (action.objective && action.objective->id == id) ||
         (action.initiator && action.initiator->id == id);
}

} // namespace

// Init then runs with an empty goal, and SetGoal sets importance to that goal's 0, replacing the
// KVN_NO_VALUE set here.
Strategy::Strategy()
    : objective(nullptr),
      objItem(nullptr),
      id(0),
      goal{0, 0, 0},
      actionList(nullptr),
      nextAction(nullptr),
      lastAction(nullptr),
      totalDifficulty(KVN_NO_VALUE),
      avgWickedness(KVN_NO_VALUE),
      avgAnarchy(KVN_NO_VALUE),
      spare(0),
      importance(static_cast<unsigned char>(KVN_NO_VALUE)) {
  Init(Goal{0, 0, 0});
}

Strategy::Strategy(Goal goal, unsigned short id) : Strategy() { Init(goal, id); }

Strategy::~Strategy() = default;

// Only clears the list pointer; a list still attached must be freed first with FreeActionList or
// End. This overload leaves id, lastAction and spare untouched.
void Strategy::Init(Goal goal) {
  objective = nullptr;
  objItem = nullptr;
  actionList = nullptr;
  nextAction = nullptr;
  totalDifficulty = KVN_NO_VALUE;
  avgWickedness = KVN_NO_VALUE;
  avgAnarchy = KVN_NO_VALUE;
  importance = static_cast<unsigned char>(KVN_NO_VALUE);
  SetGoal(goal);
}

void Strategy::Init(Goal goal, unsigned short id) {
  this->id = id;
  lastAction = nullptr;
  Init(goal);
}

// Importance restarts from the goal's value; CalcScores later adds its increment to the goal's
// importance.
void Strategy::SetGoal(Goal goal) {
  this->goal = goal;
  importance = goal.importance;
}

Goal Strategy::GetGoal() { return goal; }
void Strategy::SetObjective(_Core* objective) { this->objective = objective; }
_Core* Strategy::GetObjective() { return objective; }
void Strategy::SetObjItem(ItemScores* item) { objItem = item; }
ItemScores* Strategy::GetObjItem() { return objItem; }
unsigned char Strategy::GetImportance() { return importance; }
unsigned short Strategy::GetID() { return id; }
_ActionNode* Strategy::GetActionList() { return actionList; }
void Strategy::SetNextActionAddress(_ActionNode* node) { nextAction = node; }
void Strategy::SetLastActionAddress(_ActionNode* node) { lastAction = node; }

// An empty or ended plan has no cursor, whatever the fields still hold.
_ActionNode* Strategy::GetNextAction() { return goal.id == 0 ? nullptr : nextAction; }
_ActionNode* Strategy::GetLastAction() { return goal.id == 0 ? nullptr : lastAction; }
// Unlike GetNextAction, ignores whether the goal has ended.
int Strategy::GetNextActionOrder() { return PositionOf(actionList, nextAction); }
int Strategy::GetLastActionOrder() { return PositionOf(actionList, lastAction); }

// Returns 1 on success and 0 when no node could be made. Only the first append sets the cursor.
// Each append walks to the tail, so building n steps takes quadratic time.
int Strategy::AppendAction(Action* action) {
  _ActionNode* node = NewNode();
  if (!node) return 0;
  node->action.Init(action);
  if (!actionList) {
    actionList = node;
    nextAction = node;
    return 1;
  }
  _ActionNode* tail = actionList;
  while (tail->next) tail = tail->next;
  tail->next = node;
  return 1;
}

// Pops the head and moves the cursor to the new head wherever it was. An empty list yields a
// default Action.
Action Strategy::DelAction() {
  if (!actionList) return Action();
  _ActionNode* removed = actionList;
  actionList = removed->next;
  nextAction = actionList;
  // The last action must not outlive its node: stepping back to it would
  // reach released memory.
  if (lastAction == removed) lastAction = nullptr;
  // Copied out before the release below.
  Action action(removed->action);
  kvn::platform::GlobalRelease(removed);
  return action;
}

// Clears lastAction only if it pointed into the released list; nextAction is cleared in any case.
void Strategy::FreeActionList() {
  while (actionList) {
    _ActionNode* node = actionList;
    actionList = node->next;
    if (lastAction == node) lastAction = nullptr;
    kvn::platform::GlobalRelease(node);
  }
  nextAction = nullptr;
}

void Strategy::OverrideActionList(_ActionNode* list) { actionList = list; }

// Returns the step's node, not the reported action itself, and only when that reported action
// exists. Example: 0x85 gives step 2's node if its reported2 is set, otherwise null.
_ActionNode* Strategy::FindAction(unsigned char reference) {
  if (!(reference & kReferenceToReported)) return NodeAt(actionList, reference);
  _ActionNode* node = NodeAt(actionList, (reference & kReferencePositionBits) / 2);
  if (!node) return nullptr;
  Action* reported =
      (reference & kReferenceSecondReported) ? node->action.reported2 : node->action.reported1;
  return reported ? node : nullptr;
}

// Sums are kept in short and divided with truncation. Example: wickedness 5 and -2 give sum 3 and
// average 1. An empty list gives total 0 and no averages. Importance wraps in unsigned char: 250 +
// 10 gives 4.
void Strategy::CalcScores(signed char importanceIncrement) {
  totalDifficulty = 0;
  avgWickedness = KVN_NO_VALUE;
  avgAnarchy = KVN_NO_VALUE;
  short wickednessSum = 0;
  short anarchySum = 0;
  int count = 0;
  for (_ActionNode* node = actionList; node; node = node->next, ++count) {
    totalDifficulty = static_cast<short>(totalDifficulty + node->action.actualDifficulty);
    wickednessSum = static_cast<short>(wickednessSum + node->action.actualWickedness);
    anarchySum = static_cast<short>(anarchySum + node->action.actualAnarchy);
  }
  if (count > 0) {
    avgWickedness = static_cast<signed char>(wickednessSum / count);
    avgAnarchy = static_cast<signed char>(anarchySum / count);
  }
  importance = static_cast<unsigned char>(goal.importance + importanceIncrement);
}

// Moves to the failure target only when asked and when the step has one; a jump that FindAction
// cannot resolve leaves the cursor null.
void Strategy::SkipNextAction(int useFailureJump) {
  if (!nextAction) return;
  lastAction = nextAction;
  unsigned char jump = nextAction->action.failureGoto;
  nextAction = (useFailureJump && jump != 0) ? FindAction(jump) : nextAction->next;
}

// Without a last action the cursor stays where it is.
void Strategy::ReturnToLastAction() {
  if (lastAction) nextAction = lastAction;
}

void Strategy::UpdateNextActionTargets(_Core* initiator, _Core* objective, ItemScores* item) {
  if (nextAction) nextAction->action.InitTargets(initiator, objective, item);
}

// Setting goal.id to 0 makes both cursor getters return null and makes ExecuteNextAction refuse to
// run. The plan id is kept.
void Strategy::End() {
  FreeActionList();
  nextAction = nullptr;
  lastAction = nullptr;
  objective = nullptr;
  objItem = nullptr;
  goal.id = 0;
  goal.importance = 0;
  totalDifficulty = 0;
  avgWickedness = 0;
  avgAnarchy = 0;
  spare = 0;
  importance = 0;
}

// Checks the plan objective and each step's initiator and objective; reported actions and items
// are not searched.
int Strategy::IsListed(unsigned short id) {
  if (objective && objective->id == id) return 1;
  for (_ActionNode* node = actionList; node; node = node->next)
    if (TargetsBeing(node->action, id)) return 1;
  return 0;
}

// Definitions give a step a second reported action only after a first one, so
// a second is reset only together with a first.
void Strategy::ResetAllActionTargets() {
  for (_ActionNode* node = actionList; node; node = node->next) {
    node->action.ResetTargets();
    if (!node->action.reported1) continue;
    node->action.reported1->ResetTargets();
    if (node->action.reported2) node->action.reported2->ResetTargets();
  }
}
