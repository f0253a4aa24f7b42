// Action: construction, scores, targets and reported actions.
#include "actions/action.h"

#include <cmath>
#include <cstdlib>

#include "foundation/errors.h"

namespace kvn {

// Both bounds are inclusive: ClampScore(130, 100) gives 100, ClampScore(-130, 100) gives -100, and
// anything in between passes unchanged. The limit must itself fit a signed char for the cast to
// keep it.
signed char ClampScore(int value, int limit) {
  if (value > limit) return static_cast<signed char>(limit);
  if (value < -limit) return static_cast<signed char>(-limit);
  return static_cast<signed char>(value);
}

ActionType StoredActionType(int type) {
  // Integers from atVerbal through atVital keep their value; any other integer becomes
  // atUndefined. This includes a type byte read from a saved image.
  return (type >= atVerbal && type <= atVital) ? static_cast<ActionType>(type) : atUndefined;
}

} // namespace kvn

namespace {

// In CalcActualScores the basic score counts 70 percent and the caller's adjustment 30 percent;
// the two shares add up to one.
constexpr double kOwnShare = 0.7;
constexpr double kAdjustShare = 0.3;
// The attitude added to wickedness is held to -50..50 before use.
constexpr int kAttitudeInfluenceLimit = 50;

// An actual score that turned sign and reached the size of the basic score is void.
signed char ZeroWhenSignTurned(signed char actual, signed char basic) {
  // This uses integer division. With basic 20, an actual of -15 divides to 0 and is kept, while
  // -25 divides to -1 and becomes 0. The basic score must not be 0; both callers branch on zero
  // before calling.
  return (actual / basic) < 0 ? 0 : actual;
}

} // namespace

// All pointers start null and ready starts at 0. ResetScores then sets the basic and solid scores
// to KVN_NO_VALUE, so a fresh action stays unready until it is given scores and targets.
Action::Action()
    : reported1(nullptr),
      reported2(nullptr),
      forced(0),
      id(0),
      actionFn(nullptr),
      initiator(nullptr),
      objective(nullptr),
      objItem(nullptr),
      basicDifficulty(0),
      actualDifficulty(0),
      basicWickedness(0),
      actualWickedness(0),
      basicAnarchy(0),
      actualAnarchy(0),
      basicAttitudeChange(0),
      actualAttitudeChange(0),
      minIntelligence(0),
      requiredCourage(0),
      minAttitude(0),
      maxAttitude(0),
      targetAssignmentCriteria(0),
      refTAC(0),
      failureGoto(0),
      type(atUndefined),
      ready(0) {
  ResetScores();
}

// The default constructor runs first, so Init starts from a reset action. A null source leaves it
// reset.
Action::Action(Action* source) : Action() { Init(source); }

Action::Action(ActionType type, signed char difficulty, signed char wickedness, signed char anarchy,
               signed char minIntelligence, signed char requiredCourage, signed char attitudeChange,
               unsigned short id, signed char minAttitude, signed char maxAttitude, ActionFn fn)
    : Action() {
  Init(type, difficulty, wickedness, anarchy, minIntelligence, requiredCourage, attitudeChange, id,
       minAttitude, maxAttitude, fn);
}

// A copy is exact: every field as it stands, with copies of the reported actions.
Action::Action(const Action& other) : Action() { *this = other; }

// The reported actions are deep-copied through the copy constructor, which recurses through their
// own reported actions, before the current ones are released. The initiator, objective and item
// pointers are shared, not copied.
Action& Action::operator=(const Action& other) {
  if (this == &other) return *this;
  Action* first = other.reported1 ? new Action(*other.reported1) : nullptr;
  Action* second = other.reported2 ? new Action(*other.reported2) : nullptr;
  delete reported1;
  delete reported2;
  reported1 = first;
  reported2 = second;
  forced = other.forced;
  id = other.id;
  actionFn = other.actionFn;
  initiator = other.initiator;
  objective = other.objective;
  objItem = other.objItem;
  basicDifficulty = other.basicDifficulty;
  actualDifficulty = other.actualDifficulty;
  basicWickedness = other.basicWickedness;
  actualWickedness = other.actualWickedness;
  basicAnarchy = other.basicAnarchy;
  actualAnarchy = other.actualAnarchy;
  basicAttitudeChange = other.basicAttitudeChange;
  actualAttitudeChange = other.actualAttitudeChange;
  minIntelligence = other.minIntelligence;
  requiredCourage = other.requiredCourage;
  minAttitude = other.minAttitude;
  maxAttitude = other.maxAttitude;
  targetAssignmentCriteria = other.targetAssignmentCriteria;
  refTAC = other.refTAC;
  failureGoto = other.failureGoto;
  type = other.type;
  ready = other.ready;
  return *this;
}

// The action owns its two reported actions; deleting them recurses through any that they own.
Action::~Action() {
  delete reported1;
  delete reported2;
}

