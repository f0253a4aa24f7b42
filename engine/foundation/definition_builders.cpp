/*
 * Turns the database's goal, action, strategy and mind records into the engine's definition nodes,
 * each allocated without throwing and returned as nullptr when memory runs out. Goals get a low
 * and a high core. Both start with every byte slot at no bound and are then filled from pairs of
 * record fields, with attitude criteria added for the keyed bounds. Actions bind their function
 * through a registered label, the calling module's exports or the engine library's exports; when
 * none is found, they record a binding problem and fall back to the default action. Strategy
 * records are walked twice, once to size the step arrays and once to fill them.
 */
#include "foundation/definition_builders.h"

#include <cstring>
#include <new>

#include "foundation/binding_problems.h"
#include "foundation/definition_lists.h"
#include "foundation/labelled_actions.h"
#include "platform/modules.h"

namespace kvn {
namespace {

constexpr const char* kInitiatorActionName = "<initiator>";
constexpr std::size_t kActionNameLength = 16;
constexpr int kStrategyEntriesRead = 50;
constexpr unsigned short kReportedMarker = 0x8000;
constexpr signed char kNoBound = -127;

// Keeps only the low 8 bits as a signed byte: 0x00FF gives -1 and 0x0105 gives 5.
signed char LowByte(short field) { return static_cast<signed char>(field & 0xFF); }

void CopyText(char* destination, std::size_t capacity, const std::string& text) {
  // Text longer than capacity minus one is cut to leave room for the terminator. For example, with
  // capacity 17 a 20-character verb keeps 16. The capacity must be at least 1, since 0 would wrap
  // the subtraction.
  std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(destination, text.data(), length);
  destination[length] = '\0';
}

// Every byte-wide slot holds "no bound" until a goal field fills it.
void FillWithNoBounds(_Core& core) {
  // Zeroed first, so the id, the attitude list and any field not set below start empty.
  core = _Core{};
  core.type = 0x8181;
  for (signed char* slot :
       {&core.wickedness, &core.anarchy, &core.initialAttitude, &core.attitudeChangeUnit,
        &core.suddenChangeProb, &core.wickednessFactor, &core.seemedMeanness, &core.meanness,
        &core.seemedWealth, &core.wealth, &core.beauty, &core.foreignness, &core.seemedIntelligence,
        &core.intelligence, &core.courage})
    *slot = kNoBound;
  core.user1 = core.user2 = core.user3 = static_cast<short>(0x8181);
  core.environment = 0x81;
  core.lastReceivedActionId = core.lastActionId = 0x8181;
  core.dead = static_cast<int>(0x81818181u);
}

void FillBoundPair(_Core& low, _Core& high, signed char _Core::*slot, short lowField,
                   short highField) {
  // The low record field goes into the low core and the high field into the high core, each cut to
  // a byte.
  low.*slot = LowByte(lowField);
  high.*slot = LowByte(highField);
}

bool BothBoundsSet(short lowField, short highField) {
  // A pair counts only when both fields are set; one missing bound drops the whole pair.
  return lowField != db::GoalRecord::kNoBound && highField != db::GoalRecord::kNoBound;
}

void AddCriterion(_GoalDefNode& goal, unsigned short key, short lowField, short highField) {
  if (!BothBoundsSet(lowField, highField)) return;
  // Each bound joins its own core's attitude list under the same key, so the low and high lists
  // gain matching entries.
  AddAttitude(key, LowByte(lowField), &goal.low.attitudes);
  AddAttitude(key, LowByte(highField), &goal.high.attitudes);
}

void FillCoreBounds(_GoalDefNode& goal, const db::GoalRecord& r) {
  _Core& low = goal.low;
  _Core& high = goal.high;
  low.type = high.type = 5;
  FillBoundPair(low, high, &_Core::wickedness, r.LWICKEDNESS, r.HWICKEDNESS);
  FillBoundPair(low, high, &_Core::anarchy, r.LANARCHY, r.HANARCHY);
  // Bounded only when both fields are set; otherwise the slot keeps the kNoBound from
  // FillWithNoBounds.
  if (BothBoundsSet(r.LATTBYEVAL, r.HATTBYEVAL))
    FillBoundPair(low, high, &_Core::initialAttitude, r.LATTBYEVAL, r.HATTBYEVAL);
  // The record gives these three slots no bounds here, though AddCriteria may still fill
  // attitudeChangeUnit afterwards.
  low.attitudeChangeUnit = high.attitudeChangeUnit = kNoBound;
  low.suddenChangeProb = high.suddenChangeProb = kNoBound;
  low.wickednessFactor = high.wickednessFactor = kNoBound;
  // Meanness and wealth each bound both the seemed slot and the actual slot with the same pair of
  // fields.
  FillBoundPair(low, high, &_Core::seemedMeanness, r.LMEANNESS, r.HMEANNESS);
  FillBoundPair(low, high, &_Core::meanness, r.LMEANNESS, r.HMEANNESS);
  FillBoundPair(low, high, &_Core::seemedWealth, r.LWEALTH, r.HWEALTH);
  FillBoundPair(low, high, &_Core::wealth, r.LWEALTH, r.HWEALTH);
  FillBoundPair(low, high, &_Core::beauty, r.LBEAUTY, r.HBEAUTY);
  // seemedIntelligence takes the personality fields, while intelligence has its own pair.
  FillBoundPair(low, high, &_Core::seemedIntelligence, r.LPERSONALITY, r.HPERSONALITY);
  FillBoundPair(low, high, &_Core::foreignness, r.LFOREIGNNESS, r.HFOREIGNNESS);
  FillBoundPair(low, high, &_Core::intelligence, r.LINTELLIGENCE, r.HINTELLIGENCE);
  FillBoundPair(low, high, &_Core::courage, r.LCOURAGE, r.HCOURAGE);
  low.id = high.id = 0;
  // AddCriteria appends to these lists afterwards, so they must start empty here.
  low.attitudes = high.attitudes = nullptr;
  low.user1 = r.LUSER1;
  high.user1 = r.HUSER1;
  low.user2 = r.LUSER2;
  high.user2 = r.HUSER2;
  low.user3 = r.LUSER3;
  high.user3 = r.HUSER3;
  low.environment = high.environment = r.ALLOWEDENVIRONMENT;
  // ISDEAD 1 gives the range 1..1 and 0 gives 0..0. Any other value gives 0..1, so the dead flag
  // may be either.
  low.dead = r.ISDEAD == 1 ? 1 : 0;
  high.dead = r.ISDEAD == 0 ? 0 : 1;
}

void AddCriteria(_GoalDefNode& goal, const db::GoalRecord& r) {
  // Key 1 also copies its bounds into attitudeChangeUnit, but only when both are set; otherwise
  // that slot keeps kNoBound.
  if (BothBoundsSet(r.LATT2EVAL, r.HATT2EVAL)) {
    AddCriterion(goal, 1, r.LATT2EVAL, r.HATT2EVAL);
    goal.low.attitudeChangeUnit = LowByte(r.LATT2EVAL);
    goal.high.attitudeChangeUnit = LowByte(r.HATT2EVAL);
  }
  AddCriterion(goal, 3, r.LATT2STROBJ, r.HATT2STROBJ);
  AddCriterion(goal, 4, r.LATTBYSTROBJ, r.HATTBYSTROBJ);
  AddCriterion(goal, 5, r.LATT2LASTINIT, r.HATT2LASTINIT);
  AddCriterion(goal, 6, r.LATTBYLASTINIT, r.HATTBYLASTINIT);
  goal.attRefAct = static_cast<unsigned short>(r.ATTREFACT);
  // Keys 7 and 8 apply only when the goal names a reference action; with ATTREFACT 0 their fields
  // are ignored.
  if (goal.attRefAct != 0) {
    AddCriterion(goal, 7, r.LATT2REFACTOBJ, r.HATT2REFACTOBJ);
    AddCriterion(goal, 8, r.LATTBYREFACTOBJ, r.HATTBYREFACTOBJ);
  }
  AddCriterion(goal, static_cast<unsigned short>(r.USERDEFATTID), r.LUSERDEFATT, r.HUSERDEFATT);
  // Stored even when the bounds were incomplete and no criterion was added.
  goal.userDefAttId = static_cast<unsigned short>(r.USERDEFATTID);
}

// The position of the first calling module listed under this identifier
// (only among those that loaded, when asked), or -1; module 0 is the engine
// library, which the parameter table does not list.
int ListedModule(unsigned short moduleId, bool loadedOnly) {
  const DefinitionLists& lists = Definitions();
  if (moduleId == 0) return -1;
  for (unsigned short i = 0; i < lists.moduleCount; ++i)
    if (lists.modules[i].id == moduleId && (lists.modules[i].module || !loadedOnly)) return i;
  return -1;
}

constexpr const char* kNoLabel = "the action names no function label";
constexpr const char* kModuleNotListed = "no calling module of this number is listed";
constexpr const char* kModuleNotLoaded = "the calling module was not loaded";
constexpr const char* kLabelNotExported = "the module does not export a function of this name";

// A function that is not found leaves the action to the default action
// function; the host learns of it from the binding problems.
ActionFn ResolveActionFunction(unsigned short actionId, unsigned short moduleId,
                               const std::string& label) {
  // A function registered under the label is used before any module is searched.
  if (ActionFn registered = RegisteredActionFunction(label)) return registered;
  const DefinitionLists& lists = Definitions();
  // An action whose module did not load, or is not listed, looks among the
  // engine library's own exports.
  const int loaded = ListedModule(moduleId, true);
  void* module = loaded >= 0 ? lists.modules[loaded].module : lists.engineModule;
  if (void* function = platform::FindExport(module, label.c_str()))
    return reinterpret_cast<ActionFn>(function);

  // The second search, without the loaded filter, tells a listed-but-unloaded module from one that
  // is not listed at all, and gives the name for the report.
  const int listed = ListedModule(moduleId, false);
  // The name is taken from the same position in CallingModuleNames, and left empty when the module
  // is not listed.
  const std::string moduleName = listed >= 0 ? CallingModuleNames()[listed] : std::string();
  // The checks run in this order so that each action gets exactly one problem: a missing label
  // first, then an unlisted module, then an unloaded one. Anything else, including module 0, means
  // the searched module lacks the export.
  if (label.empty())
    NoteBindingProblem(KVN_LABEL_MISSING, actionId, moduleId, moduleName, label, kNoLabel);
  else if (moduleId != 0 && listed < 0)
    NoteBindingProblem(KVN_MODULE_NOT_LISTED, actionId, moduleId, moduleName, label,
                       kModuleNotListed);
  else if (moduleId != 0 && loaded < 0)
    NoteBindingProblem(KVN_MODULE_NOT_LOADED, actionId, moduleId, moduleName, label,
                       kModuleNotLoaded);
  else
    NoteBindingProblem(KVN_LABEL_NOT_EXPORTED, actionId, moduleId, moduleName, label,
                       kLabelNotExported);
  // The action is bound to the default action function rather than left without one.
  return lists.defaultAction;
}

unsigned short DifficultySum(const _StrategyDefNode& strategy) {
  unsigned short sum = 0;
  for (unsigned short i = 0; i < strategy.actionCount; ++i) {
    // Ids with no action node add nothing, and a negative difficulty lowers the sum.
    if (const _ActionDefNode* action = GetActionNode(strategy.actionIds[i]))
      sum = static_cast<unsigned short>(sum + action->difficulty);
  }
  return sum;
}

template <class T>
bool AllocateArray(T*& array, unsigned short count) {
  // A zero count leaves the pointer as it was (null in a fresh node) and counts as success.
  if (count == 0) return true;
  array = new (std::nothrow) T[count];
  return array != nullptr;
}

enum class StepKind { kMain, kFirstReported, kSecondReported, kIgnored };

// Walks the entries the engine reads. Reported entries belong to the main step
// before them: the first of a run is its first reported action, every further
// one its second; a reported entry before any main step is ignored.
template <class Visit>
void ForEachStep(const db::StrategyRecord& r, Visit visit) {
  bool afterMain = false;
  bool inReportedRun = false;
  // Stops at the first zero id or after 50 entries, whichever comes first.
  for (int i = 0; i < kStrategyEntriesRead && r.ACTIONS[i].ACTIONIDS != 0; ++i) {
    const db::StrategyActionEntry& entry = r.ACTIONS[i];
    StepKind kind;
    // The high bit marks a reported action; AppendReported strips it to get the id.
    if (!(entry.ACTIONIDS & kReportedMarker)) {
      kind = StepKind::kMain;
    } else if (afterMain) {
      kind = StepKind::kFirstReported;
    } else {
      // Example: main A, then reported R1, R2, R3, then main B makes R1 A's first reported action
      // and R2 and R3 its second. A reported entry that opens the record is ignored, and so is any
      // reported entry right after it.
      kind = inReportedRun ? StepKind::kSecondReported : StepKind::kIgnored;
    }
    afterMain = kind == StepKind::kMain;
    inReportedRun = kind == StepKind::kFirstReported || kind == StepKind::kSecondReported;
    visit(kind, entry);
  }
}

struct StepCounts {
  unsigned short main = 0;
  unsigned short reported1 = 0;
  unsigned short reported2 = 0;
};

StepCounts CountSteps(const db::StrategyRecord& r) {
  StepCounts counts;
  ForEachStep(r, [&counts](StepKind kind, const db::StrategyActionEntry&) {
    if (kind == StepKind::kMain) ++counts.main;
    if (kind == StepKind::kFirstReported) ++counts.reported1;
    if (kind == StepKind::kSecondReported) ++counts.reported2;
  });
  return counts;
}

bool AllocateStepArrays(_StrategyDefNode& s, const StepCounts& counts) {
  // Stops at the first failed allocation. Arrays already made stay in the node, where
  // FreeStrategyDef releases them. The two index arrays are sized by the main steps because they
  // hold one slot per main step.
  return AllocateArray(s.actionIds, counts.main) && AllocateArray(s.tac, counts.main) &&
         AllocateArray(s.refTac, counts.main) && AllocateArray(s.failureGoto, counts.main) &&
         AllocateArray(s.reported1Index, counts.main) &&
         AllocateArray(s.reported2Index, counts.main) &&
         AllocateArray(s.reported1Ids, counts.reported1) &&
         AllocateArray(s.reported1Tac, counts.reported1) &&
         AllocateArray(s.reported1RefTac, counts.reported1) &&
         AllocateArray(s.reported1FailureGoto, counts.reported1) &&
         AllocateArray(s.reported2Ids, counts.reported2) &&
         AllocateArray(s.reported2Tac, counts.reported2) &&
         AllocateArray(s.reported2RefTac, counts.reported2) &&
         AllocateArray(s.reported2FailureGoto, counts.reported2);
}

// The arrays of one rank of reported actions.
struct ReportedArrays {
  unsigned short& count;
  unsigned short* ids;
  unsigned char* tac;
  unsigned char* refTac;
  unsigned char* failureGoto;
  unsigned char* indexOfMain;
};

void AppendReported(ReportedArrays rank, unsigned short owner,
                    const db::StrategyActionEntry& entry) {
  unsigned short k = rank.count++;
  // The marker bit is stripped here, while main ids are stored as read, with the bit already
  // clear.
  rank.ids[k] = entry.ACTIONIDS & ~kReportedMarker;
  rank.tac[k] = entry.TARGETASSIGNMENT;
  rank.refTac[k] = entry.TAKETACFROM;
  rank.failureGoto[k] = entry.CONDITIONALGOTO;
  // k stays below 50, so it fits the byte. A later entry of the same rank for the same main step
  // overwrites this index, so the main step points at the last one while all of them stay in the
  // arrays.
  rank.indexOfMain[owner] = static_cast<unsigned char>(k);
}

void FillSteps(_StrategyDefNode& s, const db::StrategyRecord& r) {
  ReportedArrays first{s.reported1Count,  s.reported1Ids,         s.reported1Tac,
                       s.reported1RefTac, s.reported1FailureGoto, s.reported1Index};
  ReportedArrays second{s.reported2Count,  s.reported2Ids,         s.reported2Tac,
                        s.reported2RefTac, s.reported2FailureGoto, s.reported2Index};
  ForEachStep(r, [&](StepKind kind, const db::StrategyActionEntry& entry) {
    // Taken before the switch. For a reported entry it is the main step just appended, since only
    // a reported entry right after a main step gets a rank. For other entries it is unused, even
    // when it wraps at actionCount 0.
    unsigned short owner = static_cast<unsigned short>(s.actionCount - 1);
    switch (kind) {
      case StepKind::kMain: {
        // actionCount starts at 0 in the fresh node, so the arrays fill from slot 0 up to the
        // counts CountSteps found.
        unsigned short k = s.actionCount++;
        s.actionIds[k] = entry.ACTIONIDS;
        s.tac[k] = entry.TARGETASSIGNMENT;
        s.refTac[k] = entry.TAKETACFROM;
        s.failureGoto[k] = entry.CONDITIONALGOTO;
        // Main steps start with no reported action; AppendReported replaces the marker when one
        // follows.
        s.reported1Index[k] = s.reported2Index[k] = KVN_NO_REPORTED_ACTION;
        break;
      }
      case StepKind::kFirstReported: AppendReported(first, owner, entry); break;
      case StepKind::kSecondReported: AppendReported(second, owner, entry); break;
      case StepKind::kIgnored: break;
    }
  });
}

} // namespace

bool IsSkippedRecord(unsigned short id, unsigned char deletedFlag) {
  return id == 0 || deletedFlag != 0;
}

_GoalDefNode* BuildGoalDef(const db::GoalRecord& r) {
  auto* goal = new (std::nothrow) _GoalDefNode{};
  if (!goal) return nullptr;
  // Both cores start at no bound, so any slot the record does not fill keeps kNoBound.
  FillWithNoBounds(goal->low);
  FillWithNoBounds(goal->high);
  goal->id = r.ITSELF;
  goal->importance = r.IMPORTANCE;
  goal->compType = r.COMPTYPE;
  CopyText(goal->description, sizeof goal->description, r.DESCR);
  FillCoreBounds(*goal, r);
  goal->attDir = r.ATTDIR;
  goal->identityFlag = r.IDENTITYFLAG1;
  goal->idFlag = r.IDFLAG2;
  goal->incGoalId = r.INCGOALID;
  // Runs after FillCoreBounds, so it can overwrite the attitudeChangeUnit that FillCoreBounds set
  // to kNoBound.
  AddCriteria(*goal, r);
  return goal;
}

_ActionDefNode* BuildActionDef(const db::ActionRecord& r) {
  auto* action = new (std::nothrow) _ActionDefNode{};
  if (!action) return nullptr;
  action->id = r.ACTIONID;
  // The name is cut to at most 16 characters plus the terminator.
  CopyText(action->name, kActionNameLength + 1, r.VERB);
  action->moduleId = r.FUNCTIONMODULE;
  action->actionType = r.ACTIONTYPE;
  action->difficulty = static_cast<signed char>(r.DIFFICULTY);
  action->wickedness = LowByte(r.WICKEDNESS);
  action->anarchy = LowByte(r.ANARCHY);
  action->attitudeChange = LowByte(r.ATTITUDECHANGE);
  action->minIntelligence = static_cast<signed char>(r.MININTEL);
  action->requiredCourage = static_cast<signed char>(r.REQCOURAGE);
  action->minAttitude = LowByte(r.MINATTITUDE);
  action->maxAttitude = LowByte(r.MAXATTITUDE);
  // Resolving may record a binding problem, so building an action can leave a report behind.
  action->actionFn = ResolveActionFunction(action->id, action->moduleId, r.FUNCTIONLABEL);
  return action;
}

_ActionDefNode* BuildInitiatorActionDef() {
  auto* action = new (std::nothrow) _ActionDefNode{};
  if (!action) return nullptr;
  // The name is the only content; every other field stays zero.
  CopyText(action->name, sizeof action->name, kInitiatorActionName);
  return action;
}

_StrategyDefNode* BuildStrategyDef(const db::StrategyRecord& r) {
  auto* strategy = new (std::nothrow) _StrategyDefNode{};
  if (!strategy) return nullptr;
  strategy->id = r.STRATEGYID;
  CopyText(strategy->name, sizeof strategy->name, r.STRNAME);
  CopyText(strategy->description, sizeof strategy->description, r.DESCR);
  strategy->goal = Goal{r.GOALITSELF, r.GOALIMPORTANCE, 0};
  strategy->maxIntelligence = static_cast<signed char>(r.MAXINTEL);
  strategy->strategyType = r._TYPE;
  // Counting first lets each array be allocated once at its exact size.
  if (!AllocateStepArrays(*strategy, CountSteps(r))) {
    // A partly built node is released whole, together with whatever arrays were made.
    FreeStrategyDef(strategy);
    return nullptr;
  }
  FillSteps(*strategy, r);
  // Summed after FillSteps because it reads the main action ids; reported actions add nothing to
  // it.
  strategy->difficultySum = DifficultySum(*strategy);
  return strategy;
}

_MindDefNode* BuildMindDef(const db::MindRecord& r) {
  auto* mind = new (std::nothrow) _MindDefNode{};
  if (!mind) return nullptr;
  mind->id = r.MINDID;
  CopyText(mind->description, sizeof mind->description, r.DESCR);
  mind->lowWickedness = LowByte(r.LWICK);
  mind->highWickedness = LowByte(r.HWICK);
  mind->lowAnarchy = LowByte(r.LANAR);
  mind->highAnarchy = LowByte(r.HANAR);
  mind->initialAttitude = LowByte(r.INITIALATTITUDE);
  mind->attitudeChangeUnit = static_cast<signed char>(r.ATTITUDECHANGEUNIT);
  mind->suddenChangeProb = static_cast<signed char>(r.SUDDENCHANGEPROB);
  mind->inflMeanDiff = LowByte(r.INFLMEANDIFF);
  mind->inflMean = LowByte(r.INFLMEAN);
  mind->inflWealDiff = LowByte(r.INFLWEALDIFF);
  mind->inflWeal = LowByte(r.INFLWEAL);
  mind->inflBeauDiff = LowByte(r.INFLBEAUDIFF);
  mind->inflBeau = LowByte(r.INFLBEAU);
  mind->inflIntDiff = LowByte(r.INFLINTDIFF);
  mind->inflInt = LowByte(r.INFLINT);
  mind->inflAlienDiff = LowByte(r.INFLALIENDIFF);
  mind->itemInflMean = LowByte(r.ITEMINFLMEAN);
  mind->itemInflBeau = LowByte(r.ITEMINFLBEAU);
  mind->itemInflWeal = LowByte(r.ITEMINFLWEAL);
  mind->itemInflIntel = LowByte(r.ITEMINFLINTEL);
  return mind;
}

} // namespace kvn
