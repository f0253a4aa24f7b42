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

// ---------------------------------------------------------------------------
// Named codes
// ---------------------------------------------------------------------------

/// Result codes of Action::Execute, Strategy::ExecuteNextAction,
/// Agent::ExecuteNextAction and Group::ExecuteNextAction (an unsigned char).
/// Codes 4 to 18 say why the initiator refused the step: its checks failed.
enum KvnExecutionResult : unsigned char {
  /// executed and the action function reported success (or, when probing, every check passed)
  KVN_EXECUTED = 0,
  KVN_FUNCTION_FAILED = 1, ///< executed, but the action function returned 0
  /// nothing executed: no plan, plan ended or no longer relevant, step not ready, no initiator or
  /// no action function
  KVN_NOT_EXECUTABLE = 2,
  KVN_NO_TARGET = 3,              ///< no target could be found for the step
  KVN_TOO_GOOD = 4,               ///< the action is far more good than the initiator
  KVN_TOO_WICKED = 5,             ///< the action is far more wicked than the initiator
  KVN_TOO_LAWFUL = 6,             ///< the action is far more lawful than the initiator
  KVN_TOO_CHAOTIC = 7,            ///< the action is far more chaotic than the initiator
  KVN_NOT_INTELLIGENT_ENOUGH = 8, ///< the initiator's intelligence is below the action's minimum
  /// never returned by the engine; named so that a host's message table can cover it
  KVN_TOO_SMART = 9,
  KVN_LACKS_COURAGE = 10,     ///< the initiator lacks the courage (Vital actions)
  KVN_TOO_FOREIGN = 11,       ///< the objective is too foreign for the initiator
  KVN_DEAL_NOT_WORTH_IT = 12, ///< the deal is not worth the objective's while (Commercial actions)
  /// a clever initiator does not attack a stronger objective (Vital actions)
  KVN_OBJECTIVE_TOO_STRONG = 13,
  /// never returned by execution; AcceptThreat's hollow threat has this value
  KVN_NOT_BELIEVED = 14,
  /// the initiator likes the objective more than the action allows
  KVN_ATTITUDE_ABOVE_MAXIMUM = 15,
  /// the initiator likes the objective less than the action allows
  KVN_ATTITUDE_BELOW_MINIMUM = 16,
  /// never returned by the engine; named so that a host's message table can cover it
  KVN_SILENT_FAILURE = 17,
  KVN_FAILED_BEFORE = 18,  ///< the same deed failed before (only when probing with history use on)
  KVN_PLAN_ABANDONED = 19, ///< the plan was abandoned after repeated failures
};

/// The engine's last error codes, as LastKVErrorCode returns them.
enum KvnErrorCode : int {
  KVN_OK = 0,                  ///< "KVN: Operation completed successfully"
  KVN_INVALID_PARAMETERS = -1, ///< "KVN: Invalid parameter(s)": an argument missing or out of range
  /// "KVN: NULL pointer property": an object lacks a reference the call needs
  KVN_NULL_POINTER_PROPERTY = -2,
  KVN_PERSON_IS_DEAD = -3, ///< "KVN: The person is dead": defined, never set
  KVN_OUT_OF_MEMORY = -4,  ///< "KVN: Could not allocate memory"
  /// "KVN: The saved form would be longer than 65535 bytes": a fill was refused
  KVN_TOO_LONG_TO_SAVE = -5,
};

/// Group::activityMode, as Group::ActivityMode returns it.
enum KvnGroupActivity : unsigned char {
  /// dismantled or never started: ExecuteNextAction returns KVN_NOT_EXECUTABLE
  KVN_GROUP_INACTIVE = 0,
  KVN_GROUP_GATHERING = 1, ///< enrolling members, one plan step per turn
  KVN_GROUP_EXECUTING = 2, ///< complete and following its plan
};

/// Group::groupKind.
enum KvnGroupKind : unsigned char {
  KVN_GROUP_PLAIN = 0, ///< led by its leader; dismantled when the leader is missing or dead
  /// reports no leader, takes its members' best intelligence, survives any member's death
  KVN_GROUP_LEADERLESS = 2,
  /// founded around a strategy by CreateGroup; dismantled once its members' plans are done
  KVN_GROUP_FOUNDED = 3,
};

/// Group::actionsMode: how a complete group executes.
enum KvnGroupActionsMode : unsigned char {
  KVN_ALL_OR_NOTHING = 0, ///< every member's step is aimed first, then all are executed in order
  /// members act in turn; when a step finds no target the earlier members step back
  KVN_IN_TURN_WITH_STEP_BACK = 1,
  KVN_IN_TURN = 2,       ///< members act in turn
  KVN_COMMON_EFFORT = 3, ///< the group acts as one agent
};

/// The member index that names the group itself (Group::AssignStrategy).
enum KvnGroupMember : unsigned short { KVN_THE_GROUP_ITSELF = 65535 };

/// Answers of AcceptDealProposal and AcceptRequest: 0 refuses, any positive
/// value accepts, and a larger value accepts more willingly.
enum KvnAcceptance : int {
  KVN_REFUSED = 0, ///< refused
  KVN_AGREES = 1,  ///< accepted, without enthusiasm; above 1: willingly
};

/// AcceptStatement's answer when the story is believed; any other answer is
/// the KvnExecutionResult that made the listener doubt it (KVN_NOT_EXECUTABLE
/// for invalid arguments).
enum KvnStatementAnswer : unsigned char { KVN_BELIEVED = 0 };