void Action::Init(ActionType type, signed char difficulty, signed char wickedness,
                  signed char anarchy, signed char minIntelligence, signed char requiredCourage,
                  signed char attitudeChange, unsigned short id, signed char minAttitude,
                  signed char maxAttitude, ActionFn fn) {
  // Readiness is cleared first. InitScores sets it again only when an initiator is already known
  // and the wickedness and type are defined.
  ready = 0;
  InitScores(type, difficulty, wickedness, anarchy, minIntelligence, requiredCourage,
             attitudeChange, minAttitude, maxAttitude);
  // The id and function are set after InitScores, which does not touch them.
  this->id = id;
  actionFn = fn;
}

// Unlike a copy, this takes the source's basic scores and recomputes the actual ones from the
// targets. A null source, or the action itself, leaves everything unchanged.
void Action::Init(Action* source) {
  if (!source || source == this) return;
  initiator = source->initiator;
  objective = source->objective;
  objItem = source->objItem;
  InitScores(source->type, source->basicDifficulty, source->basicWickedness, source->basicAnarchy,
             source->minIntelligence, source->requiredCourage, source->basicAttitudeChange,
             source->minAttitude, source->maxAttitude);
  actionFn = source->actionFn;
  ready = source->ready;
  id = source->id;
  forced = source->forced;
  targetAssignmentCriteria = source->targetAssignmentCriteria;
  refTAC = source->refTAC;
  failureGoto = source->failureGoto;
  // Each reported action is copied by SetReported with this same function, so a chain of reported
  // actions is copied to any depth. When the source lacks a reported action, this action keeps its
  // own.
  if (source->reported1) SetReported1(source->reported1);
  if (source->reported2) SetReported2(source->reported2);
  // This uses view 1 and no adjustments. When the initiator or objective is missing, it only sets
  // the error code, and the actual scores stay as they were.
  CalcActualScores(1, 0, 0);
}

void Action::InitScores(ActionType type, signed char difficulty, signed char wickedness,
                        signed char anarchy, signed char minIntelligence,
                        signed char requiredCourage, signed char attitudeChange,
                        signed char minAttitude, signed char maxAttitude) {
  // An out-of-range type is stored as atUndefined, which then keeps ready from being set below.
  this->type = kvn::StoredActionType(type);
  basicDifficulty = difficulty;
  basicWickedness = wickedness;
  basicAnarchy = anarchy;
  this->minIntelligence = minIntelligence;
  this->requiredCourage = requiredCourage;
  basicAttitudeChange = attitudeChange;
  this->minAttitude = minAttitude;
  this->maxAttitude = maxAttitude;
  // Without an initiator, or with an undefined wickedness or type, ready keeps its prior value; it
  // is not cleared here.
  if (initiator && basicWickedness != KVN_NO_VALUE && this->type != atUndefined) {
    CalcActualScores(1, 0, 0);
    ready = 1;
  }
}

// Targets, id, function, attitude limits and actual scores are left untouched.
void Action::ResetScores() {
  type = atUndefined;
  basicDifficulty = basicWickedness = basicAnarchy = basicAttitudeChange = KVN_NO_VALUE;
  minIntelligence = requiredCourage = KVN_NO_VALUE;
}

void Action::SetActionFn(ActionFn fn) { actionFn = fn; }
void Action::SetTargetAssignmentCriteria(unsigned char tac) { targetAssignmentCriteria = tac; }
unsigned char Action::GetTargetAssignmentCriteria() { return targetAssignmentCriteria; }
void Action::SetRefTAC(unsigned char reference) { refTAC = reference; }
unsigned char Action::GetRefTAC() { return refTAC; }
void Action::SetFailureGoto(unsigned char reference) { failureGoto = reference; }
unsigned char Action::GetFailureGoto() { return failureGoto; }
_Core* Action::GetInitiator() { return initiator; }
_Core* Action::GetObjective() { return objective; }
ItemScores* Action::GetObjItem() { return objItem; }
Action* Action::GetReported1Ptr() { return reported1; }
Action* Action::GetReported2Ptr() { return reported2; }
ActionType Action::GetType() { return type; }
int Action::IsReady() { return ready; }
unsigned short Action::GetID() { return id; }

void Action::GetBasicScores(signed char& difficulty, signed char& wickedness, signed char& anarchy,
                            signed char& attitudeChange) {
  difficulty = basicDifficulty;
  wickedness = basicWickedness;
  anarchy = basicAnarchy;
  attitudeChange = basicAttitudeChange;
}

void Action::GetActualScores(signed char& difficulty, signed char& wickedness, signed char& anarchy,
                             signed char& attitudeChange) {
  difficulty = actualDifficulty;
  wickedness = actualWickedness;
  anarchy = actualAnarchy;
  attitudeChange = actualAttitudeChange;
}

