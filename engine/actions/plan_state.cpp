/*
 * Writes a plan and all its steps to a StateWriter and reads them back from a StateReader, turning
 * beings and items into places through PopulationPlaces and back again. A plan record holds its
 * strategy fields, its two cursors as 1-based step places (0 for none), its step count, and then
 * each step. A step record is its fixed fields, then a flags byte, then the records of the
 * reported actions that byte announces, written recursively. ReadPlanState checks the counts
 * before building, appends each step through AppendAction and then assigns the saved step over it.
 * Cursors are resolved only after the whole list exists.
 */
#include "actions/plan_state.h"

#include <new>
#include <utility>

namespace kvn {
namespace {

// Reported actions may report actions of their own (a deal that offers a
// deal); no plan nests them deeper than this.
constexpr int kDeepestReported = 8;

// Bits of the flags byte that follows an action's fixed part. Any other bit set makes ReadAction
// fail the reader.
constexpr std::uint8_t kHasReported1 = 1;
constexpr std::uint8_t kHasReported2 = 2;

// The fixed part of an action, as the reader checks that it can follow.
constexpr std::size_t kActionFixedSize = 2 + 4 + 2 + 2 + 4 + 8 + 4 + 4 + 4 + 1;

// A being goes out as its 16-bit place. ReadBeing turns the same place back into a core, so write
// and read order must match.
void WriteBeing(StateWriter& out, const _Core* core, PopulationPlaces& places) {
  out.U16(places.PlaceOf(core));
}

// An item is two 16-bit halves: the place of its being, then its position there. ReadItem reads
// them in this order.
void WriteItem(StateWriter& out, const ItemScores* item, PopulationPlaces& places) {
  const ItemPlace place = places.PlaceOf(item);
  out.U16(place.being);
  out.U16(place.position);
}

_Core* ReadBeing(StateReader& in, const PopulationPlaces& places) {
  return places.CoreAt(in.U16());
}

ItemScores* ReadItem(StateReader& in, const PopulationPlaces& places) {
  ItemPlace place;
  place.being = in.U16();
  place.position = in.U16();
  return places.ItemAt(place);
}

// The field order here is the record format, and ReadAction reads the same fields in the same
// order. If U16, S32, S8 and U8 take 2, 4, 1 and 1 bytes, the fixed part is 35 bytes, which is the
// sum kActionFixedSize spells out.
void WriteAction(StateWriter& out, const Action& action, PopulationPlaces& places, int depth) {
  out.U16(action.id);
  out.S32(action.forced);
  WriteBeing(out, action.initiator, places);
  WriteBeing(out, action.objective, places);
  WriteItem(out, action.objItem, places);
  // The twelve scores go out as single signed bytes, in this order.
  for (signed char score :
       {action.basicDifficulty, action.actualDifficulty, action.basicWickedness,
        action.actualWickedness, action.basicAnarchy, action.actualAnarchy,
        action.basicAttitudeChange, action.actualAttitudeChange, action.minIntelligence,
        action.requiredCourage, action.minAttitude, action.maxAttitude})
    out.S8(score);
  out.U8(action.targetAssignmentCriteria);
  out.U8(action.refTAC);
  out.U8(action.failureGoto);
  out.U8(static_cast<std::uint8_t>(action.type));
  out.S32(action.ready);
  // Deeper reported actions than any plan holds are left out.
  const bool deeper = depth < kDeepestReported;
  // A step is written at depth 0, so its reported actions are at depth 1. An action at depth 8
  // writes flags 0 and drops its reported actions, which keeps ReadAction's depth limit from
  // rejecting the record.
  const Action* reported1 = deeper ? action.reported1 : nullptr;
  const Action* reported2 = deeper ? action.reported2 : nullptr;
  // The flags say which reported records follow, first before second, so the reader needs no
  // terminator.
  out.U8(
      static_cast<std::uint8_t>((reported1 ? kHasReported1 : 0) | (reported2 ? kHasReported2 : 0)));
  if (reported1) WriteAction(out, *reported1, places, depth + 1);
  if (reported2) WriteAction(out, *reported2, places, depth + 1);
}

// The function an action of this identifier is made with.
ActionFn DefinedFunction(unsigned short id) {
  // Falls back to definition 0 when the id has none, and gives null when neither exists. Functions
  // are never saved, so a restored step calls whatever its definition holds now.
  constexpr unsigned short kInitiatorDefinition = 0;
  const _ActionDefNode* definition = GetActionNode(id);
  if (!definition) definition = GetActionNode(kInitiatorDefinition);
  return definition ? definition->actionFn : nullptr;
}

// False when the form is not an action's, or memory ran out (the reader has
// not failed then).
bool ReadAction(StateReader& in, Action& action, const PopulationPlaces& places, int depth) {
  // Returns false before any field is read when not even one fixed part remains.
  if (!in.Holds(1, kActionFixedSize)) return false;
  action.id = in.U16();
  action.forced = in.S32();
  action.initiator = ReadBeing(in, places);
  action.objective = ReadBeing(in, places);
  action.objItem = ReadItem(in, places);
  for (signed char* score :
       {&action.basicDifficulty, &action.actualDifficulty, &action.basicWickedness,
        &action.actualWickedness, &action.basicAnarchy, &action.actualAnarchy,
        &action.basicAttitudeChange, &action.actualAttitudeChange, &action.minIntelligence,
        &action.requiredCourage, &action.minAttitude, &action.maxAttitude})
    *score = in.S8();
  action.targetAssignmentCriteria = in.U8();
  action.refTAC = in.U8();
  action.failureGoto = in.U8();
  action.type = static_cast<ActionType>(in.U8());
  action.ready = in.S32();
  action.actionFn = DefinedFunction(action.id);
  const std::uint8_t reported = in.U8();
  // Example: flags 4 fail the reader; flags 3 at depth 8 fail as well, since WriteAction never
  // writes that.
  if (reported & ~(kHasReported1 | kHasReported2) || (reported && depth >= kDeepestReported))
    in.Fail();
  // Catches a failure from this check or from any earlier read before anything is allocated.
  if (!in.Ok()) return false;
  // First slot before second, matching the write order.
  const std::pair<std::uint8_t, Action**> slots[] = {{kHasReported1, &action.reported1},
                                                     {kHasReported2, &action.reported2}};
  for (const auto& [flag, slot] : slots) {
    if (!(reported & flag)) continue;
    *slot = new (std::nothrow) Action();
    // A null allocation leaves the reader unfailed, which is how callers tell low memory from a
    // bad form. A slot already allocated stays on the action even when its own read fails.
    if (!*slot || !ReadAction(in, **slot, places, depth + 1)) return false;
  }
  return true;
}

unsigned short CountSteps(const Strategy& plan) {
  unsigned short count = 0;
  for (const _ActionNode* node = plan.actionList; node; node = node->next) ++count;
  return count;
}

// 1-based place of a node; 0 for null or for a node not in the list. Example: the second node
// gives 2.
unsigned short NodePosition(const Strategy& plan, const _ActionNode* wanted) {
  if (!wanted) return 0;
  unsigned short position = 1;
  for (const _ActionNode* node = plan.actionList; node; node = node->next, ++position)
    if (node == wanted) return position;
  return 0;
}

} // namespace

// End releases the step list before the object itself is deleted.
void PlanDeleter::operator()(Strategy* plan) const {
  if (!plan) return;
  plan->End();
  delete plan;
}

void WritePlanState(StateWriter& out, Strategy& plan, PopulationPlaces& places) {
  out.U16(plan.id);
  out.U16(plan.goal.id);
  out.U8(plan.goal.importance);
  out.U8(plan.goal.spare);
  WriteBeing(out, plan.objective, places);
  WriteItem(out, plan.objItem, places);
  out.S16(plan.totalDifficulty);
  out.S8(plan.avgWickedness);
  out.S8(plan.avgAnarchy);
  out.U8(plan.spare);
  out.U8(plan.importance);
  // Cursors are saved as places because node addresses do not survive a reload.
  out.U16(NodePosition(plan, plan.nextAction));
  out.U16(NodePosition(plan, plan.lastAction));
  // Tells the reader how many step records follow.
  out.U16(CountSteps(plan));
  for (const _ActionNode* node = plan.actionList; node; node = node->next)
    WriteAction(out, node->action, places, 0);
}

// Every early null return drops the holder, so PlanDeleter frees whatever was built so far.
PlanHolder ReadPlanState(StateReader& in, const PopulationPlaces& places) {
  PlanHolder plan(new (std::nothrow) Strategy());
  if (!plan) return nullptr;
  plan->id = in.U16();
  plan->goal.id = in.U16();
  plan->goal.importance = in.U8();
  plan->goal.spare = in.U8();
  plan->objective = ReadBeing(in, places);
  plan->objItem = ReadItem(in, places);
  plan->totalDifficulty = in.S16();
  plan->avgWickedness = in.S8();
  plan->avgAnarchy = in.S8();
  plan->spare = in.U8();
  plan->importance = in.U8();
  const unsigned short next = in.U16();
  const unsigned short last = in.U16();
  const unsigned short steps = in.U16();
  // A cursor above the step count names no step, while 0 is allowed and means none. Example: with
  // 3 steps, next = 4 fails the reader.
  if (!in.Holds(steps, kActionFixedSize) || next > steps || last > steps) {
    in.Fail();
    return nullptr;
  }
  _ActionNode* tail = nullptr;
  for (unsigned short i = 0; i < steps; ++i) {
    // The local step is handed to AppendAction by address, then assigned over the new node's
    // action.
    Action step;
    if (!ReadAction(in, step, places, 0)) return nullptr;
    if (!plan->AppendAction(&step)) return nullptr;
    // Reaches the node just appended without rewalking the list: the first append sets actionList,
    // and later ones hang off tail->next.
    tail = tail ? tail->next : plan->actionList;
    // Appending recomputes the step's scores; the step is what was saved.
    tail->action = step;
  }
  // StepAt maps 0 to null.
  plan->nextAction = StepAt(*plan, next);
  plan->lastAction = StepAt(*plan, last);
  return plan;
}

// Unlike NodePosition, this matches by action address and returns kNoPlace for an action outside
// the list, so "none" and "not a step" stay distinct.
unsigned short StepPosition(const Strategy& plan, const Action* step) {
  if (!step) return 0;
  unsigned short position = 1;
  for (const _ActionNode* node = plan.actionList; node; node = node->next, ++position)
    if (&node->action == step) return position;
  return kNoPlace;
}

// Follows position-1 links. A place past the end yields null.
_ActionNode* StepAt(const Strategy& plan, unsigned short position) {
  if (position == 0) return nullptr;
  _ActionNode* node = plan.actionList;
  for (unsigned short i = 1; node && i < position; ++i) node = node->next;
  return node;
}

} // namespace kvn
