// kvn.h - the public interface of the kvn behaviour engine.
//
// A game links libkvn.so and includes this one header. Every exported class
// and function lives in the global namespace with C++ linkage. Scores are
// signed 8-bit values in -100..100, identifiers and counts unsigned 16-bit;
// -127 (0x81) marks a missing value everywhere.
//
// The engine is single-threaded by contract: drive it from one thread.
#ifndef KVN_H
#define KVN_H

#include <cstddef>

#if defined(KVN_BUILDING_LIBRARY)
#define KVN_API __attribute__((visibility("default")))
#else
#define KVN_API
#endif

// The one callback type of the engine: action functions and group member checks.
typedef int (*ActionFn)(void*);

struct _Attitude;
struct _Core;
struct ItemScores;
class Action;
class Strategy;
class Agent;
class Group;

// ---------------------------------------------------------------------------
// Personality core and item scores
// ---------------------------------------------------------------------------

// Personality core of a being. Its saved image is 48 bytes (BSFillSaveBuffer);
// the in-memory layout is not the saved layout.
struct _Core {
  unsigned short type;            // alignment type 0..10, above 10: mind set type - 10
  signed char wickedness;         // good (negative) .. evil (positive)
  signed char anarchy;            // lawful (negative) .. chaotic (positive)
  signed char initialAttitude;    // derived
  signed char attitudeChangeUnit; // derived
  signed char suddenChangeProb;   // derived
  signed char wickednessFactor;   // derived
  signed char seemedMeanness;
  signed char meanness;
  signed char seemedWealth;
  signed char wealth;
  signed char beauty;
  signed char foreignness;
  signed char seemedIntelligence;
  signed char intelligence;
  signed char courage;
  short user1;
  short user2;
  short user3;
  unsigned short id;
  _Attitude* attitudes;      // owned attitude tree
  _Core* lastInitiator;      // not owned
  unsigned char environment; // 1 friendly, 2 neutral, 3 hostile
  unsigned short lastReceivedActionId;
  unsigned short lastActionId;
  int dead;
  // Between the two restore steps: the saved identifier of the last initiator.
  unsigned short savedLastInitiatorId;
};

// Scores of an item owned by a being (24 bytes as held).
struct ItemScores {
  unsigned short id;
  unsigned short ownerId;
  signed char auxScore1;
  signed char auxScore2;
  signed char meanness;
  signed char foreignness;
  signed char wealth;
  signed char beauty;
  signed char intelligence;
  signed char beautyFactor;
  int isMoney;
  unsigned short user1;
  unsigned short user2;
  unsigned short user3;
  unsigned char spare[2];
};

KVN_API unsigned short BSFillSaveBuffer(_Core core, unsigned char* buffer);
KVN_API void BSRestoreFromBufferStep1(unsigned char* block, unsigned short length, _Core* target);
KVN_API void BSRestoreFromBufferStep2(_Core* core, _Core** cores, unsigned short count);
KVN_API _Core* FindBSAddress(unsigned short id, _Core** cores, unsigned short count);
KVN_API ItemScores* FindItemAddress(unsigned short itemId, unsigned short ownerId,
                                    unsigned short arrayCount, ItemScores*** arrays,
                                    unsigned short* counts);

// ---------------------------------------------------------------------------
// Attitude tree
// ---------------------------------------------------------------------------

// Node of an unbalanced binary search tree keyed by the other being's id.
struct _Attitude {
  unsigned short id;
  signed char value0; // read with view 0
  signed char value1; // read with view 1, the engine's default view
  _Attitude* higher;
  _Attitude* lower;
};

KVN_API signed char GetAttitude(unsigned short id, _Attitude* root, int view);
KVN_API int AddAttitude(unsigned short id, signed char value, _Attitude** root);
KVN_API int ModifyAttitude(unsigned short id, short change, _Attitude* root, unsigned char target);
KVN_API int UpdateAttitude(unsigned short id, signed char value, _Attitude** root,
                           unsigned char target);