void Action::GetSolidScores(signed char& minIntelligence, signed char& requiredCourage) {
  minIntelligence = this->minIntelligence;
  requiredCourage = this->requiredCourage;
}

void Action::GetAttitudeLimits(signed char& minAttitude, signed char& maxAttitude) {
  minAttitude = this->minAttitude;
  maxAttitude = this->maxAttitude;
}

// A null argument keeps the current target, so targets can be given one at a time. Readiness is
// recomputed on every call. For example, InitTargets(a, nullptr, nullptr) followed by
// InitTargets(nullptr, b, nullptr) ends ready with both a and b, provided the basic wickedness is
// defined.
void Action::InitTargets(_Core* initiator, _Core* objective, ItemScores* item) {
  if (initiator) this->initiator = initiator;
  if (objective) this->objective = objective;
  if (item) objItem = item;
  if (this->initiator && this->objective && basicWickedness != KVN_NO_VALUE) {
    CalcActualScores(1, 0, 0);
    ready = 1;
  } else {
    ready = 0;
  }
}

// This is the only way to clear a target, since InitTargets ignores null arguments.
void Action::ResetTargets() {
  initiator = nullptr;
  objective = nullptr;
  objItem = nullptr;
  ready = 0;
}

// The copy is made before the old action goes, so an action's own reported
// action can be given back to it.
void Action::SetReported1(Action* reported) {
  // A null argument only deletes the current reported action. The copy goes through Init(Action*),
  // so its actual scores are recalculated rather than copied.
  Action* copy = reported ? new Action(reported) : nullptr;
  delete reported1;
  reported1 = copy;
}

void Action::SetReported2(Action* reported) {
  Action* copy = reported ? new Action(reported) : nullptr;
  delete reported2;
  reported2 = copy;
}

// The environment follows the sign of the actual attitude change: 1 when positive, 3 when
// negative, 2 when zero.
void Action::UpdateObjective() {
  if (!objective) return;
  objective->lastReceivedActionId = id;
  objective->lastInitiator = initiator;
  objective->environment = actualAttitudeChange > 0 ? 1 : (actualAttitudeChange < 0 ? 3 : 2);
}

void Action::CalcActualScores(int view, signed char wickednessAdjust, signed char anarchyAdjust) {
  // The code is reset first so that a successful calculation does not leave an earlier error
  // standing.
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!objective || !initiator) {
    kvn::SetLastKVErrorCode(KVN_NULL_POINTER_PROPERTY);
    return;
  }
  // This is the initiator's attitude toward the objective in the given view. An absent attitude
  // counts as 0.
  int attitude = GetAttitude(objective->id, initiator->attitudes, view);
  if (attitude == KVN_NO_VALUE) attitude = 0;
  if (attitude > kAttitudeInfluenceLimit) attitude = kAttitudeInfluenceLimit;
  if (attitude < -kAttitudeInfluenceLimit) attitude = -kAttitudeInfluenceLimit;

  if (basicWickedness == 0) {
    actualWickedness = 0;
  } else {
    // For example, basic 40, adjustment 10 and attitude 20 give 28 + 3 + 20 = 51, which stays
    // under the clamp of 100 and keeps its sign. The attitude is added in full, not weighted. With
    // basic 10, adjustment -50 and attitude -50, the sum is -58, whose sign turned, so it becomes
    // 0.
    double raw = basicWickedness * kOwnShare + wickednessAdjust * kAdjustShare + attitude;
    signed char limited = kvn::ClampScore(static_cast<int>(std::trunc(raw)), 100);
    actualWickedness = ZeroWhenSignTurned(limited, basicWickedness);
  }

  if (basicAnarchy == 0) {
    actualAnarchy = 0;
  } else {
    double raw = basicAnarchy * kOwnShare + anarchyAdjust * kAdjustShare;
    // Anarchy gets no attitude term and no clamp. Basic -30 with adjustment 20 gives -21 + 6 =
    // -15, which keeps its sign.
    actualAnarchy = ZeroWhenSignTurned(static_cast<signed char>(std::trunc(raw)), basicAnarchy);
  }

  // Each full ten points of distance from the initiator's own scores adds one. Basic 5, with
  // actual wickedness 51 against the initiator's 10 and actual anarchy -15 against 15, gives 5 + 4
  // + 3 = 12.
  int difficulty = basicDifficulty + std::abs(actualWickedness - initiator->wickedness) / 10 +
                   std::abs(actualAnarchy - initiator->anarchy) / 10;
  // Only a vital action that changes attitude adds the meanness gap between objective and
  // initiator.
  if (type == atVital && basicAttitudeChange != 0)
    difficulty += objective->meanness - initiator->meanness;
  actualDifficulty = static_cast<signed char>(difficulty);
  // The attitude change is not adjusted; the actual value equals the basic one.
  actualAttitudeChange = basicAttitudeChange;
}