/// Answers of AcceptThreat.
enum KvnThreatAnswer : unsigned char {
  KVN_THREAT_ACCEPTED = 0, ///< the threatened gives in to the conditions
  KVN_THREAT_INVALID = 2,  ///< the threat lacks a target or one of its two reported actions
  KVN_THREAT_REFUSED = 12, ///< the conditions are refused
  KVN_THREAT_HOLLOW = 14,  ///< the threatened does not believe the threat
};

/// Which value of an attitude node a reading takes (GetAttitude's view,
/// Agent::attitudeView).
enum KvnAttitudeView : int {
  KVN_VIEW_VALUE0 = 0, ///< reads _Attitude::value0
  KVN_VIEW_VALUE1 = 1, ///< reads _Attitude::value1, the engine's default view
};

/// Which values of an attitude node a change sets (the target of
/// ModifyAttitude and UpdateAttitude, the `which` of Agent::SetAttitudeTo).
/// Any other value changes neither.
enum KvnAttitudeTarget : unsigned char {
  KVN_ATTITUDE_VALUE1 = 0, ///< value1 only
  KVN_ATTITUDE_VALUE0 = 1, ///< value0 only
  KVN_ATTITUDE_BOTH = 2,   ///< both values, as the engine itself always does
};

/// The value that marks a missing score, bound or attitude everywhere
/// (GetAttitude finds no attitude, a goal bound is not set, an action has no
/// definition scores).
enum KvnMissingValue : signed char { KVN_NO_VALUE = -127 };

/// Bits of a toggles byte (Agent::trueStats, the toggles of Action::Execute
/// and CalcOpinion, the flags of Agent::InitialAttitudeModification): a set
/// bit judges the other by the true half of a seemed/true pair.
enum KvnTrueScoreToggle : unsigned char {
  KVN_TRUE_MEANNESS = 0x01,     ///< meanness
  KVN_TRUE_WEALTH = 0x02,       ///< wealth
  KVN_TRUE_INTELLIGENCE = 0x04, ///< intelligence
};

/// _Core::environment: the tone of the last action a being received.
enum KvnEnvironment : unsigned char {
  KVN_FRIENDLY = 1, ///< its attitude change was positive
  KVN_NEUTRAL = 2,  ///< it changed no attitude
  KVN_HOSTILE = 3,  ///< its attitude change was negative
};

/// Goal identifiers with a meaning of their own in a plan (Strategy::goal).
enum KvnPlanGoal : unsigned short {
  KVN_NO_PLAN = 0, ///< the plan is empty or ended
  /// a plan of one action the agent takes on (Agent::AdoptStrategyFromOneAction)
  KVN_ONE_ACTION_PLAN_GOAL = 255,
};

/// Special values of a step's failure jump (Action::failureGoto); any other
/// value is the action reference of the step to continue with.
enum KvnFailureJump : unsigned char {
  KVN_NO_FAILURE_JUMP = 0,    ///< repeated failure abandons the plan
  KVN_CONDITIONAL_STEP = 255, ///< a failure moves on uncounted, a success ends the plan
};

/// The entry of _StrategyDefNode::reported1Index and reported2Index for a
/// step without that reported action.
enum KvnReportedIndex : unsigned char { KVN_NO_REPORTED_ACTION = 255 };

/// EventEntry::kind.
enum KvnEventKind : unsigned char {
  KVN_EVENT_PROMISE = 0,         ///< a promise made
  KVN_EVENT_FAILED_ACTION = 1,   ///< a step that failed against an objective
  KVN_EVENT_FAILED_STRATEGY = 2, ///< a plan abandoned against an objective
};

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
KVN_API std::size_t BSGetSaveBufferSize(const _Core& core);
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
KVN_API std::size_t GetAttitudeTreeDumpSize(_Attitude* root);
KVN_API _Attitude* RestoreAttitudeTreeFromBuffer(unsigned char* buffer, unsigned short length);
KVN_API void Attitudes2String(_Attitude* root, char* text);
KVN_API std::size_t Attitudes2StringN(_Attitude* root, char* text, std::size_t capacity);
KVN_API std::size_t GetAttitudes2StringSize(_Attitude* root);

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
  std::size_t GetSaveBufferSize();
  void RestoreFromBuffer(unsigned char* image, _Core** cores, unsigned short count,
                         ItemScores*** items, unsigned short* itemCounts);
  std::size_t RestoreFromBuffer(const unsigned char* image, std::size_t length, _Core** cores,
                                unsigned short count, ItemScores*** items,
                                unsigned short* itemCounts);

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
  std::size_t GetSaveBufferSize();
  void RestoreFromBuffer(unsigned char* image, _Core** cores, unsigned short count,
                         ItemScores*** items, unsigned short* itemCounts);
  std::size_t RestoreFromBuffer(const unsigned char* image, std::size_t length, _Core** cores,
                                unsigned short count, ItemScores*** items,
                                unsigned short* itemCounts);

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

// Moves a plan: ends the plan `into` follows, then hands it every field of
// `from` (goal, identifier, objective, item, action list, cursor, scores);
// `from` is left an empty plan that its owner still destroys.
KVN_API void AdoptStrategy(Strategy* into, Strategy* from);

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
  std::size_t GetSaveBufferSize();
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
KVN_API const char* GetDefinitionsDirectory();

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