KVN_API void DelAttitudeTree(_Attitude** root);
KVN_API _Attitude* CopyAttitudeTree(_Attitude* root);
KVN_API unsigned short DumpAttitudeTree2Buffer(_Attitude* root, unsigned char* buffer);
KVN_API _Attitude* RestoreAttitudeTreeFromBuffer(unsigned char* buffer, unsigned short length);
KVN_API void Attitudes2String(_Attitude* root, char* text);

// ---------------------------------------------------------------------------
// Definitions loaded from the five tables
// ---------------------------------------------------------------------------

// A goal identifier and importance, passed by value. Goal id 0: no plan;
// 255: a one-action plan.
struct Goal {
  unsigned short id;
  unsigned char importance;
  unsigned char spare;
};

struct CallingModule {
  void* module;      // loaded module handle, or null when loading failed
  unsigned short id; // PAR:PARID
};

struct _GoalDefNode {
  unsigned short id;
  unsigned char importance;
  char description[27]; // 26 bytes of GOA:DESCR, always terminated
  _Core low;            // lower bounds; -127 = no bound
  _Core high;           // upper bounds
  unsigned char compType;
  unsigned char attDir;
  unsigned char identityFlag;
  unsigned short idFlag;
  unsigned short userDefAttId;
  unsigned short attRefAct;
  unsigned short incGoalId;
  _GoalDefNode* next;
};

struct _ActionDefNode {
  unsigned short id;
  char name[17];
  ActionFn actionFn;
  unsigned short moduleId;
  unsigned char actionType;
  signed char difficulty;
  signed char wickedness;
  signed char anarchy;
  signed char attitudeChange;
  signed char minIntelligence;
  signed char requiredCourage;
  signed char minAttitude;
  signed char maxAttitude;
  _ActionDefNode* next;
};

struct _StrategyDefNode {
  unsigned short id;
  char name[16];
  char description[51];
  Goal goal;
  signed char maxIntelligence;
  unsigned char strategyType; // 0 "Regular", 1 "Squad"
  unsigned short actionCount; // main steps
  unsigned short* actionIds;
  unsigned char* tac;
  unsigned char* refTac;
  unsigned char* failureGoto;
  unsigned char* reported1Index; // 255 = none
  unsigned char* reported2Index;
  unsigned short reported1Count;
  unsigned short* reported1Ids;
  unsigned char* reported1Tac;
  unsigned char* reported1RefTac;
  unsigned char* reported1FailureGoto;
  unsigned short reported2Count;
  unsigned short* reported2Ids;
  unsigned char* reported2Tac;
  unsigned char* reported2RefTac;
  unsigned char* reported2FailureGoto;
  unsigned short difficultySum; // orders the strategy list
  _StrategyDefNode* next;
};

struct _MindDefNode {
  unsigned short id;
  char description[26];
  signed char lowWickedness;
  signed char highWickedness;
  signed char lowAnarchy;
  signed char highAnarchy;
  signed char initialAttitude;
  signed char attitudeChangeUnit;
  signed char suddenChangeProb;
  signed char inflMeanDiff;
  signed char inflMean;
  signed char inflWealDiff;
  signed char inflWeal;
  signed char inflBeauDiff;
  signed char inflBeau;
  signed char inflIntDiff;
  signed char inflInt;
  signed char inflAlienDiff;
  signed char itemInflMean;
  signed char itemInflBeau;
  signed char itemInflWeal;
  signed char itemInflIntel;
  _MindDefNode* next;
};

KVN_API _GoalDefNode* GetGoalNode(unsigned short id);
KVN_API _ActionDefNode* GetActionNode(unsigned short id);
KVN_API _StrategyDefNode* GetStrategyNode(unsigned short id);
KVN_API _MindDefNode* GetMindNode(unsigned short id);
KVN_API char* GetMindDesc(unsigned short id);
KVN_API _MindDefNode* GetMatchMindNode(signed char wickedness, signed char anarchy);
KVN_API int FillBufferWithMindPtrs(_MindDefNode** buffer, int capacity);
KVN_API int FillBufferWithActionPtrs(_ActionDefNode** buffer, int capacity);
KVN_API _ActionDefNode* LinkFnToAction(unsigned short id, ActionFn fn);

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

// Kind of action; every value other than 1 to 4 is stored as 0.
enum ActionType : unsigned char {
  atUndefined = 0,
  atVerbal = 1,
  atCommercial = 2,
  atMechanic = 3,
  atVital = 4,
};

// One concrete deed: an action definition performed by an initiator on an
// objective, possibly about an item, possibly carrying two reported actions.
class KVN_API Action {
public:
  Action();
  explicit Action(Action* source);
  Action(ActionType type, signed char difficulty, signed char wickedness, signed char anarchy,
         signed char minIntelligence, signed char requiredCourage, signed char attitudeChange,
         unsigned short id, signed char minAttitude, signed char maxAttitude, ActionFn fn);
  Action(const Action& other);
  Action& operator=(const Action& other);
  ~Action();

  void Init(ActionType type, signed char difficulty, signed char wickedness, signed char anarchy,
            signed char minIntelligence, signed char requiredCourage, signed char attitudeChange,
            unsigned short id, signed char minAttitude, signed char maxAttitude, ActionFn fn);
  void Init(Action* source);
  void InitScores(ActionType type, signed char difficulty, signed char wickedness,
                  signed char anarchy, signed char minIntelligence, signed char requiredCourage,
                  signed char attitudeChange, signed char minAttitude, signed char maxAttitude);
  void ResetScores();

  void SetActionFn(ActionFn fn);
  void SetTargetAssignmentCriteria(unsigned char tac);
  unsigned char GetTargetAssignmentCriteria();
  void SetRefTAC(unsigned char reference);
  unsigned char GetRefTAC();
  void SetFailureGoto(unsigned char reference);
  unsigned char GetFailureGoto();
  _Core* GetInitiator();
  _Core* GetObjective();
  ItemScores* GetObjItem();
  Action* GetReported1Ptr();
  Action* GetReported2Ptr();
  ActionType GetType();
  int IsReady();
  unsigned short GetID();
  void GetBasicScores(signed char& difficulty, signed char& wickedness, signed char& anarchy,
                      signed char& attitudeChange);
  void GetActualScores(signed char& difficulty, signed char& wickedness, signed char& anarchy,
                       signed char& attitudeChange);
  void GetSolidScores(signed char& minIntelligence, signed char& requiredCourage);
  void GetAttitudeLimits(signed char& minAttitude, signed char& maxAttitude);

  void InitTargets(_Core* initiator, _Core* objective, ItemScores* item);
  void ResetTargets();
  void SetReported1(Action* reported);
  void SetReported2(Action* reported);
  void UpdateObjective();

  void CalcActualScores(int view, signed char wickednessAdjust, signed char anarchyAdjust);
  int MeannessCheck(int which, int trueMeanness, signed char meannessAdjust);
  signed char ForeignnessCheck();
  int WealthCheck(int trueWealth);
  signed char GetDealValue();
  unsigned char Execute(void* param, int probe, unsigned char toggles, signed char meannessAdjust);

  unsigned short FillSaveBuffer(unsigned char* buffer);
  void RestoreFromBuffer(unsigned char* image, _Core** cores, unsigned short count,
                         ItemScores*** items, unsigned short* itemCounts);

  Action* reported1; // owned
  Action* reported2; // owned
  int forced;        // nonzero: Execute skips every willingness and ability check
  unsigned short id;
  ActionFn actionFn;
  _Core* initiator;
  _Core* objective;
  ItemScores* objItem;
  signed char basicDifficulty, actualDifficulty;
  signed char basicWickedness, actualWickedness;
  signed char basicAnarchy, actualAnarchy;
  signed char basicAttitudeChange, actualAttitudeChange;
  signed char minIntelligence;
  signed char requiredCourage;
  signed char minAttitude, maxAttitude;
  unsigned char targetAssignmentCriteria;
  unsigned char refTAC;
  unsigned char failureGoto;
  ActionType type;
  int ready;
};

// A new action built from the definition of the identifier (the "<initiator>"
// definition when the identifier is unknown), or null. Release it with GlobalFree.
KVN_API Action* CreateAction(unsigned short id);

// Releases an action returned by CreateAction together with everything it
// owns. Returns null on success, the block itself when it was not ours.
KVN_API void* GlobalFree(void* block);

// ---------------------------------------------------------------------------
// Opinion and personal evaluation
// ---------------------------------------------------------------------------

KVN_API void CalcOpinion(_Core* observer, _Core* observed, ItemScores* item, unsigned char toggles);
KVN_API signed char PersonalEvaluate(Action& action, _Core& evaluator);
KVN_API short PersonalAttitude2Action(Action& action, _Core& evaluator, int apply);
KVN_API int LieCheck(Action* action, _Core* observer, _Core* observed, ItemScores* item);

// ---------------------------------------------------------------------------
// Strategies
// ---------------------------------------------------------------------------

// A node of a strategy's action list.
struct _ActionNode {
  Action action;
  _ActionNode* next;
};

// A plan: a goal, an objective (and item), and an ordered action list with a
// cursor on the next and the last action.
class KVN_API Strategy {
public:
  Strategy();
  Strategy(Goal goal, unsigned short id);
  Strategy(const Strategy&) = delete;
  Strategy& operator=(const Strategy&) = delete;
  // Frees the object only: owners release the list with End or FreeActionList first.
  virtual ~Strategy();

  void Init(Goal goal);
  void Init(Goal goal, unsigned short id);
  void SetGoal(Goal goal);
  Goal GetGoal();
  void SetObjective(_Core* objective);
  _Core* GetObjective();
  void SetObjItem(ItemScores* item);
  ItemScores* GetObjItem();
  unsigned char GetImportance();
  unsigned short GetID();
  _ActionNode* GetActionList();
  void SetNextActionAddress(_ActionNode* node);
  void SetLastActionAddress(_ActionNode* node);
  _ActionNode* GetNextAction();
  _ActionNode* GetLastAction();
  int GetNextActionOrder();
  int GetLastActionOrder();

  int AppendAction(Action* action);
  Action DelAction();
  void FreeActionList();
  void OverrideActionList(_ActionNode* list);
  _ActionNode* FindAction(unsigned char reference);

  void CalcScores(signed char importanceIncrement);
  unsigned char ExecuteNextAction(void* param, unsigned char toggles, signed char meannessAdjust);
  void SkipNextAction(int useFailureJump);
  void ReturnToLastAction();
  void UpdateNextActionTargets(_Core* initiator, _Core* objective, ItemScores* item);
  int PossibilityCheck();
  void End();
  int IsListed(unsigned short id);
  void ResetAllActionTargets();

  unsigned short FillSaveBuffer(unsigned char* buffer);
  void RestoreFromBuffer(unsigned char* image, _Core** cores, unsigned short count,
                         ItemScores*** items, unsigned short* itemCounts);

  _Core* objective;
  ItemScores* objItem;
  unsigned short id;
  Goal goal;
  _ActionNode* actionList; // owned
  _ActionNode* nextAction;
  _ActionNode* lastAction;
  short totalDifficulty;
  signed char avgWickedness;
  signed char avgAnarchy;
  unsigned char spare;
  unsigned char importance;
};

// A new plan built from a strategy definition (found by identifier when none
// is given) with its whole action list, or null; never a half-built plan.
KVN_API Strategy* CreateStrategy(_StrategyDefNode* definition, unsigned short id);

// ---------------------------------------------------------------------------
// Agents
// ---------------------------------------------------------------------------

// One mind: a current core that drifts during play, an original core it is
// reset from, an attitude tree, and through its Strategy base the plan it follows.
class KVN_API Agent : public Strategy {
public:
  Agent();
  Agent(signed char wickedness, signed char anarchy);
  ~Agent() override;

  // Identity, cores and derived values.
  void Init(signed char wickedness, signed char anarchy);
  void InitType();
  void UpdateSecondaryVars();
  unsigned short GetAlType();
  char* GetAlName();
  unsigned short GetID();
  _Core GetCore() const;
  _Core* GetCoreAddress();
  void SetCore(_Core& core);
  _Core GetOriginalCore() const;
  void SetOriginalCore(_Core& core);
  void ResetFromOriginal();
  void UpdateOriginalCore();
  void SetImpression(signed char meanness, signed char wealth, signed char beauty,
                     signed char intelligence, signed char foreignness, int which);
  void GetImpression(signed char& meanness, signed char& wealth, signed char& beauty,
                     signed char& intelligence, signed char& foreignness, int which);
  void SetSolidScores(signed char intelligence, signed char courage);
  void GetSolidScores(signed char& intelligence, signed char& courage);
  void SetSeemed_TrueToggles(int meanness, int wealth, int intelligence, int attitudeView);
  unsigned char GetTrueStatsByte();
  void Die();
  int IsDead();

  // Attitudes and first impressions.
  signed char AttitudeTo(_Core& other);
  signed char AttitudeTo(unsigned short id);
  void SetAttitudeTo(unsigned short id, signed char value, unsigned char which);
  int CreateNewAttitude(_Core& other);
  void SetAttitudesRoot(_Attitude* root, int keep);
  signed char AttitudeToItem(ItemScores& item);
  signed char InitialAttitudeModification(_Core& other, unsigned char flags);

  // Saving and two-step restoring.
  unsigned short FillSaveBuffer(unsigned char* buffer);
  void RestoreFromBufferStep1(unsigned char* block, unsigned short length);
  void RestoreFromBufferStep2(unsigned char* block, unsigned short length, Agent** population,
                              unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts);

  // Goal criteria and target search.
  unsigned short VerifyCriteria(_GoalDefNode* goal, _Core* candidate, ItemScores** items,
                                unsigned short itemCount);
  void FillCritAttitudesArray(signed char* attitudes, _Core* candidate, _GoalDefNode* goal);
  int ScanForCriterion(Agent* candidate, ItemScores** items, unsigned short itemCount,
                       _GoalDefNode* goal);
  int FindCriterionMatch(Agent** population, unsigned short count, ItemScores*** items,
                         unsigned short* itemCounts, unsigned short goalId, signed char filter);

  // Scanning and strategy choice.
  int Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId);
  int PickStrategy(Goal goal, _Core* objective, ItemScores* item);
  int IsNewStrategyMoreImportant(Strategy& candidate);
  int IsNewStrategyMoreImportant(signed char importance);
  int WasStrategyFailure(Strategy* candidate);
  int AdoptStrategyFromOneAction(Action* action, unsigned char importance);
  signed char ItemAcquisitionImportance(ItemScores& item);

  // Target assignment and execution.
  unsigned char ExecuteNextAction(void* param, Agent** population, unsigned short count,
                                  ItemScores*** items, unsigned short* itemCounts);
  int IsStrategyStillRelevant(Agent** population, unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts);
  int AssignTargetForNextAction(Agent** population, unsigned short count, ItemScores*** items,
                                unsigned short* itemCounts);
  int AssignTargetsForAction(Action* action, Agent** population, unsigned short count,
                             ItemScores*** items, unsigned short* itemCounts, Strategy* owner);
  int PrimeAllActionTargets(Strategy* candidate);
  signed char CalcNeutralSideMeanness(Agent** population, unsigned short count, Action* action);

  // Response to others' actions.
  int CalcResponse(Action& action);

  static unsigned short AutoNumber;

  unsigned char failureCount;
  unsigned char gotoCount;
  _Core core;
  _Core originalCore;
  unsigned char trueStats;
  unsigned char attitudeView;
  int coreSet;
  Action* currentAction; // a step of the plan's own list, not owned
  int probeOnly;
};

KVN_API void SetDynamicTACAssumptionPopulation(Agent** population, unsigned short count,
                                               ItemScores*** items, unsigned short* itemCounts);
KVN_API void FreeDynamicTACAssumptionPopulation();

// ---------------------------------------------------------------------------
// Social acceptance
// ---------------------------------------------------------------------------

KVN_API signed char AcceptDealProposal(Action* deal);
KVN_API signed char AcceptRequest(Action* request, _Core* requester);
KVN_API signed char MaxDiffWealth(_Core* judge, _Core* other);
KVN_API int AcceptDiffWealth(_Core* judge, _Core* other, short difference);
KVN_API unsigned char AcceptStatement(Action* statement, _Core* listener);
KVN_API unsigned char AcceptThreat(Action* threat, unsigned short goalId, Agent* threatened);
KVN_API short SelectItemForDealProposal(ItemScores** items, short count, _Core& judge,
                                        signed char low, signed char high);
KVN_API char* AbuseGenerator(_Core& speaker, _Core& other, unsigned char mode);

// ---------------------------------------------------------------------------
// Groups
// ---------------------------------------------------------------------------

// A party of agents acting as one mind, with a leader, members and a plan.
class KVN_API Group : public Agent {
public:
  Group();
  ~Group() override;

  void Dismantle();
  void DisposeStrategies();
  unsigned char ExecuteNextAction(void* param, Agent** population, unsigned short count,
                                  ItemScores*** items, unsigned short* itemCounts);
  unsigned char ExecuteMemberSelection(void* param, Agent** population, unsigned short count,
                                       ItemScores*** items, unsigned short* itemCounts);
  unsigned char ExecuteCommonEffort(void* param, Agent** population, unsigned short count,
                                    ItemScores*** items, unsigned short* itemCounts);
  unsigned char ExecuteDifferentActions(void* param, Agent** population, unsigned short count,
                                        ItemScores*** items, unsigned short* itemCounts);
  int AddMember(Agent* agent, int position);
  void RemoveMember(unsigned short index);
  void CalcCore();
  void SetLeader(unsigned short index);
  unsigned short GetLeaderIndex();
  Agent* GetLeader();
  _Core* GetLeaderCoreAddress();
  unsigned short GetMembersQty();
  Agent* GetMember(unsigned short index);
  _Core* GetMemberCoreAddress(unsigned short index);
  int IsGroupMember(unsigned short id);
  int FindCriterionMatch(unsigned short goalId);
  int AssignStrategy(unsigned short strategyId, unsigned short memberIndex, int keep);
  int AssignInitiatorsInGroupStrategy(Strategy* plan);
  void SetActionsOrder(int* order, int count);
  int PickStrategy(Goal goal, _Core* objective, ItemScores* item);
  int AssignGroupStrategy();
  unsigned char ActivityMode();
  void SetActivityMode(unsigned char mode);
  int Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId,
           void* param);
  unsigned short GetMemberCriterion();
  void SetMemberCriterion(unsigned short goalId);
  void SetNewMemberChkFn(int (*check)(void*));
  signed char CalcNeutralSideMeanness(Agent** population, unsigned short count, Action* action);

  unsigned char groupKind;
  unsigned char actionsMode;
  unsigned short memberLimit;
  unsigned short leaderIndex;
  unsigned short memberCount;
  unsigned char activityMode;
  Agent** members;        // owned table; the agents are not owned
  Strategy** memberPlans; // one slot per member, owned with the plans in it
  unsigned short memberCriterion;
  ActionFn newMemberCheck;
};

KVN_API Group* CreateGroup(Agent* founder, unsigned short strategyId, _Core* objective,
                           ItemScores* item);
KVN_API void SetDefaultMemberCheckFn(int (*check)(void*));

// ---------------------------------------------------------------------------
// Lifecycle, errors, utilities and settings
// ---------------------------------------------------------------------------

KVN_API int InitActionLib(ActionFn defaultAction);
KVN_API void FreeLibLists();

// Reads the definition tables from this directory instead of the program's
// own. Null or empty restores the default. Returns 1 when the path fits.
KVN_API int SetDefinitionsDirectory(const char* directory);

KVN_API int LastKVErrorCode();
KVN_API char* LastKVError();

KVN_API int Stop(char* text);
KVN_API int APIError();
KVN_API int Random(int low, int high);

// Random reseeds itself from the calendar clock on every call. A fixed clock
// value makes runs replayable; ResetRandomClock goes back to the real clock.
KVN_API void SetRandomClock(long long seconds);
KVN_API void ResetRandomClock();

// Message boxes behind Stop and APIError. The default handler writes the box
// to standard error and answers OK, so a headless host never blocks.
enum KvnMessageBoxButtons { KVN_MB_OK = 0, KVN_MB_OKCANCEL = 1 };
enum KvnMessageBoxIcon { KVN_MB_ICONNONE = 0, KVN_MB_ICONEXCLAMATION = 0x30 };
enum KvnDialogResult { KVN_IDOK = 1, KVN_IDCANCEL = 2 };
typedef int (*KvnMessageBoxFn)(const char* title, const char* text, int buttons, int icon);
// Installs a handler (null restores the default) and returns the previous one.
KVN_API KvnMessageBoxFn SetMessageBoxHandler(KvnMessageBoxFn handler);

KVN_API int SetSoloAssumptionMode(int on);
KVN_API int SetSoloActionMode(int on);
KVN_API int SetSuddenChangeUse(int on);
KVN_API unsigned short SetMaxFailures(unsigned short count);
KVN_API int SetHistoryUse(int on);
KVN_API unsigned short SetGoalItemAcquisitionID(unsigned short id);

// ---------------------------------------------------------------------------
// Events registry and personal logs
// ---------------------------------------------------------------------------

struct EventEntry {
  unsigned short firstKey;  // action id, strategy id or the host's value
  unsigned short secondKey; // objective id
  unsigned short thirdKey;  // item id, item flag or the host's value
  unsigned short* witnesses;
  unsigned short witnessCount;
  unsigned char kind; // 0 promise, 1 failed action, 2 failed strategy
};

class KVN_API PersonalLog {
public:
  PersonalLog();
  ~PersonalLog();
  PersonalLog(const PersonalLog&) = delete;
  PersonalLog& operator=(const PersonalLog&) = delete;

  void SetInitiatorID(unsigned short id);
  unsigned short GetInitiatorID();
  int GetEventIndex(unsigned short first, unsigned short second, unsigned short third,
                    unsigned char kind);
  int GetPromiseIndex(unsigned short first, unsigned short second, unsigned short third);
  int GetFailedActionIndex(unsigned short first, unsigned short second, unsigned short third);
  int GetFailedStrategyIndex(unsigned short first, unsigned short second, unsigned short third);
  int WasEventWitness(unsigned short first, unsigned short second, unsigned short third,
                      unsigned char kind, unsigned short witness);
  EventEntry* GetEvent(unsigned short index);
  int SetEvent(unsigned short first, unsigned short second, unsigned short third,
               unsigned char kind, unsigned short index);
  EventEntry* AddEvent(unsigned short first, unsigned short second, unsigned short third,
                       unsigned char kind);
  void RemoveEvent(unsigned short index);
  int ReallocLog(int count);
  void DisconnectPointer();

  unsigned short capacity;
  unsigned short initiatorId;
  unsigned short writePosition;
  unsigned short count;
  EventEntry* entries;
};

class KVN_API EventsRegistry {
public:
  EventsRegistry();
  ~EventsRegistry();
  EventsRegistry(const EventsRegistry&) = delete;
  EventsRegistry& operator=(const EventsRegistry&) = delete;

  int Register(unsigned short initiator, unsigned short first, unsigned short second,
               unsigned short third, unsigned char kind);
  int IsEventRegistered(unsigned short initiator, unsigned short first, unsigned short second,
                        unsigned short third, unsigned char kind);
  EventEntry* GetEventEntry(unsigned short initiator, unsigned short first, unsigned short second,
                            unsigned short third, unsigned char kind);
  int Unregister(unsigned short initiator, unsigned short first, unsigned short second,
                 unsigned short third, unsigned char kind);
  PersonalLog* GetInitiatorLog(unsigned short initiator);
  PersonalLog* AddInitiatorLog(unsigned short initiator);
  int RemoveInitiatorLog(unsigned short initiator);
  int ReallocRegistry(int count);
  int Clear();

  PersonalLog* logs;
  unsigned short logCount;
};

KVN_API void AddWitnessToEvent(EventEntry* entry, unsigned short witness);
KVN_API void RemoveWitnessFromEvent(EventEntry* entry, unsigned short witness);
KVN_API int IsEventWitness(EventEntry* entry, unsigned short witness);

// ---------------------------------------------------------------------------
// Thoughts, history and verbal output
// ---------------------------------------------------------------------------

KVN_API char* GetLastThought();
KVN_API char* GetVerbalOutput();
KVN_API EventsRegistry* GetHistoryAddress();
KVN_API int ClearHistory();

#endif // KVN_H
