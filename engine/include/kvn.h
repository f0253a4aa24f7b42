/// @file kvn.h
/// The public interface of the kvn behaviour engine.
///
/// A game links libkvn.so and includes this one header. Every exported class
/// and function lives in the global namespace with C++ linkage.
///
/// Conventions that hold for every declaration below:
/// - Scores are signed 8-bit values meant to lie in -100..100; identifiers of
///   beings, goals, actions, strategies and mind sets and all counts are
///   unsigned 16-bit. KVN_NO_VALUE (-127) marks a missing score, bound or
///   attitude everywhere.
/// - Errors are reported by return values and by one engine-wide last error
///   code (LastKVErrorCode, KvnErrorCode), never by exceptions. A call that
///   reports errors sets the code to KVN_OK when it starts, unless its comment
///   says otherwise; a call whose comment names no code leaves it as it is.
/// - Truth values are ints: 0 false, 1 true.
/// - Pointers the host passes in stay the host's: the engine keeps a pointer
///   only where a comment says so, and the host keeps such objects alive
///   while the engine may use them.
/// - Saved forms are little-endian byte layouts written into buffers the
///   host supplies; every fill returns the number of bytes written, which
///   fits 16 bits. Ask the matching size query first (GetSaveBufferSize,
///   BSGetSaveBufferSize, GetAttitudeTreeDumpSize): a form longer than 65535
///   bytes is not written at all (the fill returns 0 and sets
///   KVN_TOO_LONG_TO_SAVE).
/// - The engine is single-threaded by contract. It creates no threads and
///   locks nothing; all its state (definitions, settings, last error, thought
///   and verbal-output buffers, target-search population, history) is shared
///   by every caller. Drive it from one thread, one agent at a time; a host
///   that calls it from several threads must serialise the calls. An action
///   function may call back into the engine while the engine's call runs.
#ifndef KVN_H
#define KVN_H

#include <cstddef>

#if defined(KVN_BUILDING_LIBRARY)
#define KVN_API __attribute__((visibility("default")))
#else
/// Marks what the engine library exports; empty for a host.
#define KVN_API
#endif

/// The one callback type of the engine: action functions, which carry out an
/// action and return non-zero for success and 0 for failure, and group member
/// checks, which return non-zero to let a candidate join. The pointer is the
/// host's own, handed through unchanged.
/// @ingroup actions
typedef int (*ActionFn)(void*);

// ---------------------------------------------------------------------------
// Named codes
// ---------------------------------------------------------------------------

/// Result codes of Action::Execute, Strategy::ExecuteNextAction,
/// Agent::ExecuteNextAction and Group::ExecuteNextAction (an unsigned char).
/// Codes 4 to 18 say why the initiator refused the step: its checks failed.
/// @ingroup actions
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
/// @ingroup errors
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
/// @ingroup groups
enum KvnGroupActivity : unsigned char {
  /// dismantled or never started: ExecuteNextAction returns KVN_NOT_EXECUTABLE
  KVN_GROUP_INACTIVE = 0,
  KVN_GROUP_GATHERING = 1, ///< enrolling members, one plan step per turn
  KVN_GROUP_EXECUTING = 2, ///< complete and following its plan
};

/// Group::groupKind.
/// @ingroup groups
enum KvnGroupKind : unsigned char {
  KVN_GROUP_PLAIN = 0, ///< led by its leader; dismantled when the leader is missing or dead
  /// reports no leader, takes its members' best intelligence, survives any member's death
  KVN_GROUP_LEADERLESS = 2,
  /// founded around a strategy by CreateGroup; dismantled once its members' plans are done
  KVN_GROUP_FOUNDED = 3,
};

/// Group::actionsMode: how a complete group executes.
/// @ingroup groups
enum KvnGroupActionsMode : unsigned char {
  KVN_ALL_OR_NOTHING = 0, ///< every member's step is aimed first, then all are executed in order
  /// members act in turn; when a step finds no target the earlier members step back
  KVN_IN_TURN_WITH_STEP_BACK = 1,
  KVN_IN_TURN = 2,       ///< members act in turn
  KVN_COMMON_EFFORT = 3, ///< the group acts as one agent
};

/// The member index that names the group itself (Group::AssignStrategy).
/// @ingroup groups
enum KvnGroupMember : unsigned short { KVN_THE_GROUP_ITSELF = 65535 };

/// Answers of AcceptDealProposal and AcceptRequest: 0 refuses, any positive
/// value accepts, and a larger value accepts more willingly.
/// @ingroup social
enum KvnAcceptance : int {
  KVN_REFUSED = 0, ///< refused
  KVN_AGREES = 1,  ///< accepted, without enthusiasm; above 1: willingly
};

/// AcceptStatement's answer when the story is believed; any other answer is
/// the KvnExecutionResult that made the listener doubt it (KVN_NOT_EXECUTABLE
/// for invalid arguments).
/// @ingroup social
enum KvnStatementAnswer : unsigned char { KVN_BELIEVED = 0 };

/// Answers of AcceptThreat.
/// @ingroup social
enum KvnThreatAnswer : unsigned char {
  KVN_THREAT_ACCEPTED = 0, ///< the threatened gives in to the conditions
  KVN_THREAT_INVALID = 2,  ///< the threat lacks a target or one of its two reported actions
  KVN_THREAT_REFUSED = 12, ///< the conditions are refused
  KVN_THREAT_HOLLOW = 14,  ///< the threatened does not believe the threat
};

/// Which value of an attitude node a reading takes (GetAttitude's view,
/// Agent::attitudeView).
/// @ingroup attitudes
enum KvnAttitudeView : int {
  KVN_VIEW_VALUE0 = 0, ///< reads _Attitude::value0
  KVN_VIEW_VALUE1 = 1, ///< reads _Attitude::value1, the engine's default view
};

/// Which values of an attitude node a change sets (the target of
/// ModifyAttitude and UpdateAttitude, the `which` of Agent::SetAttitudeTo).
/// Any other value changes neither.
/// @ingroup attitudes
enum KvnAttitudeTarget : unsigned char {
  KVN_ATTITUDE_VALUE1 = 0, ///< value1 only
  KVN_ATTITUDE_VALUE0 = 1, ///< value0 only
  KVN_ATTITUDE_BOTH = 2,   ///< both values, as the engine itself always does
};

/// The value that marks a missing score, bound or attitude everywhere
/// (GetAttitude finds no attitude, a goal bound is not set, an action has no
/// definition scores).
/// @ingroup personality
enum KvnMissingValue : signed char { KVN_NO_VALUE = -127 };

/// Bits of a toggles byte (Agent::trueStats, the toggles of Action::Execute
/// and CalcOpinion, the flags of Agent::InitialAttitudeModification): a set
/// bit judges the other by the true half of a seemed/true pair.
/// @ingroup personality
enum KvnTrueScoreToggle : unsigned char {
  KVN_TRUE_MEANNESS = 0x01,     ///< meanness
  KVN_TRUE_WEALTH = 0x02,       ///< wealth
  KVN_TRUE_INTELLIGENCE = 0x04, ///< intelligence
};

/// _Core::environment: the tone of the last action a being received.
/// @ingroup personality
enum KvnEnvironment : unsigned char {
  KVN_FRIENDLY = 1, ///< its attitude change was positive
  KVN_NEUTRAL = 2,  ///< it changed no attitude
  KVN_HOSTILE = 3,  ///< its attitude change was negative
};

/// Goal identifiers with a meaning of their own in a plan (Strategy::goal).
/// @ingroup actions
enum KvnPlanGoal : unsigned short {
  KVN_NO_PLAN = 0, ///< the plan is empty or ended
  /// a plan of one action the agent takes on (Agent::AdoptStrategyFromOneAction)
  KVN_ONE_ACTION_PLAN_GOAL = 255,
};

/// Special values of a step's failure jump (Action::failureGoto); any other
/// value is the action reference of the step to continue with.
/// @ingroup actions
enum KvnFailureJump : unsigned char {
  KVN_NO_FAILURE_JUMP = 0,    ///< repeated failure abandons the plan
  KVN_CONDITIONAL_STEP = 255, ///< a failure moves on uncounted, a success ends the plan
};

/// The entry of _StrategyDefNode::reported1Index and reported2Index for a
/// step without that reported action.
/// @ingroup actions
enum KvnReportedIndex : unsigned char { KVN_NO_REPORTED_ACTION = 255 };

/// EventEntry::kind.
/// @ingroup history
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

/// @addtogroup personality
/// @{

/// The personality core of a being. The engine and the host refer to a being
/// at run time by the address of its current core (Agent::GetCoreAddress).
/// Its saved image is 48 bytes (BSFillSaveBuffer); the in-memory layout is
/// not the saved layout. Paired scores hold how the being seems to others and
/// how it truly is; the toggles (KvnTrueScoreToggle) say which half is read.
struct _Core {
  /// Alignment type: 0 to 10 for the eleven built-in alignments (Agent::GetAlName);
  /// above 10, the mind set whose identifier is type - 10.
  unsigned short type;
  signed char wickedness;         ///< good (negative) to evil (positive), -100..100
  signed char anarchy;            ///< lawful (negative) to chaotic (positive), -100..100
  signed char initialAttitude;    ///< attitude toward a being met for the first time (derived)
  signed char attitudeChangeUnit; ///< scale of attitude changes (derived)
  signed char suddenChangeProb;   ///< percent chance of a sudden change (derived)
  signed char wickednessFactor;   ///< derived from wickedness and anarchy; kept and saved
  signed char seemedMeanness;     ///< combat capability as it seems to others
  signed char meanness;           ///< true combat capability
  signed char seemedWealth;       ///< wealth as it seems
  signed char wealth;             ///< true wealth
  signed char beauty;             ///< beauty (one value)
  signed char foreignness;        ///< origin: the farther apart, the more alien
  signed char seemedIntelligence; ///< intelligence as it seems
  signed char intelligence;       ///< true intelligence
  signed char courage;            ///< courage (one value)
  short user1;                    ///< the host's first score, compared with goal bounds
  short user2;                    ///< the host's second score
  short user3;                    ///< the host's third score
  unsigned short id;              ///< identifier of the being, given by Agent
  /// Root of the being's attitude tree, owned by the core's agent (freed with
  /// DelAttitudeTree when the agent is destroyed).
  _Attitude* attitudes;
  _Core* lastInitiator;                ///< the being that last acted on this one; not owned
  unsigned char environment;           ///< tone of the last action received (KvnEnvironment)
  unsigned short lastReceivedActionId; ///< identifier of the last action received
  unsigned short lastActionId;         ///< identifier of the last action executed
  int dead;                            ///< non-zero when the being is dead
  /// Between the two restore steps: the saved identifier of the last initiator,
  /// which BSRestoreFromBufferStep2 turns into lastInitiator.
  unsigned short savedLastInitiatorId;
};

/// The scores of an item a being owns. Items belong to the host; they reach
/// the engine as one array of ItemScores pointers per being with a parallel
/// array of counts.
struct ItemScores {
  unsigned short id;        ///< identifier of the item, unique per owner; 0 is never found
  unsigned short ownerId;   ///< id of the owning being
  signed char auxScore1;    ///< further score, varied by opinions and compared by lie checks
  signed char auxScore2;    ///< the same
  signed char meanness;     ///< combat value of the item
  signed char foreignness;  ///< foreignness of the item
  signed char wealth;       ///< value on the wealth scale
  signed char beauty;       ///< beauty
  signed char intelligence; ///< intelligence score of the item
  signed char beautyFactor; ///< weight of its beauty in a being's attitude toward it
  int isMoney;              ///< non-zero for money, which no item goal limits in wealth
  unsigned short user1;     ///< the host's first value, compared with item goal bounds
  unsigned short user2;     ///< the host's second value
  unsigned short user3;     ///< the host's third value
  unsigned char spare[2];   ///< not read by the engine
};

/// Writes the core's saved block into `buffer`: the 48-byte image, then the
/// dump of its attitude tree. The last initiator is saved as its id. Returns
/// the length written, BSGetSaveBufferSize(core); 0 for a null buffer, and 0
/// with KVN_TOO_LONG_TO_SAVE, writing nothing, when the block would be longer
/// than 65535 bytes.
/// @ingroup saving
KVN_API unsigned short BSFillSaveBuffer(_Core core, unsigned char* buffer);
/// The length of the core's saved block: 48 + 4 per attitude. Sets no error.
/// @ingroup saving
KVN_API std::size_t BSGetSaveBufferSize(const _Core& core);
/// First restore step: `target` becomes the core saved in the `length` bytes
/// of `block`, with a new attitude tree that `target`'s owner then owns. The
/// previous content of `target` is overwritten, not freed. A null block or
/// one shorter than 48 bytes leaves `target` cleared. The last initiator stays
/// an id until step 2.
/// @ingroup saving
KVN_API void BSRestoreFromBufferStep1(unsigned char* block, unsigned short length, _Core* target);
/// Second restore step, once every core of the population exists again: the
/// saved last initiator becomes the core of `cores` (`count` entries) with
/// that id, or none.
/// @ingroup saving
KVN_API void BSRestoreFromBufferStep2(_Core* core, _Core** cores, unsigned short count);
/// The first non-null core among the first `count` of `cores` whose id is
/// `id`, or null.
/// @ingroup saving
KVN_API _Core* FindBSAddress(unsigned short id, _Core** cores, unsigned short count);
/// The first item of the `arrayCount` arrays (each with its count in
/// `counts`) whose id and owner id match, or null. Item id 0 finds nothing.
/// @ingroup saving
KVN_API ItemScores* FindItemAddress(unsigned short itemId, unsigned short ownerId,
                                    unsigned short arrayCount, ItemScores*** arrays,
                                    unsigned short* counts);
/// @}

// ---------------------------------------------------------------------------
// Attitude tree
// ---------------------------------------------------------------------------

/// @addtogroup attitudes
/// @{

/// A node of an attitude tree: an unbalanced binary search tree keyed by the
/// other being's id (by criterion number in goal definitions). Nodes are
/// allocated by the functions below, and a tree is freed with DelAttitudeTree.
/// The engine keeps an index beside a deep tree, which the functions below
/// keep up to date: change a tree's links only through them (a tree built by
/// hand and handed to the engine is fine).
/// Attitudes run from -99 (hostile) to 99 (loving).
struct _Attitude {
  unsigned short id;  ///< the other being's id
  signed char value0; ///< the attitude read with view 0 (KVN_VIEW_VALUE0)
  signed char value1; ///< the attitude read with view 1, the engine's default view
  _Attitude* higher;  ///< subtree of larger ids
  _Attitude* lower;   ///< subtree of smaller ids
};

/// The attitude toward `id` in the tree: value1 with view 1, value0 with any
/// other view; KVN_NO_VALUE when there is none.
KVN_API signed char GetAttitude(unsigned short id, _Attitude* root, int view);
/// Adds a node for `id` with both values `value` (stored as given). Returns 1
/// when added; 0 when `root` is null, `id` is in the tree already (nothing
/// changes) or memory ran out.
KVN_API int AddAttitude(unsigned short id, signed char value, _Attitude** root);
/// Changes the attitude toward `id` by `change`, limited to -99..99, in the
/// values `target` selects (KvnAttitudeTarget). Returns 1 when `id` is in the
/// tree, else 0.
KVN_API int ModifyAttitude(unsigned short id, short change, _Attitude* root, unsigned char target);
/// Sets the attitude toward `id` to `value`, limited to -99..99, in the values
/// `target` selects, adding a node when there is none. Returns 1 on success,
/// 0 when `root` is null or memory ran out.
KVN_API int UpdateAttitude(unsigned short id, signed char value, _Attitude** root,
                           unsigned char target);
/// Frees the whole tree and sets `*root` to null; a null `root` does nothing.
KVN_API void DelAttitudeTree(_Attitude** root);
/// A copy of the tree that the caller owns and frees with DelAttitudeTree;
/// part of it may be missing when memory runs out.
KVN_API _Attitude* CopyAttitudeTree(_Attitude* root);
/// Writes the tree as 4-byte entries (id, value0, value1) in post-order and
/// returns the length, GetAttitudeTreeDumpSize(root). Returns 0 for a null
/// buffer, and 0 with KVN_TOO_LONG_TO_SAVE, writing nothing, for a tree of
/// more than 16383 nodes.
/// @ingroup saving
KVN_API unsigned short DumpAttitudeTree2Buffer(_Attitude* root, unsigned char* buffer);
/// The length of the tree's dump: 4 bytes per node. Sets no error.
/// @ingroup saving
KVN_API std::size_t GetAttitudeTreeDumpSize(_Attitude* root);
/// A new tree, owned by the caller, rebuilt from the whole entries within
/// `length` bytes of a dump; entries with id 0 are skipped. Null when there
/// are none.
/// @ingroup saving
KVN_API _Attitude* RestoreAttitudeTreeFromBuffer(unsigned char* buffer, unsigned short length);
/// Appends "att to ID=VALUE," for every node in ascending id order (value0)
/// to the terminated text. Writes without a bound: size the buffer with
/// GetAttitudes2StringSize, or use Attitudes2StringN.
KVN_API void Attitudes2String(_Attitude* root, char* text);
/// Attitudes2String into a buffer of `capacity` bytes: appends whole items
/// only, in order, as long as they fit, and always leaves the text terminated
/// (a text with no terminator within `capacity` is cut to make room for one).
/// Returns the capacity the whole text needs: the text already there, every
/// item and the terminator; the text is complete when that is at most
/// `capacity`. A null text or a capacity of 0 writes nothing and returns
/// GetAttitudes2StringSize(root).
KVN_API std::size_t Attitudes2StringN(_Attitude* root, char* text, std::size_t capacity);
/// The size of a buffer that holds Attitudes2String's items of the tree
/// alone, with the terminator.
KVN_API std::size_t GetAttitudes2StringSize(_Attitude* root);
/// @}

// ---------------------------------------------------------------------------
// Definitions loaded from the five tables
// ---------------------------------------------------------------------------
//
// InitActionLib builds the definition lists from the tables; FreeLibLists
// frees them. The engine owns every entry: a pointer a lookup returns stays
// valid until FreeLibLists (or the next InitActionLib), and the host reads
// entries but never frees them.

/// @addtogroup definitions
/// @{

/// A goal identifier and an importance, passed by value. Goal identifier 0
/// means no plan (KVN_NO_PLAN); 255 marks a one-action plan.
struct Goal {
  unsigned short id;        ///< goal identifier
  unsigned char importance; ///< importance of plans for the goal
  unsigned char spare;      ///< unused
};

/// A calling module: a program or library, named in kvparam.db, whose
/// exported functions actions name. Module 0 is the engine library.
struct CallingModule {
  void* module;      ///< loaded module handle, or null when loading failed
  unsigned short id; ///< the module's identifier in kvparam.db
};

/// A goal: the criteria a being (identifiers below 200) or an item (200 and
/// above) must meet, as lower and upper bounds in two cores.
struct _GoalDefNode {
  unsigned short id;           ///< goal identifier
  unsigned char importance;    ///< 0: a criterion goal, which starts no plan but aims steps
  char description[27];        ///< the description, always terminated
  _Core low;                   ///< lower bounds; KVN_NO_VALUE = no bound
  _Core high;                  ///< upper bounds
  unsigned char compType;      ///< what the bounds are relative to
  unsigned char attDir;        ///< direction of the attitude bounds
  unsigned char identityFlag;  ///< identity test on last actions: what is compared
  unsigned short idFlag;       ///< identity test on last actions: the action identifier
  unsigned short userDefAttId; ///< the being whose attitude the user-defined bound limits
  unsigned short attRefAct;    ///< action reference of the step whose objective attitudes limit
  unsigned short incGoalId;    ///< an included goal that must hold as well; 0 = none
  _GoalDefNode* next;          ///< next goal of the list
};

/// An action definition.
struct _ActionDefNode {
  unsigned short id;           ///< action identifier; 0 is the built-in "<initiator>" entry
  char name[17];               ///< the verb, at most 16 characters, always terminated
  ActionFn actionFn;           ///< the function that carries it out (LinkFnToAction changes it)
  unsigned short moduleId;     ///< calling module of the function; 0 = the engine library
  unsigned char actionType;    ///< an ActionType
  signed char difficulty;      ///< difficulty
  signed char wickedness;      ///< wickedness
  signed char anarchy;         ///< anarchy
  signed char attitudeChange;  ///< attitude change the action causes in its objective
  signed char minIntelligence; ///< least intelligence of an initiator
  signed char requiredCourage; ///< courage an initiator needs
  signed char minAttitude;     ///< least attitude of the initiator toward the objective
  signed char maxAttitude;     ///< greatest attitude of the initiator toward the objective
  _ActionDefNode* next;        ///< next action of the list
};

/// A strategy definition: a goal it serves and its steps, each with its
/// target-assignment bytes and up to two reported actions.
struct _StrategyDefNode {
  unsigned short id;           ///< strategy identifier
  char name[16];               ///< name, at most 15 characters, which thoughts quote
  char description[51];        ///< description, at most 50 characters
  Goal goal;                   ///< the goal it serves and the importance of its plans
  signed char maxIntelligence; ///< highest intelligence of a mind that uses it
  unsigned char strategyType;  ///< 0 "Regular" (agents and groups), 1 "Squad" (groups only)
  unsigned short actionCount;  ///< number of main steps
  unsigned short* actionIds;   ///< action identifier of each main step
  unsigned char* tac;          ///< target-assignment criteria of each main step
  unsigned char* refTac;       ///< reference TAC of each main step
  unsigned char* failureGoto;  ///< failure jump of each main step (KvnFailureJump)
  unsigned char*
      reported1Index; ///< index of each step's first reported action; KVN_NO_REPORTED_ACTION = none
  unsigned char* reported2Index;       ///< index of each step's second reported action;
                                       ///< KVN_NO_REPORTED_ACTION = none
  unsigned short reported1Count;       ///< number of first reported actions
  unsigned short* reported1Ids;        ///< their action identifiers
  unsigned char* reported1Tac;         ///< their target-assignment criteria
  unsigned char* reported1RefTac;      ///< their reference TACs
  unsigned char* reported1FailureGoto; ///< their failure jumps
  unsigned short reported2Count;       ///< number of second reported actions
  unsigned short* reported2Ids;        ///< their action identifiers
  unsigned char* reported2Tac;         ///< their target-assignment criteria
  unsigned char* reported2RefTac;      ///< their reference TACs
  unsigned char* reported2FailureGoto; ///< their failure jumps
  unsigned short difficultySum;        ///< sum of the steps' difficulties, which orders the list
  _StrategyDefNode* next;              ///< next strategy of the list
};

/// A mind set: a designer-defined alignment that replaces the built-in
/// derived values and influences of the beings whose type names it.
struct _MindDefNode {
  unsigned short id;              ///< mind-set identifier; a core's type is id + 10
  char description[26];           ///< name, at most 25 characters
  signed char lowWickedness;      ///< wickedness range it matches (GetMatchMindNode)
  signed char highWickedness;     ///< upper end of the range
  signed char lowAnarchy;         ///< anarchy range it matches
  signed char highAnarchy;        ///< upper end of the range
  signed char initialAttitude;    ///< a core's initial attitude
  signed char attitudeChangeUnit; ///< a core's attitude change unit
  signed char suddenChangeProb;   ///< a core's sudden-change probability
  signed char inflMeanDiff;       ///< first impressions: weight of the difference in meanness
  signed char inflMean;           ///< first impressions: weight of the other's meanness
  signed char inflWealDiff;       ///< first impressions: weight of the difference in wealth
  signed char inflWeal;           ///< first impressions: weight of the other's wealth
  signed char inflBeauDiff;       ///< first impressions: weight of the difference in beauty
  signed char inflBeau;           ///< first impressions: weight of the other's beauty
  signed char inflIntDiff;        ///< first impressions: weight of the difference in intelligence
  signed char inflInt;            ///< first impressions: weight of the other's intelligence
  signed char inflAlienDiff;      ///< first impressions: weight of the difference in foreignness
  signed char itemInflMean;       ///< attitude to items: weight of the item's meanness
  signed char itemInflBeau;       ///< attitude to items: weight of its beauty
  signed char itemInflWeal;       ///< attitude to items: weight of its wealth
  signed char itemInflIntel;      ///< attitude to items: weight of its intelligence
  _MindDefNode* next;             ///< next mind set of the list
};

/// The goal definition with this identifier (the last record of it in the
/// table), or null.
KVN_API _GoalDefNode* GetGoalNode(unsigned short id);
/// The action definition with this identifier, or null; 0 finds "<initiator>".
KVN_API _ActionDefNode* GetActionNode(unsigned short id);
/// The strategy definition with this identifier (of several, the one with the
/// lowest difficulty sum), or null.
KVN_API _StrategyDefNode* GetStrategyNode(unsigned short id);
/// The mind set with this identifier, or null.
KVN_API _MindDefNode* GetMindNode(unsigned short id);
/// The description of the mind set with this identifier, or "custom" when
/// there is none. The text is the engine's: valid until FreeLibLists, never
/// to be changed or freed.
KVN_API char* GetMindDesc(unsigned short id);
/// The first mind set whose wickedness and anarchy ranges hold the values, or null.
KVN_API _MindDefNode* GetMatchMindNode(signed char wickedness, signed char anarchy);
/// Fills `buffer` with up to `capacity` mind-set entries in list order and
/// returns how many it wrote; 0 for a null buffer.
KVN_API int FillBufferWithMindPtrs(_MindDefNode** buffer, int capacity);
/// Fills `buffer` with up to `capacity` action entries in list order
/// ("<initiator>" first) and returns how many it wrote; 0 for a null buffer.
KVN_API int FillBufferWithActionPtrs(_ActionDefNode** buffer, int capacity);
/// Binds `fn` to the action definition with this identifier, so that actions
/// created from it afterwards call `fn`, and returns the entry; null (nothing
/// bound) when there is none.
KVN_API _ActionDefNode* LinkFnToAction(unsigned short id, ActionFn fn);

/// An action function registered by label (RegisterActionFunction): `param`
/// is the pointer the host handed Agent::ExecuteNextAction (or
/// Group::ExecuteNextAction), `user` the pointer given at registration.
/// Returns non-zero for success, 0 for failure, as an ActionFn does.
typedef int (*KvnLabelledActionFn)(void* param, void* user);
/// How many different labels one process may register.
#define KVN_MOST_ACTION_LABELS 1024
/// Registers `fn` with the host's pointer `user` under a function label, so
/// that a host need neither export its functions nor list its module in
/// kvparam.db. At InitActionLib an action whose label is registered is bound
/// to it, whatever calling module the action names; every other action is
/// looked up in its module as before. A label registered after loading binds
/// at the next InitActionLib; registering a label again replaces its
/// function and pointer at once, for actions already bound to it too. The
/// engine calls, in place of the ActionFn, a function of its own that adds
/// `user`. Returns 1; 0 for a null or empty label, a null function, or when
/// KVN_MOST_ACTION_LABELS different labels are registered already.
/// Registrations outlive FreeLibLists.
KVN_API int RegisterActionFunction(const char* label, KvnLabelledActionFn fn, void* user);
/// Withdraws the function registered under the label: actions bound to it
/// call the default action function from now on, and the next InitActionLib
/// looks the label up in the calling modules again. Returns 1; 0 when
/// nothing is registered under it.
KVN_API int UnregisterActionFunction(const char* label);
/// @}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

/// @addtogroup actions
/// @{

/// The kind of an action; every value other than 1 to 4 is stored as 0.
enum ActionType : unsigned char {
  atUndefined = 0,  ///< never made ready by InitScores
  atVerbal = 1,     ///< words: the objective must not be too foreign
  atCommercial = 2, ///< trade: the deal must be worth the objective's while
  atMechanic = 3,   ///< deeds on things: the least tolerance of foreigners
  atVital = 4,      ///< deeds on the body: courage and strength decide, not origin
};

/// One concrete deed: an action definition performed by an initiator on an
/// objective, possibly about an item, possibly carrying two reported actions
/// (what a statement tells, what a deal offers and asks). Actions made by
/// CreateAction are released with GlobalFree; others are ordinary objects.
/// An action owns its reported actions and refers to its targets.
class KVN_API Action {
public:
  /// An empty action: no targets, not ready, no function, type 0, basic and
  /// solid scores KVN_NO_VALUE.
  Action();
  /// An empty action, then Init(source).
  explicit Action(Action* source);
  /// An empty action, then Init with the same arguments.
  Action(ActionType type, signed char difficulty, signed char wickedness, signed char anarchy,
         signed char minIntelligence, signed char requiredCourage, signed char attitudeChange,
         unsigned short id, signed char minAttitude, signed char maxAttitude, ActionFn fn);
  /// A copy with copies of the reported actions.
  Action(const Action& other);
  /// Becomes a copy of `other`, with copies of its reported actions.
  Action& operator=(const Action& other);
  /// Destroys the reported actions.
  ~Action();

  /// Sets the type, the scores (InitScores), the identifier and the function;
  /// targets, reported actions, target-assignment bytes and `forced` stay.
  void Init(ActionType type, signed char difficulty, signed char wickedness, signed char anarchy,
            signed char minIntelligence, signed char requiredCourage, signed char attitudeChange,
            unsigned short id, signed char minAttitude, signed char maxAttitude, ActionFn fn);
  /// Copies `source`: targets, scores, function, identifier, `ready`,
  /// `forced`, target-assignment bytes and copies of its reported actions;
  /// then recomputes the actual scores. A null source does nothing.
  void Init(Action* source);
  /// Stores the type and the basic and solid scores; with an initiator and
  /// definition scores, computes the actual scores and becomes ready.
  void InitScores(ActionType type, signed char difficulty, signed char wickedness,
                  signed char anarchy, signed char minIntelligence, signed char requiredCourage,
                  signed char attitudeChange, signed char minAttitude, signed char maxAttitude);
  /// Type 0 and the basic and solid scores KVN_NO_VALUE.
  void ResetScores();

  /// Sets the function that carries the action out.
  void SetActionFn(ActionFn fn);
  /// Sets the target-assignment criteria: 0 none, else the criterion goal a target must meet.
  void SetTargetAssignmentCriteria(unsigned char tac);
  /// The target-assignment criteria.
  unsigned char GetTargetAssignmentCriteria();
  /// Sets the reference TAC: the step whose targets are reused, or the candidate filter.
  void SetRefTAC(unsigned char reference);
  /// The reference TAC.
  unsigned char GetRefTAC();
  /// Sets the failure jump (KvnFailureJump, or the action reference to continue with).
  void SetFailureGoto(unsigned char reference);
  /// The failure jump.
  unsigned char GetFailureGoto();
  /// The initiator's core, or null.
  _Core* GetInitiator();
  /// The objective's core, or null.
  _Core* GetObjective();
  /// The item concerned, or null.
  ItemScores* GetObjItem();
  /// The first reported action, owned by this action, or null.
  Action* GetReported1Ptr();
  /// The second reported action, owned by this action, or null.
  Action* GetReported2Ptr();
  /// The action's type.
  ActionType GetType();
  /// 1 when the actual scores were computed for a complete set of targets.
  int IsReady();
  /// The action identifier.
  unsigned short GetID();
  /// The basic difficulty, wickedness, anarchy and attitude change.
  void GetBasicScores(signed char& difficulty, signed char& wickedness, signed char& anarchy,
                      signed char& attitudeChange);
  /// The actual difficulty, wickedness, anarchy and attitude change.
  void GetActualScores(signed char& difficulty, signed char& wickedness, signed char& anarchy,
                       signed char& attitudeChange);
  /// The least intelligence and the courage an initiator needs.
  void GetSolidScores(signed char& minIntelligence, signed char& requiredCourage);
  /// The limits of the initiator's attitude toward the objective.
  void GetAttitudeLimits(signed char& minAttitude, signed char& maxAttitude);

  /// Sets each target given (non-null), keeping the others; with initiator,
  /// objective and definition scores computes the actual scores and becomes
  /// ready, otherwise it is not ready. The action refers to the targets.
  void InitTargets(_Core* initiator, _Core* objective, ItemScores* item);
  /// No targets; not ready.
  void ResetTargets();
  /// Replaces the first reported action by a copy of `reported` (none for null).
  void SetReported1(Action* reported);
  /// Replaces the second reported action by a copy of `reported` (none for null).
  void SetReported2(Action* reported);
  /// Marks the objective as having received the action: its last received
  /// action, last initiator and environment.
  void UpdateObjective();

  /// Computes the actual scores from the basic ones, the initiator's attitude
  /// toward the objective read with `view` and the two adjustments. Sets the
  /// last error: KVN_NULL_POINTER_PROPERTY without initiator or objective.
  void CalcActualScores(int view, signed char wickednessAdjust, signed char anarchyAdjust);
  /// The meanness check `which` (0: a clever initiator refuses a stronger
  /// objective; 1: courage); 1 when passed, and then the initiator's courage
  /// becomes what the check left.
  int MeannessCheck(int which, int trueMeanness, signed char meannessAdjust);
  /// The initiator's tolerance of the objective's foreignness, 1 to 4.
  signed char ForeignnessCheck();
  /// 1 when the deal is worth a fifth of the objective's wealth (true or seemed).
  int WealthCheck(int trueWealth);
  /// The value of the deal for the initiator. Sets the last error:
  /// KVN_NULL_POINTER_PROPERTY (result 0) without reported actions or targets.
  signed char GetDealValue();
  /// Checks whether the initiator is willing and able and, unless probing,
  /// calls the action function with `param` unchanged. Returns a
  /// KvnExecutionResult: KVN_EXECUTED (or, probing, every check passed),
  /// KVN_FUNCTION_FAILED, KVN_NOT_EXECUTABLE, or the refusal of the first
  /// check that failed. `toggles` are KvnTrueScoreToggle bits. A probe leaves
  /// the initiator as it was; execution keeps what the checks did to its
  /// courage. Sets the last error: KVN_NULL_POINTER_PROPERTY when not ready.
  unsigned char Execute(void* param, int probe, unsigned char toggles, signed char meannessAdjust);

  /// Writes the action's 52-byte image and those of its reported actions and
  /// returns the length: 52, 104 or 156 (GetSaveBufferSize); 0 for a null buffer.
  unsigned short FillSaveBuffer(unsigned char* buffer);
  /// The length FillSaveBuffer writes.
  std::size_t GetSaveBufferSize();
  /// Restores the action from an image whose length the host does not know:
  /// prefer the bounded overload. References are resolved over `cores`
  /// (`count` of them) and the item arrays; the function is the one its
  /// definition has now.
  void RestoreFromBuffer(unsigned char* image, _Core** cores, unsigned short count,
                         ItemScores*** items, unsigned short* itemCounts);
  /// Restores the action, and the reported actions its image announces, from
  /// at most `length` bytes, and returns the bytes taken: 52 per image
  /// restored. Fewer than 52 bytes change nothing and return 0; a reported
  /// image that does not fit is left out.
  std::size_t RestoreFromBuffer(const unsigned char* image, std::size_t length, _Core** cores,
                                unsigned short count, ItemScores*** items,
                                unsigned short* itemCounts);

  Action* reported1;                ///< first reported action, owned
  Action* reported2;                ///< second reported action, owned
  int forced;                       ///< non-zero: Execute skips every willingness and ability check
  unsigned short id;                ///< action identifier
  ActionFn actionFn;                ///< the function that carries the action out
  _Core* initiator;                 ///< the being that acts; not owned
  _Core* objective;                 ///< the being acted upon; not owned
  ItemScores* objItem;              ///< the item concerned; not owned
  signed char basicDifficulty;      ///< difficulty as defined
  signed char actualDifficulty;     ///< difficulty for these targets
  signed char basicWickedness;      ///< wickedness as defined; KVN_NO_VALUE: no definition scores
  signed char actualWickedness;     ///< wickedness as it comes out
  signed char basicAnarchy;         ///< anarchy as defined
  signed char actualAnarchy;        ///< anarchy as it comes out
  signed char basicAttitudeChange;  ///< attitude change as defined
  signed char actualAttitudeChange; ///< attitude change as it comes out
  signed char minIntelligence;      ///< least intelligence of the initiator
  signed char requiredCourage;      ///< courage the initiator needs
  signed char minAttitude;          ///< least attitude of the initiator toward the objective
  signed char maxAttitude;          ///< greatest attitude of the initiator toward the objective
  unsigned char targetAssignmentCriteria; ///< how a target is found for the step
  unsigned char refTAC;                   ///< the reference TAC
  unsigned char failureGoto;              ///< the failure jump
  ActionType type;                        ///< the kind of action
  int ready; ///< set when the actual scores were computed for a complete set of targets
};

/// A new action built from the definition of `id` (from the "<initiator>"
/// definition, keeping `id`, when there is none), or null before InitActionLib
/// or when memory runs out. The caller owns it and releases it with GlobalFree.
KVN_API Action* CreateAction(unsigned short id);

/// Releases an action returned by CreateAction together with everything it
/// owns. Returns null on success, `block` itself when it did not come from
/// the engine (nothing is freed); null for null.
KVN_API void* GlobalFree(void* block);
/// @}

// ---------------------------------------------------------------------------
// Opinion and personal evaluation
// ---------------------------------------------------------------------------

/// @addtogroup personality
/// @{

/// The observer forms its opinion of the observed: the observed core's seemed
/// scores (and the item's, when one is given) are blurred in place by how
/// little the observer can tell. `toggles` are KvnTrueScoreToggle bits.
KVN_API void CalcOpinion(_Core* observer, _Core* observed, ItemScores* item, unsigned char toggles);
/// The value of the action for the evaluator, -100..100.
KVN_API signed char PersonalEvaluate(Action& action, _Core& evaluator);
/// The change of the evaluator's attitude toward the action's initiator that
/// the action causes; applied to the evaluator's tree when `apply` is non-zero.
KVN_API short PersonalAttitude2Action(Action& action, _Core& evaluator, int apply);
/// 1 when the observer sees through what the observed claims in the action.
KVN_API int LieCheck(Action* action, _Core* observer, _Core* observed, ItemScores* item);
/// @}

// ---------------------------------------------------------------------------
// Strategies
// ---------------------------------------------------------------------------

/// @addtogroup actions
/// @{

/// A node of a strategy's action list, allocated from the process heap and
/// released with the list (Strategy::FreeActionList, Strategy::End).
struct _ActionNode {
  Action action;     ///< the step
  _ActionNode* next; ///< the following node, or null
};

/// A plan: a goal, an objective (and item), and an ordered action list with a
/// cursor on the next and the last action. The plan owns its list; the
/// destructor frees the object only, so an owner releases the list with End
/// or FreeActionList first. Action references (failure jumps, reference
/// TACs) are one byte: top bit clear, the 1-based position of a step; top bit
/// set, bits 1 to 6 a step's position and bit 0 its first (0) or second (1)
/// reported action.
class KVN_API Strategy {
public:
  /// An empty plan: goal 0, no list, scores KVN_NO_VALUE.
  Strategy();
  /// An empty plan for the goal, with this strategy identifier.
  Strategy(Goal goal, unsigned short id);
  Strategy(const Strategy&) = delete;            ///< plans are not copied
  Strategy& operator=(const Strategy&) = delete; ///< plans are not copied
  /// Frees the object only: release the list with End or FreeActionList first.
  virtual ~Strategy();

  /// Clears objective, item, list and next action and sets the goal; the
  /// identifier and last action stay. The list is not freed.
  void Init(Goal goal);
  /// Sets the identifier, clears the last action, then Init(goal).
  void Init(Goal goal, unsigned short id);
  /// Sets the goal and the plan's importance from it.
  void SetGoal(Goal goal);
  /// The goal.
  Goal GetGoal();
  /// Sets the objective; not owned.
  void SetObjective(_Core* objective);
  /// The objective, or null.
  _Core* GetObjective();
  /// Sets the target item; not owned.
  void SetObjItem(ItemScores* item);
  /// The target item, or null.
  ItemScores* GetObjItem();
  /// The plan's importance.
  unsigned char GetImportance();
  /// The strategy identifier.
  unsigned short GetID();
  /// The first node of the list, or null.
  _ActionNode* GetActionList();
  /// Puts the cursor on a node of the list.
  void SetNextActionAddress(_ActionNode* node);
  /// Sets the last action executed or skipped.
  void SetLastActionAddress(_ActionNode* node);
  /// The next step, or null when there is none or the goal is 0.
  _ActionNode* GetNextAction();
  /// The last step, or null when there is none or the goal is 0.
  _ActionNode* GetLastAction();
  /// The 1-based position of the next step; 0 for none.
  int GetNextActionOrder();
  /// The 1-based position of the last step; 0 for none.
  int GetLastActionOrder();

  /// Appends a copy of the action (with copies of its reported actions).
  /// Returns 1, or 0 when memory ran out.
  int AppendAction(Action* action);
  /// Removes the first step and returns it by value; an empty action when the list is empty.
  Action DelAction();
  /// Frees every node of the list; the list and the next action become null.
  void FreeActionList();
  /// Replaces the list head without freeing anything or moving the cursor.
  void OverrideActionList(_ActionNode* list);
  /// The node an action reference names, or null.
  _ActionNode* FindAction(unsigned char reference);

  /// Computes the total difficulty and the average wickedness and anarchy of
  /// the steps; the importance becomes the goal's plus `importanceIncrement`.
  void CalcScores(signed char importanceIncrement);
  /// Executes the next step (Action::Execute) and moves the cursor on when it
  /// succeeded or is a conditional step. Returns a KvnExecutionResult;
  /// KVN_NOT_EXECUTABLE for an empty or ended plan (ending it when the cursor
  /// ran off the end).
  unsigned char ExecuteNextAction(void* param, unsigned char toggles, signed char meannessAdjust);
  /// Moves the cursor on without executing, to the failure jump's step when
  /// `useFailureJump` is non-zero and the step has one.
  void SkipNextAction(int useFailureJump);
  /// The last step becomes the next one again, when there is one.
  void ReturnToLastAction();
  /// Aims the next step (Action::InitTargets).
  void UpdateNextActionTargets(_Core* initiator, _Core* objective, ItemScores* item);
  /// 1 when every step passes its probe or has a failure jump.
  int PossibilityCheck();
  /// Ends the plan: frees the list and clears goal, objective, item, cursor and scores.
  void End();
  /// 1 when the being with this id is the plan's objective or a target of a step.
  int IsListed(unsigned short id);
  /// Clears the targets of every step and of its reported actions.
  void ResetAllActionTargets();

  /// Writes the plan's image (a 36-byte header and the images of the steps)
  /// and returns its length, GetSaveBufferSize(). Returns 0, writing nothing,
  /// for a null buffer or an empty plan, and 0 with KVN_TOO_LONG_TO_SAVE for
  /// an image longer than 65535 bytes.
  unsigned short FillSaveBuffer(unsigned char* buffer);
  /// The length FillSaveBuffer writes: 0 for an empty plan.
  std::size_t GetSaveBufferSize();
  /// Restores the plan from an image whose length the host does not know:
  /// prefer the bounded overload.
  void RestoreFromBuffer(unsigned char* image, _Core** cores, unsigned short count,
                         ItemScores*** items, unsigned short* itemCounts);
  /// Restores the plan from at most `length` bytes of an image: the header,
  /// then a list rebuilt from the strategy definition as it is now, each step
  /// taking its saved image. References are resolved over `cores` and the
  /// item arrays. Returns the bytes taken; 0 (the plan untouched) when not
  /// even the header fits.
  std::size_t RestoreFromBuffer(const unsigned char* image, std::size_t length, _Core** cores,
                                unsigned short count, ItemScores*** items,
                                unsigned short* itemCounts);

  _Core* objective;          ///< the being the plan is aimed at; not owned
  ItemScores* objItem;       ///< the item the plan is about; not owned
  unsigned short id;         ///< strategy identifier; 0 for plans not made from a definition
  Goal goal;                 ///< the goal pursued; identifier 0: empty or ended
  _ActionNode* actionList;   ///< the steps, owned
  _ActionNode* nextAction;   ///< the step to execute next
  _ActionNode* lastAction;   ///< the step executed or skipped last
  short totalDifficulty;     ///< sum of the steps' actual difficulties
  signed char avgWickedness; ///< average actual wickedness of the steps
  signed char avgAnarchy;    ///< average actual anarchy of the steps
  unsigned char spare;       ///< unused
  unsigned char importance;  ///< importance: the goal's, plus CalcScores' increment
};

/// A new plan built from a strategy definition (found by `id` when
/// `definition` is null), with its whole action list; null when there is no
/// such definition, its first step cannot be made or memory runs out. The
/// caller owns it: End() it, then delete it.
KVN_API Strategy* CreateStrategy(_StrategyDefNode* definition, unsigned short id);

/// Moves a plan: ends the plan `into` follows (freeing its steps), then hands
/// it every field of `from` (goal, identifier, objective, item, action list,
/// cursor, scores). `from` is left an empty plan that its owner still
/// destroys. Nothing happens when either is null.
KVN_API void AdoptStrategy(Strategy* into, Strategy* from);
/// 1 when the plan refers to the being: as its objective, or as the
/// initiator or objective of a step or of a reported action; else 0 (also
/// for a null plan). A host that takes a being away ends such plans.
KVN_API int StrategyRefersToBeing(const Strategy* plan, const _Core* being);
/// 1 when the plan refers to the item: as its item, or as the item of a step
/// or of a reported action; else 0 (also for a null plan).
KVN_API int StrategyRefersToItem(const Strategy* plan, const ItemScores* item);
/// @}

// ---------------------------------------------------------------------------
// Agents
// ---------------------------------------------------------------------------

/// @addtogroup agents
/// @{

/// One mind: a current core that drifts during play, an original core it is
/// reset from, an attitude tree, and through its Strategy base the plan it
/// follows. The host owns its agents (or derives its beings from Agent); an
/// agent owns its attitude tree and its plan's steps. Each turn the host runs
/// a scan pass (ResetFromOriginal, then Scan against the others) and an act
/// pass (ExecuteNextAction, then UpdateOriginalCore after an executed step).
class KVN_API Agent : public Strategy {
public:
  /// A true-neutral agent with a new id (AutoNumber advances by 2).
  Agent();
  /// An agent of this alignment with a new id (AutoNumber advances by 1).
  Agent(signed char wickedness, signed char anarchy);
  /// Ends the plan (freeing its steps) and frees the attitude tree.
  ~Agent() override;

  /// Sets wickedness and anarchy of both cores, clears death and failures and
  /// derives the type and the derived values.
  void Init(signed char wickedness, signed char anarchy);
  /// Derives the alignment type from wickedness and anarchy, unless the type
  /// names a loaded mind set, whose values are then taken.
  void InitType();
  /// Recomputes the derived values and completes the seemed/true pairs (a
  /// zero half takes the other half's value).
  void UpdateSecondaryVars();
  /// The current core's alignment type.
  unsigned short GetAlType();
  /// The name of the alignment type, or of its mind set ("custom" when the
  /// mind set is unknown). The text is the engine's: never change or free it;
  /// a mind set's name is valid until FreeLibLists.
  char* GetAlName();
  /// The current core's id.
  unsigned short GetID();
  /// A copy of the current core (its attitude tree stays the agent's).
  _Core GetCore() const;
  /// The current core, by which the engine and the host identify the being.
  _Core* GetCoreAddress();
  /// Sets the personality of the current core (the first call also sets the
  /// original core). A tree in `core` is taken only when the agent has none;
  /// id, last-action fields and death stay.
  void SetCore(_Core& core);
  /// A copy of the original core.
  _Core GetOriginalCore() const;
  /// Sets the personality of the original core.
  void SetOriginalCore(_Core& core);
  /// Copies the original personality back into the current core; attitudes,
  /// user scores, id and last-action fields stay. Call it for every living
  /// agent at the start of each scan pass.
  void ResetFromOriginal();
  /// Makes the current personality the new baseline. Call it after the
  /// agent's step was executed (KVN_EXECUTED or KVN_FUNCTION_FAILED).
  void UpdateOriginalCore();
  /// Sets how the being seems (`which` 0) or truly is (1) in meanness, wealth
  /// and intelligence; beauty and foreignness have one value.
  void SetImpression(signed char meanness, signed char wealth, signed char beauty,
                     signed char intelligence, signed char foreignness, int which);
  /// Reads back what SetImpression sets.
  void GetImpression(signed char& meanness, signed char& wealth, signed char& beauty,
                     signed char& intelligence, signed char& foreignness, int which);
  /// Sets the true intelligence and courage, which cannot be faked.
  void SetSolidScores(signed char intelligence, signed char courage);
  /// The true intelligence and courage.
  void GetSolidScores(signed char& intelligence, signed char& courage);
  /// Sets which true halves the agent judges others by, and its attitude view.
  void SetSeemed_TrueToggles(int meanness, int wealth, int intelligence, int attitudeView);
  /// The toggles (KvnTrueScoreToggle bits).
  unsigned char GetTrueStatsByte();
  /// Marks both cores dead, so that ResetFromOriginal does not revive the being.
  void Die();
  /// 1 when the current core is dead.
  int IsDead();

  /// The agent's attitude toward the being of that core (its attitude view),
  /// or KVN_NO_VALUE.
  signed char AttitudeTo(_Core& other);
  /// The agent's attitude toward the being with that id, or KVN_NO_VALUE.
  signed char AttitudeTo(unsigned short id);
  /// Sets (or adds) the attitude toward `id`, limited to -99..99, in the
  /// values `which` selects (KvnAttitudeTarget).
  void SetAttitudeTo(unsigned short id, signed char value, unsigned char which);
  /// Adds the first impression of `other` to the tree; 0 when an attitude
  /// toward it exists already or memory ran out.
  int CreateNewAttitude(_Core& other);
  /// Replaces the attitude tree by `root`, which the agent then owns; the old
  /// tree is freed unless `keep` is non-zero (never pass the current root with keep 0).
  void SetAttitudesRoot(_Attitude* root, int keep);
  /// The agent's attitude toward the item, -100..100.
  signed char AttitudeToItem(ItemScores& item);
  /// How far the agent's first attitude toward `other` departs from its
  /// initial attitude; `flags` are KvnTrueScoreToggle bits for meanness and wealth.
  signed char InitialAttitudeModification(_Core& other, unsigned char flags);

  /// Writes the agent's save block (flags, both cores with the current tree,
  /// the marker "AEND", then the plan) and returns its length,
  /// GetSaveBufferSize(). Returns 0 for a null buffer, and 0 with
  /// KVN_TOO_LONG_TO_SAVE, writing nothing, for a block longer than 65535 bytes.
  unsigned short FillSaveBuffer(unsigned char* buffer);
  /// The length FillSaveBuffer writes, however long. Sets no error.
  std::size_t GetSaveBufferSize();
  /// First restore step: flags and both cores from the `length` bytes of the
  /// block, reading nothing beyond them; the restored tree replaces (and
  /// frees) the agent's own. Restore every agent of the population with step
  /// 1 before any with step 2.
  void RestoreFromBufferStep1(unsigned char* block, unsigned short length);
  /// Second restore step: resolves the last initiators over the population
  /// and restores the plan (against the current definitions) when a whole
  /// plan header follows the marker; otherwise the agent keeps its plan.
  void RestoreFromBufferStep2(unsigned char* block, unsigned short length, Agent** population,
                              unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts);

  /// Tests the goal's criteria on `candidate` (a copy the host may let the
  /// test change) and, for item goals, on its items; non-zero when they hold.
  /// Sets the last error: KVN_INVALID_PARAMETERS for a null goal or candidate.
  unsigned short VerifyCriteria(_GoalDefNode* goal, _Core* candidate, ItemScores** items,
                                unsigned short itemCount);
  /// Fills `attitudes` with the criterion attitudes of the candidate that the
  /// goal's bounds are compared with.
  void FillCritAttitudesArray(signed char* attitudes, _Core* candidate, _GoalDefNode* goal);
  /// 1 when the candidate (or one of its items) meets the criterion goal.
  /// Sets the last error: KVN_INVALID_PARAMETERS for null arguments.
  int ScanForCriterion(Agent* candidate, ItemScores** items, unsigned short itemCount,
                       _GoalDefNode* goal);
  /// Searches the population for the first being that meets the criterion
  /// goal and passes `filter`; the index found, or -1. Sets the last error:
  /// KVN_INVALID_PARAMETERS for a missing population or goal.
  int FindCriterionMatch(Agent** population, unsigned short count, ItemScores*** items,
                         unsigned short* itemCounts, unsigned short goalId, signed char filter);

  /// Looks at `other` and its items: with `goalId` 0 every goal that applies
  /// may give the agent a plan; with a goal, that goal only (a criterion goal
  /// is just tested). Returns 1 when a plan was adopted (or the criterion
  /// holds). The last thought says what the agent made of the other. Sets the
  /// last error: KVN_INVALID_PARAMETERS for a null other.
  int Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId);
  /// Adopts the first strategy for the goal that suits the agent, did not
  /// fail before, can be aimed, is more important than the current plan and
  /// is possible. Returns 1 when a plan was adopted.
  int PickStrategy(Goal goal, _Core* objective, ItemScores* item);
  /// 1 when the current plan is less important than the candidate.
  int IsNewStrategyMoreImportant(Strategy& candidate);
  /// 1 when the current plan is less important than `importance`.
  int IsNewStrategyMoreImportant(signed char importance);
  /// 1 when the same plan was abandoned before against the same objective
  /// (with history use on).
  int WasStrategyFailure(Strategy* candidate);
  /// Makes a plan of the one action (goal KVN_ONE_ACTION_PLAN_GOAL) and adopts
  /// it when it is more important than the current plan and possible; an
  /// importance of 11 or more always adopts. Returns 1 when adopted. Sets the
  /// last error: KVN_INVALID_PARAMETERS for a null action.
  int AdoptStrategyFromOneAction(Action* action, unsigned char importance);
  /// The importance of acquiring the item, a small signed value.
  signed char ItemAcquisitionImportance(ItemScores& item);

  /// Takes the plan's next step: checks that the plan still applies, aims the
  /// step over the population, executes it (the action function gets
  /// `param`), lets witnesses react, counts failures and takes failure jumps.
  /// Returns a KvnExecutionResult; KVN_NOT_EXECUTABLE without a plan,
  /// KVN_NO_TARGET when no target was found, KVN_PLAN_ABANDONED when the plan
  /// was given up. The population (its `count` agents with their item arrays)
  /// is read during the call only.
  unsigned char ExecuteNextAction(void* param, Agent** population, unsigned short count,
                                  ItemScores*** items, unsigned short* itemCounts);
  /// 1 while the plan still applies to its objective (and, for an item plan,
  /// the objective still owns the item). The arguments are not used.
  int IsStrategyStillRelevant(Agent** population, unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts);
  /// Aims the next step and its reported actions; 1 on success. Sets the last
  /// error: KVN_NULL_POINTER_PROPERTY when there is no next step.
  int AssignTargetForNextAction(Agent** population, unsigned short count, ItemScores*** items,
                                unsigned short* itemCounts);
  /// Aims one action of `owner` (null: the agent's own plan); 1 on success.
  /// Sets the last error: KVN_INVALID_PARAMETERS for a null action.
  int AssignTargetsForAction(Action* action, Agent** population, unsigned short count,
                             ItemScores*** items, unsigned short* itemCounts, Strategy* owner);
  /// Aims every step of a candidate plan over the target-search population;
  /// 1 when every step could be aimed.
  int PrimeAllActionTargets(Strategy* candidate);
  /// The combined meanness of bystanders who do not side with the action's
  /// initiator (0 in solo action mode), wrapping in 8 bits.
  signed char CalcNeutralSideMeanness(Agent** population, unsigned short count, Action* action);

  /// Responds to an action aimed at the agent: its attitude toward the
  /// initiator changes and, when it changed enough, a response plan against
  /// the initiator may replace the current one. Returns 1 when one did. The
  /// last thought says what happened. Sets the last error:
  /// KVN_INVALID_PARAMETERS without initiator or when the agent is its own.
  int CalcResponse(Action& action);

  /// The counter agents take their ids from.
  static unsigned short AutoNumber;

  unsigned char failureCount; ///< consecutive failed executions of the current step
  unsigned char gotoCount;    ///< failure jumps taken within the current plan
  _Core core;                 ///< the current core, which owns the attitude tree
  _Core originalCore;         ///< the baseline; never holds a tree
  unsigned char trueStats;    ///< KvnTrueScoreToggle bits (0x7F after construction)
  unsigned char attitudeView; ///< the view the agent reads attitudes with (KvnAttitudeView)
  int coreSet;                ///< set by the first SetCore
  Action* currentAction;      ///< the step being aimed or executed; not owned
  int probeOnly;              ///< target search accepts the first candidate without a probe
};

/// Keeps a copy of the population arrays (the agents and items themselves
/// stay the host's) as the beings searched when candidate plans are aimed.
/// Call it at every scan pass, and again whenever agents or items the copy
/// names are destroyed. Sets the last error: KVN_OUT_OF_MEMORY, with the copy
/// partly built.
KVN_API void SetDynamicTACAssumptionPopulation(Agent** population, unsigned short count,
                                               ItemScores*** items, unsigned short* itemCounts);
/// Frees the copy of the population; FreeLibLists does it too.
KVN_API void FreeDynamicTACAssumptionPopulation();
/// @}

// ---------------------------------------------------------------------------
// Social acceptance
// ---------------------------------------------------------------------------
//
// The objective's side of a verbal action. Each function sets the last error
// to KVN_INVALID_PARAMETERS when a required pointer is null.

/// @addtogroup social
/// @{

/// How willingly the deal's objective accepts it: KVN_REFUSED, KVN_AGREES or
/// more. The second reported action is what is asked, the first what is offered.
KVN_API signed char AcceptDealProposal(Action* deal);
/// How willingly the request's objective does it for the requester, 1..100,
/// or KVN_REFUSED.
KVN_API signed char AcceptRequest(Action* request, _Core* requester);
/// How large an unfavourable difference in wealth the judge tolerates toward the other.
KVN_API signed char MaxDiffWealth(_Core* judge, _Core* other);
/// 1 when the judge accepts the difference in wealth; a judge offended by it
/// likes the other less.
KVN_API int AcceptDiffWealth(_Core* judge, _Core* other, short difference);
/// KVN_BELIEVED when the listener finds the told action plausible (and then
/// reacts to it as if it had happened); otherwise the KvnExecutionResult that
/// made it doubt, KVN_NOT_EXECUTABLE for invalid arguments. Sets the last
/// error to KVN_OK first.
KVN_API unsigned char AcceptStatement(Action* statement, _Core* listener);
/// The threatened being's answer (KvnThreatAnswer). With a goal id (0: none)
/// and the threatened agent, the agent may take up a plan against the
/// threatener. Sets the last error to KVN_OK first.
KVN_API unsigned char AcceptThreat(Action* threat, unsigned short goalId, Agent* threatened);
/// The index of an item of the `count` items whose attitude for `judge` lies
/// within low..high, or -1.
KVN_API short SelectItemForDealProposal(ItemScores** items, short count, _Core& judge,
                                        signed char low, signed char high);
/// An insult from the speaker for the other, by the trait in which the
/// speaker outdoes it (`mode` 0: seemed values, non-zero: true values, 2 also
/// the other's seeming). The text is the engine's, fixed: never change or free it.
KVN_API char* AbuseGenerator(_Core& speaker, _Core& other, unsigned char mode);
/// @}

// ---------------------------------------------------------------------------
// Groups
// ---------------------------------------------------------------------------

/// @addtogroup groups
/// @{

/// A party of agents acting as one mind: a leader, members, a core computed
/// from them, attitudes and a plan of its own. The group refers to its
/// members (the host owns them) and owns its member table and the members'
/// plans. The host drives each group once per turn after the agents and
/// removes groups whose activity mode fell to KVN_GROUP_INACTIVE.
class KVN_API Group : public Agent {
public:
  /// An inactive group without members.
  Group();
  /// Dismantles the group, then destroys the agent part.
  ~Group() override;

  /// Frees the plans and the member table; the group becomes inactive with
  /// no members. The member agents are not affected.
  void Dismantle();
  /// Ends the group plan and every member plan (when member plans exist).
  void DisposeStrategies();
  /// The group's turn: gathering, common effort or different actions by its
  /// activity and actions modes. Returns a KvnExecutionResult. A group whose
  /// leader is missing or dead is dismantled first (not a leaderless one).
  unsigned char ExecuteNextAction(void* param, Agent** population, unsigned short count,
                                  ItemScores*** items, unsigned short* itemCounts);
  /// Gathering: tries to enrol a member for the next enrolment step.
  unsigned char ExecuteMemberSelection(void* param, Agent** population, unsigned short count,
                                       ItemScores*** items, unsigned short* itemCounts);
  /// The group acts as one agent on its plan.
  unsigned char ExecuteCommonEffort(void* param, Agent** population, unsigned short count,
                                    ItemScores*** items, unsigned short* itemCounts);
  /// Each member follows its own plan, as the actions mode says.
  unsigned char ExecuteDifferentActions(void* param, Agent** population, unsigned short count,
                                        ItemScores*** items, unsigned short* itemCounts);
  /// Enrols the agent at `position` (negative: last). Returns the position
  /// used, or -1. Sets the last error: KVN_INVALID_PARAMETERS for a null
  /// agent or a full group, KVN_OUT_OF_MEMORY.
  int AddMember(Agent* agent, int position);
  /// Removes the member at `index`; the leader index follows the leader.
  /// Sets the last error: KVN_INVALID_PARAMETERS for an index out of range.
  void RemoveMember(unsigned short index);
  /// Recomputes the group core from the members.
  void CalcCore();
  /// Makes the member at `index` the leader.
  void SetLeader(unsigned short index);
  /// The leader's index in the member table.
  unsigned short GetLeaderIndex();
  /// The leader, or null for a leaderless group or one without members.
  Agent* GetLeader();
  /// The leader's core, or null as for GetLeader.
  _Core* GetLeaderCoreAddress();
  /// The number of members.
  unsigned short GetMembersQty();
  /// The member at `index`, which must be below GetMembersQty().
  Agent* GetMember(unsigned short index);
  /// The core of the member at `index` (null for an empty slot); `index` must
  /// be below GetMembersQty().
  _Core* GetMemberCoreAddress(unsigned short index);
  /// 1 when the being with this id is a member.
  int IsGroupMember(unsigned short id);
  /// The index of the first member that meets the goal, or -1.
  int FindCriterionMatch(unsigned short goalId);
  /// Builds the plan of the strategy for the member at `memberIndex`
  /// (KVN_THE_GROUP_ITSELF: the group) and tests it; `keep` says whether a
  /// passing plan is kept (for a member) or discarded (for the group). Returns
  /// 1 when the plan passed. Sets the last error: KVN_INVALID_PARAMETERS.
  int AssignStrategy(unsigned short strategyId, unsigned short memberIndex, int keep);
  /// Hands the steps of a group plan to the members that meet them; 1 on success.
  int AssignInitiatorsInGroupStrategy(Strategy* plan);
  /// Reorders members and their plans: position i takes member order[i], for
  /// the first `count` positions (0: all). Sets the last error: KVN_OUT_OF_MEMORY.
  void SetActionsOrder(int* order, int count);
  /// Agent::PickStrategy for the group. Returns 1 when a plan was adopted.
  int PickStrategy(Goal goal, _Core* objective, ItemScores* item);
  /// Gives each member the plan of the group plan's step for it; 1 on
  /// success. Sets the last error: KVN_INVALID_PARAMETERS without steps.
  int AssignGroupStrategy();
  /// The activity mode (KvnGroupActivity).
  unsigned char ActivityMode();
  /// Sets the activity mode (KvnGroupActivity).
  void SetActivityMode(unsigned char mode);
  /// Agent::Scan for the group; a being that meets the member criterion is
  /// enrolled instead (asking the member check with `param`), and the scan
  /// returns 1 whether or not it joined.
  int Scan(Agent* other, ItemScores** items, unsigned short itemCount, unsigned short goalId,
           void* param);
  /// The goal a scanned being must meet to be enrolled; 0 = none.
  unsigned short GetMemberCriterion();
  /// Sets the member criterion goal.
  void SetMemberCriterion(unsigned short goalId);
  /// Sets the check asked before a candidate is enrolled; null enrols without asking.
  void SetNewMemberChkFn(int (*check)(void*));
  /// Agent::CalcNeutralSideMeanness with the group's toggles and view.
  signed char CalcNeutralSideMeanness(Agent** population, unsigned short count, Action* action);

  unsigned char groupKind;        ///< KvnGroupKind
  unsigned char actionsMode;      ///< KvnGroupActionsMode
  unsigned short memberLimit;     ///< most members the group accepts
  unsigned short leaderIndex;     ///< index of the leader in the member table
  unsigned short memberCount;     ///< number of members
  unsigned char activityMode;     ///< KvnGroupActivity
  Agent** members;                ///< the member table, owned; the agents are not
  Strategy** memberPlans;         ///< one plan slot per member, owned with the plans
  unsigned short memberCriterion; ///< goal a scanned being must meet to be enrolled
  ActionFn newMemberCheck;        ///< asked before a candidate is enrolled; null: never asked
};

/// A new group founded by `founder` around the strategy `strategyId`, aimed
/// at the objective and item, gathering members; null for a null founder or
/// when memory runs out.
/// The caller owns it and deletes it. Sets the last error:
/// KVN_INVALID_PARAMETERS for a null founder, KVN_OUT_OF_MEMORY.
KVN_API Group* CreateGroup(Agent* founder, unsigned short strategyId, _Core* objective,
                           ItemScores* item);
/// The member check every group CreateGroup makes starts with; null: none.
KVN_API void SetDefaultMemberCheckFn(int (*check)(void*));
/// @}

// ---------------------------------------------------------------------------
// Lifecycle, errors, utilities and settings
// ---------------------------------------------------------------------------

/// @addtogroup definitions
/// @{

/// Loads the definition tables (kvparam.db, kvgoals.db, kvact.db, kvstr.db
/// and the optional kvminds.db) from the definitions directory and the
/// calling modules kvparam.db names, releasing lists loaded before. Actions
/// whose function is not found call `defaultAction` with the same argument.
/// Returns 1 on success, 0 when a required table is missing (what was loaded
/// stays until FreeLibLists) or memory ran out (everything is released).
/// Call it before any call that needs definitions.
KVN_API int InitActionLib(ActionFn defaultAction);
/// Frees the target-search population, clears the history, unloads the
/// calling modules and frees every definition list; pointers into them are
/// invalid afterwards. Safe at any time, also twice.
KVN_API void FreeLibLists();

/// Reads the definition tables from this directory instead of the program's
/// own; null or empty returns to the program's directory. A trailing '/' is
/// added when missing. Returns 1 when the directory is taken, 0 (and the
/// previous choice stays) when a table's path in it would be longer than the
/// system allows.
KVN_API int SetDefinitionsDirectory(const char* directory);
/// The directory InitActionLib reads the tables from, ending in '/': the one
/// set, else the directory of the program; empty when neither is known. The
/// text is the engine's, valid until the next call of this function.
KVN_API const char* GetDefinitionsDirectory();

/// @}

/// @addtogroup errors
/// @{

/// The last error code (KvnErrorCode).
KVN_API int LastKVErrorCode();
/// The message of the last error code, "KVN: ..." (KvnErrorCode). The text
/// is the engine's, overwritten by the next call of this function.
KVN_API char* LastKVError();

/// Shows a "Stop" box with the text and the buttons OK and Cancel through the
/// message-box handler and returns the button chosen (KvnDialogResult). When
/// the handler answers Cancel, an "Exit" box follows and the engine ends the
/// whole process with exit code 3 (std::exit: nothing of the game is saved).
/// The default handler always answers OK; a host that must never end this
/// way installs a handler that never answers KVN_IDCANCEL (SetMessageBoxHandler).
KVN_API int Stop(char* text);
/// Stop with a text the caller cannot change, such as a string literal.
KVN_API int Stop(const char* text);
/// Stop with the system's text for the last system error.
KVN_API int APIError();
/// @}

/// @addtogroup settings
/// @{

/// A number from `low` to `high`, both included (low <= high). The generator
/// is seeded from the clock in whole seconds at every call, so calls within
/// one second with the same bounds give the same number.
KVN_API int Random(int low, int high);

/// Makes Random read this clock value instead of the calendar clock, so that
/// runs can be replayed.
KVN_API void SetRandomClock(long long seconds);
/// Random reads the calendar clock again.
KVN_API void ResetRandomClock();

/// @}

/// @addtogroup errors
/// @{

/// The buttons of a message box.
enum KvnMessageBoxButtons {
  KVN_MB_OK = 0,       ///< OK alone
  KVN_MB_OKCANCEL = 1, ///< OK and Cancel
};
/// The icon of a message box.
enum KvnMessageBoxIcon {
  KVN_MB_ICONNONE = 0,           ///< no icon
  KVN_MB_ICONEXCLAMATION = 0x30, ///< an exclamation mark
};
/// The button that closed a message box.
enum KvnDialogResult {
  KVN_IDOK = 1,     ///< OK
  KVN_IDCANCEL = 2, ///< Cancel
};
/// Shows a message box (KvnMessageBoxButtons, KvnMessageBoxIcon) and returns
/// the button chosen (KvnDialogResult). The texts are valid during the call only.
typedef int (*KvnMessageBoxFn)(const char* title, const char* text, int buttons, int icon);
/// Installs the handler behind Stop and APIError (null restores the default,
/// which writes the box to standard error and answers OK, so a headless host
/// never blocks) and returns the previous one.
KVN_API KvnMessageBoxFn SetMessageBoxHandler(KvnMessageBoxFn handler);

/// @}

/// @addtogroup settings
/// @{

/// On (1, the default): aiming a candidate plan aims every step at the plan's
/// objective without a search. Returns the value.
KVN_API int SetSoloAssumptionMode(int on);
/// On (1, the default): no bystander meanness and no witness reactions.
/// Returns the value.
KVN_API int SetSoloActionMode(int on);
/// On: alignment conflicts and responses roll for sudden changes; off (the
/// default): none happen. Returns the value.
KVN_API int SetSuddenChangeUse(int on);
/// Consecutive failures of a step before its failure jump is taken or the
/// plan abandoned, and the most failure jumps a plan may take (default 3).
/// Returns the value.
KVN_API unsigned short SetMaxFailures(unsigned short count);
/// On (1, the default): failed steps and abandoned plans are registered in
/// the history and consulted. Returns the value.
KVN_API int SetHistoryUse(int on);
/// The goal under which plans to acquire an item are sought (default 1).
/// Returns the value.
KVN_API unsigned short SetGoalItemAcquisitionID(unsigned short id);

/// @}

// ---------------------------------------------------------------------------
// Events registry and personal logs
// ---------------------------------------------------------------------------

/// @addtogroup history
/// @{

/// One remembered event of an initiator, identified by its three keys and kind.
struct EventEntry {
  unsigned short firstKey;   ///< action id, strategy id or the host's value
  unsigned short secondKey;  ///< objective id
  unsigned short thirdKey;   ///< item id, item flag or the host's value
  unsigned short* witnesses; ///< ids of the beings that witnessed it, owned by its log; null: none
  unsigned short witnessCount; ///< number of witnesses
  unsigned char kind;          ///< KvnEventKind
};

/// The events of one initiator: a ring that keeps the most recent `capacity`
/// events, overwriting the oldest. The log owns its entries and their witness lists.
class KVN_API PersonalLog {
public:
  /// An empty log with capacity 10.
  PersonalLog();
  /// Frees the entries and their witness lists.
  ~PersonalLog();
  PersonalLog(const PersonalLog&) = delete;            ///< logs are not copied
  PersonalLog& operator=(const PersonalLog&) = delete; ///< logs are not copied

  /// Sets the initiator whose events these are.
  void SetInitiatorID(unsigned short id);
  /// The initiator whose events these are.
  unsigned short GetInitiatorID();
  /// The index of the event, or -1.
  int GetEventIndex(unsigned short first, unsigned short second, unsigned short third,
                    unsigned char kind);
  /// The index of the promise, or -1.
  int GetPromiseIndex(unsigned short first, unsigned short second, unsigned short third);
  /// The index of the failed action, or -1.
  int GetFailedActionIndex(unsigned short first, unsigned short second, unsigned short third);
  /// The index of the failed strategy, or -1.
  int GetFailedStrategyIndex(unsigned short first, unsigned short second, unsigned short third);
  /// 1 when the event is in the log and lists the witness.
  int WasEventWitness(unsigned short first, unsigned short second, unsigned short third,
                      unsigned char kind, unsigned short witness);
  /// The entry at `index`, or null when the index is not below the count.
  /// Valid until the log changes.
  EventEntry* GetEvent(unsigned short index);
  /// Overwrites the keys and kind of the entry at `index` (its witnesses
  /// stay); 0 when the index is out of range.
  int SetEvent(unsigned short first, unsigned short second, unsigned short third,
               unsigned char kind, unsigned short index);
  /// Adds the event, overwriting the oldest when the log is full. The new
  /// entry (valid until the log changes), or null when the event is in the log
  /// already or memory ran out (KVN_OUT_OF_MEMORY).
  EventEntry* AddEvent(unsigned short first, unsigned short second, unsigned short third,
                       unsigned char kind);
  /// Removes the entry at `index` with its witnesses.
  void RemoveEvent(unsigned short index);
  /// Empties the log and gives it `count` zeroed entries (none for 0 or less).
  /// Returns 1 on success. Sets the last error: KVN_INVALID_PARAMETERS (0)
  /// when `count` exceeds the capacity, KVN_OUT_OF_MEMORY (0).
  int ReallocLog(int count);
  /// Forgets the entry array without freeing it (whoever took it frees it).
  void DisconnectPointer();

  unsigned short capacity;      ///< most events kept
  unsigned short initiatorId;   ///< the being whose events these are
  unsigned short writePosition; ///< where the next event goes once the log is full
  unsigned short count;         ///< entries in use
  EventEntry* entries;          ///< the entries, owned
};

/// Personal logs of many initiators, at most one each. The engine's own
/// registry is the history (GetHistoryAddress); hosts may make their own.
class KVN_API EventsRegistry {
public:
  /// An empty registry.
  EventsRegistry();
  /// Frees every log with its entries and witness lists.
  ~EventsRegistry();
  EventsRegistry(const EventsRegistry&) = delete;            ///< registries are not copied
  EventsRegistry& operator=(const EventsRegistry&) = delete; ///< registries are not copied

  /// Registers the event of the initiator, creating its log when needed.
  /// Non-zero when the event is (now) registered, 0 when memory ran out
  /// (KVN_OUT_OF_MEMORY).
  int Register(unsigned short initiator, unsigned short first, unsigned short second,
               unsigned short third, unsigned char kind);
  /// 1 when the event is registered; creates no log.
  int IsEventRegistered(unsigned short initiator, unsigned short first, unsigned short second,
                        unsigned short third, unsigned char kind);
  /// The entry of the event (valid until its log changes), or null.
  EventEntry* GetEventEntry(unsigned short initiator, unsigned short first, unsigned short second,
                            unsigned short third, unsigned char kind);
  /// Removes the event; non-zero when it was registered.
  int Unregister(unsigned short initiator, unsigned short first, unsigned short second,
                 unsigned short third, unsigned char kind);
  /// The initiator's log (valid until the registry changes), or null.
  PersonalLog* GetInitiatorLog(unsigned short initiator);
  /// A new log for the initiator (valid until the registry changes); null
  /// when it has one already or memory ran out (KVN_OUT_OF_MEMORY).
  PersonalLog* AddInitiatorLog(unsigned short initiator);
  /// Removes the initiator's log with its events; 1 on success.
  int RemoveInitiatorLog(unsigned short initiator);
  /// Replaces the logs by `count` empty ones, leaving the old entry arrays to
  /// whoever moves them (none for 0 or less: Clear). Returns 1 on success.
  /// Sets the last error: KVN_OUT_OF_MEMORY (0; the registry is left empty).
  int ReallocRegistry(int count);
  /// Removes every log with everything in it; returns 1.
  int Clear();

  PersonalLog* logs;       ///< the logs, owned, in the order they were made
  unsigned short logCount; ///< number of logs
};

/// Appends a witness to the event; a null entry does nothing. Sets the last
/// error: KVN_OUT_OF_MEMORY (nothing appended).
KVN_API void AddWitnessToEvent(EventEntry* entry, unsigned short witness);
/// Removes the first mention of the witness from the event.
KVN_API void RemoveWitnessFromEvent(EventEntry* entry, unsigned short witness);
/// 1 when the event lists the witness.
KVN_API int IsEventWitness(EventEntry* entry, unsigned short witness);
/// @}

// ---------------------------------------------------------------------------
// Observing decisions
// ---------------------------------------------------------------------------

/// @addtogroup observing
/// @{

/// What a KvnDecisionEvent reports (KvnDecisionEvent::kind). Each kind's
/// comment says which of the event's fields it fills; the others are 0 (and
/// the texts empty).
enum KvnDecisionKind : int {
  /// Agent::Scan (or Group::Scan) starts: `agent` looks at `other`; `goal` is
  /// the goal asked for, 0 for every goal.
  KVN_DECISION_SCAN_BEGIN = 1,
  /// The scan of `other` by `agent` is over; `result` is what Scan returns
  /// (1: a plan was adopted, or a criterion goal accepts `other`). It is the
  /// last event of each scan.
  KVN_DECISION_SCAN_END = 2,
  /// A scan passed over its goals (`reason` KVN_SKIPPED_GOALS) or the other's
  /// items (KVN_SKIPPED_ITEMS) since no plan they could give would outrank
  /// the plan under way: `value` is that plan's importance as plans compare
  /// it, `high` the most any strategy (or item) could be worth.
  KVN_DECISION_PASS_SKIPPED = 3,
  /// `agent` tested goal or target criterion `goal` on `other` (for a goal
  /// relative to the agent itself, `other` is still the being looked at);
  /// `purpose` says why (KvnDecisionPurpose). `result` is what
  /// Agent::VerifyCriteria returns (1, or for item goals the 1-based index of
  /// the matching item; 0 when the goal does not hold); `item` the matching
  /// item's id. When it does not hold, `reason` names the first bound that
  /// failed (KvnCriterionBound), `value` the value measured (after a relative
  /// comparison has made it relative) and `low`..`high` the bounds.
  KVN_DECISION_CRITERIA_TESTED = 4,
  /// `agent` judged item `item` of `other` in a scan: `value` is how much it
  /// wants it (Agent::ItemAcquisitionImportance), `low` the importance of its
  /// plan under way; `result` 1 when it went on to look for a plan for it.
  KVN_DECISION_ITEM_JUDGED = 5,
  /// `agent` considered strategy definition `strategy` for goal `goal`
  /// against `other` (and item `item`); `purpose` is KVN_PURPOSE_SCAN,
  /// KVN_PURPOSE_RESPONSE or KVN_PURPOSE_HOST. `result` 1: adopted; 0:
  /// rejected, `reason` says why (KvnStrategyVerdict) with the values that
  /// verdict names.
  KVN_DECISION_STRATEGY_CONSIDERED = 6,
  /// `agent` took up a plan: strategy `strategy` (0 for a one-action plan)
  /// for goal `goal`, against `other` (and item `item`); `value` is its
  /// importance, `purpose` where it came from.
  KVN_DECISION_PLAN_ADOPTED = 7,
  /// `agent`'s plan (strategy `strategy`, goal `goal`, against `other`)
  /// ended; `reason` says how (KvnPlanEnd).
  KVN_DECISION_PLAN_ENDED = 8,
  /// `agent`'s step `step` (action `action`) failed too often and the plan
  /// goes on at step `value` (its failure jump).
  KVN_DECISION_FAILURE_JUMP = 9,
  /// Agent::ExecuteNextAction (or a group's) ran: `result` is the
  /// KvnExecutionResult it returns for step `step` (1-based, 0 when no step
  /// was reached) of strategy `strategy`, action `action`, aimed at `other`
  /// (and item `item`). For a refusal (KVN_TOO_GOOD to KVN_ATTITUDE_BELOW_MINIMUM)
  /// the code names the check that refused it, `value` the value it
  /// measured and `low`/`high` what it was held to (KvnDecisionEvent lists
  /// them); for KVN_NO_TARGET `value` is the target criterion that accepted
  /// nobody; for KVN_PLAN_ABANDONED `previous` is the step's own result. For
  /// KVN_NOT_EXECUTABLE `reason` says why (KvnStepNote). It is the last
  /// event of each call.
  KVN_DECISION_STEP_EXECUTED = 10,
  /// A check refused action `action` of `agent` against `other` while a plan
  /// was being tested (`purpose` KVN_PURPOSE_PROBE): `result`, `value`,
  /// `low` and `high` as for a refused step.
  KVN_DECISION_STEP_REFUSED = 11,
  /// `agent` responded (Agent::CalcResponse) to action `action` of `other`:
  /// its attitude toward `other` went from `previous` to `value` (as the
  /// response judged it, a sudden change included); `result` 1 when it
  /// adopted a plan against `other` (strategy `strategy`); `reason` is a
  /// KvnResponseOutcome.
  KVN_DECISION_RESPONSE = 12,
  /// `agent` (0 when no agent or group call is under way) had the thought
  /// `text`, as GetLastThought returns it.
  KVN_DECISION_THOUGHT = 13,
  /// `agent`'s step left the verbal output `text`.
  KVN_DECISION_VERBAL_OUTPUT = 14,
  /// Group `agent` was founded around strategy `strategy` by `other`
  /// against objective `value` (CreateGroup).
  KVN_DECISION_GROUP_FOUNDED = 15,
  /// Group `agent` is complete and follows its plan (strategy `strategy`).
  KVN_DECISION_GROUP_COMPLETE = 16,
  /// Group `agent` asked to take in `other`: `result` 1 enlisted, 0 not;
  /// `reason` KVN_MEMBER_ENLISTED, KVN_MEMBER_REFUSED (the member check said
  /// no) or KVN_MEMBER_NO_ROOM.
  KVN_DECISION_MEMBER_ASKED = 17,
  /// InitActionLib could not bind action `action` to its function: `reason`
  /// is a KvnBindingProblemKind, `value` the calling module's identifier,
  /// `text` the module's name and `label` the function label. The action
  /// calls the default action function instead.
  KVN_DECISION_BINDING_PROBLEM = 18,
  /// `agent` witnessed `other`'s step (action `action`) against a being it
  /// has an attitude toward, and judged it: its attitude toward `other` went
  /// from `previous` to `value`; `result` 1 when it first formed one (a first
  /// impression, which `previous` then holds).
  KVN_DECISION_WITNESS_JUDGED = 19,
};

/// Why a goal or criterion was tested, and where a plan came from
/// (KvnDecisionEvent::purpose).
enum KvnDecisionPurpose : int {
  KVN_PURPOSE_HOST = 0,          ///< the host called the engine directly
  KVN_PURPOSE_SCAN = 1,          ///< a scan (Agent::Scan, Group::Scan)
  KVN_PURPOSE_TARGET_SEARCH = 2, ///< a step is being aimed: a target criterion on a candidate
  KVN_PURPOSE_RELEVANCE = 3,     ///< whether the plan under way still applies
  KVN_PURPOSE_RESPONSE = 4,      ///< a response to another's action
  KVN_PURPOSE_MEMBER_CHECK = 5,  ///< whether a being may join a group or fill a group step
  KVN_PURPOSE_PROBE = 6,         ///< a plan's steps tried without being executed
  KVN_PURPOSE_GROUP = 7,         ///< a group's plan handed out to its members
};

/// The first bound a goal's criteria found unmet (KVN_DECISION_CRITERIA_TESTED).
/// The being's scores are those the goal reads: seemed meanness, seemed
/// wealth and seemed intelligence ("personality").
enum KvnCriterionBound : int {
  KVN_BOUND_NONE = 0,                  ///< every bound held
  KVN_BOUND_WICKEDNESS = 1,            ///< wickedness (an item's first auxiliary score)
  KVN_BOUND_ANARCHY = 2,               ///< anarchy (an item's second auxiliary score)
  KVN_BOUND_ATTITUDE_OF_EVALUATOR = 3, ///< the evaluator's attitude toward the candidate
  KVN_BOUND_ATTITUDE_TO_EVALUATOR = 4, ///< the candidate's attitude toward the evaluator
  KVN_BOUND_MEANNESS = 5,              ///< seemed meanness (an item's meanness)
  KVN_BOUND_WEALTH = 6,                ///< seemed wealth (an item's wealth)
  KVN_BOUND_BEAUTY = 7,                ///< beauty
  KVN_BOUND_FOREIGNNESS = 8,           ///< foreignness
  KVN_BOUND_PERSONALITY = 9,           ///< seemed intelligence
  KVN_BOUND_INTELLIGENCE = 10,         ///< intelligence
  KVN_BOUND_COURAGE = 11,              ///< courage
  KVN_BOUND_ENVIRONMENT = 12,          ///< the tone of the last action received (KvnEnvironment)
  KVN_BOUND_DEAD = 13,                 ///< dead (1) or alive (0)
  KVN_BOUND_USER1 = 14,                ///< the first user-defined score
  KVN_BOUND_USER2 = 15,                ///< the second user-defined score
  KVN_BOUND_USER3 = 16,                ///< the third user-defined score
  KVN_BOUND_ATTITUDE_TO_PLAN_OBJECTIVE =
      17, ///< the candidate's attitude toward the plan's objective
  KVN_BOUND_ATTITUDE_OF_PLAN_OBJECTIVE = 18, ///< the plan objective's attitude toward the candidate
  KVN_BOUND_ATTITUDE_TO_LAST_INITIATOR = 19, ///< the candidate's attitude toward its last initiator
  KVN_BOUND_ATTITUDE_OF_LAST_INITIATOR = 20, ///< the last initiator's attitude toward the candidate
  /// the candidate's attitude toward the objective of the plan step the goal names
  KVN_BOUND_ATTITUDE_TO_STEP_OBJECTIVE = 21,
  /// that step objective's attitude toward the candidate
  KVN_BOUND_ATTITUDE_OF_STEP_OBJECTIVE = 22,
  /// the candidate's attitude toward the being the goal names (`low`..`high`;
  /// the being's id is the goal's userDefAttId)
  KVN_BOUND_ATTITUDE_TO_NAMED_BEING = 23,
  /// the last action the candidate did: `value` its id, `low` = `high` = `action` the id wanted
  KVN_BOUND_LAST_ACTION_DONE = 24,
  /// the last action the candidate received: `value` its id, `low` = `high` = `action` the id
  /// wanted
  KVN_BOUND_LAST_ACTION_RECEIVED = 25,
  /// the included goal `value` does not hold (its own event comes first) or
  /// does not exist
  KVN_BOUND_INCLUDED_GOAL = 26,
  /// the goal includes itself, through `value`
  KVN_BOUND_CIRCULAR_INCLUSION = 27,
  /// an item goal and no item of the `value` tested met it
  KVN_BOUND_NO_MATCHING_ITEM = 28,
  /// an item goal tested without items, or a being goal without a candidate
  KVN_BOUND_NOTHING_TO_TEST = 29,
};

/// Why a strategy was not adopted (KVN_DECISION_STRATEGY_CONSIDERED's `reason`).
enum KvnStrategyVerdict : int {
  KVN_STRATEGY_ADOPTED = 0, ///< adopted
  /// a squad strategy (type 1), which only groups follow
  KVN_STRATEGY_GROUPS_ONLY = 1,
  /// the agent's intelligence `value` is above the strategy's maximum `high`
  KVN_STRATEGY_TOO_INTELLIGENT = 2,
  /// its importance `value` does not outrank the plan under way, worth `low`
  KVN_STRATEGY_NOT_MORE_IMPORTANT = 3,
  KVN_STRATEGY_NOT_BUILT = 4, ///< the plan could not be made (CreateStrategy failed)
  /// the same plan failed against the same objective before (the history)
  KVN_STRATEGY_FAILED_BEFORE = 5,
  /// step `step` (action `action`) found no target: target criterion `value`
  /// accepted nobody
  KVN_STRATEGY_NO_TARGET = 6,
  /// step `step` (action `action`) would be refused: `value` is the
  /// KvnExecutionResult of the check (its KVN_DECISION_STEP_REFUSED event
  /// comes first)
  KVN_STRATEGY_NOT_POSSIBLE = 7,
  /// a group could not hand the plan's steps out to its members
  KVN_STRATEGY_NO_MEMBERS = 8,
};

/// How a plan ended (KVN_DECISION_PLAN_ENDED's `reason`).
enum KvnPlanEnd : int {
  KVN_PLAN_ACCOMPLISHED = 1,       ///< every step was done
  KVN_PLAN_CONDITION_MET = 2,      ///< a conditional step succeeded, which ends its plan
  KVN_PLAN_NO_LONGER_RELEVANT = 3, ///< its goal no longer holds for the objective, or is gone
  KVN_PLAN_ABORTED = 4,            ///< abandoned after repeated failures (KVN_PLAN_ABANDONED)
  KVN_PLAN_REPLACED = 5,           ///< another plan was adopted in its place
};

/// Why Agent::ExecuteNextAction returned KVN_NOT_EXECUTABLE
/// (KVN_DECISION_STEP_EXECUTED's `reason`).
enum KvnStepNote : int {
  KVN_STEP_TAKEN = 0,           ///< a step was reached (the result says how it went)
  KVN_STEP_NO_PLAN = 1,         ///< the agent follows no plan
  KVN_STEP_PLAN_FINISHED = 2,   ///< the plan has no step left (it ended, accomplished)
  KVN_STEP_PLAN_IRRELEVANT = 3, ///< the plan no longer applies (it ended)
  /// the step was not ready or had no initiator, objective or action function
  KVN_STEP_NOT_CARRIED_OUT = 4,
};

/// How a response ended (KVN_DECISION_RESPONSE's `reason`).
enum KvnResponseOutcome : int {
  KVN_RESPONSE_PLAN_ADOPTED = 1, ///< a plan against the initiator was adopted
  KVN_RESPONSE_WORSE = 2,        ///< the attitude fell by more than 10, no plan
  KVN_RESPONSE_IMPROVED = 3,     ///< the attitude rose by more than 10, no plan
  KVN_RESPONSE_NOTED = 4,        ///< a change of 10 or less: taken in silence
};

/// Which pass a scan skipped (KVN_DECISION_PASS_SKIPPED's `reason`).
enum KvnSkippedPass : int {
  KVN_SKIPPED_GOALS = 1, ///< the goals: no strategy could outrank the plan under way
  KVN_SKIPPED_ITEMS = 2, ///< the other's items: no item could be wanted enough
};

/// The answer to a group's request to take a being in (KVN_DECISION_MEMBER_ASKED).
enum KvnMemberAnswer : int {
  KVN_MEMBER_ENLISTED = 1, ///< taken in
  KVN_MEMBER_REFUSED = 2,  ///< the group's member check said no
  KVN_MEMBER_NO_ROOM = 3,  ///< the group is full, or already counts the being
};

/// One step of a decision, as the observer receives it. Identifiers are
/// those of beings (their cores' ids, groups included), goals, strategy
/// definitions and actions; 0 means none. The texts are the engine's, never
/// null, and valid only during the callback.
///
/// The values of a refused step (KVN_DECISION_STEP_EXECUTED,
/// KVN_DECISION_STEP_REFUSED), by result code:
/// - KVN_NOT_INTELLIGENT_ENOUGH: `value` the initiator's intelligence, `low` the action's minimum;
/// - KVN_TOO_FOREIGN: `value` the initiator's tolerance of the objective, `low` what the action's
///   type asks;
/// - KVN_ATTITUDE_ABOVE_MAXIMUM, KVN_ATTITUDE_BELOW_MINIMUM: `value` the attitude toward the
///   objective, `low`..`high` the action's range;
/// - KVN_TOO_WICKED, KVN_TOO_GOOD: `value` the step's wickedness, `low` the initiator's (they
///   may lie at most 50 apart); KVN_TOO_CHAOTIC, KVN_TOO_LAWFUL: the same for anarchy;
/// - KVN_DEAL_NOT_WORTH_IT: `value` the deal's worth, `low` the least the objective accepts;
/// - KVN_OBJECTIVE_TOO_STRONG: `value` the initiator's meanness less the objective's (adjusted by
///   the bystanders), `low` 0;
/// - KVN_LACKS_COURAGE: `value` the courage the initiator can muster, `low` the courage needed.
struct KvnDecisionEvent {
  int kind;                ///< a KvnDecisionKind
  int purpose;             ///< a KvnDecisionPurpose, where the kind names one
  unsigned short agent;    ///< the agent or group deciding
  unsigned short other;    ///< the being the decision concerns
  unsigned short goal;     ///< a goal or target criterion
  unsigned short strategy; ///< a strategy definition (0 for a one-action plan)
  unsigned short action;   ///< an action
  unsigned short item;     ///< an item of `other`
  unsigned short step;     ///< the 1-based position of a step in its plan
  int result;              ///< the outcome, as the kind says
  int reason;              ///< why, as the kind says
  int value;               ///< the value measured or reached
  int previous;            ///< the value before (KVN_DECISION_RESPONSE)
  int low;                 ///< the lowest value allowed
  int high;                ///< the highest value allowed
  const char* text;        ///< a thought, a verbal output or a module's name
  const char* label;       ///< a function label (KVN_DECISION_BINDING_PROBLEM)
};

/// A decision observer: called with each event and the host's own pointer.
/// It runs inside the engine's call, on the host's thread; it may call the
/// engine's read-only queries (GetAttitude, GetGoalNode, GetLastThought, ...),
/// but nothing that decides or changes state (Scan, ExecuteNextAction,
/// CalcResponse, setters). Events that such a call would cause are not
/// reported.
typedef void (*KvnDecisionObserver)(const KvnDecisionEvent* event, void* user);

/// Sets the one decision observer, with a pointer of the host's that every
/// call receives; null stops observing. Observing changes no decision: with
/// or without an observer the engine decides alike, and without one it does
/// no work for it. Returns the observer set before.
KVN_API KvnDecisionObserver SetDecisionObserver(KvnDecisionObserver observer, void* user);

/// Why an action's function could not be bound (KvnBindingProblem::kind).
enum KvnBindingProblemKind : int {
  /// the calling module the action names could not be loaded (`reason` says why)
  KVN_MODULE_NOT_LOADED = 1,
  /// the action names a calling module kvparam.db does not list; its label was
  /// looked for in the engine library
  KVN_MODULE_NOT_LISTED = 2,
  /// the module does not itself export a function of that label
  KVN_LABEL_NOT_EXPORTED = 3,
  /// the action names no function label
  KVN_LABEL_MISSING = 4,
};

/// An action whose function InitActionLib could not find: it calls the
/// default action function instead. The texts are the engine's, valid until
/// the next InitActionLib or FreeLibLists.
struct KvnBindingProblem {
  int kind;                ///< a KvnBindingProblemKind
  unsigned short actionId; ///< the action
  unsigned short moduleId; ///< the calling module it names (0: the engine library)
  const char* module;      ///< the module's name as kvparam.db gives it ("" for the engine)
  const char* label;       ///< the function label
  const char* reason;      ///< why, in words (the system's text for a module not loaded)
};

/// How many actions the last InitActionLib could not bind (0 before any).
KVN_API unsigned short GetBindingProblemCount();
/// The binding problem at this position (from 0), in table order; null past
/// the last.
KVN_API const KvnBindingProblem* GetBindingProblem(unsigned short index);
/// @}

// ---------------------------------------------------------------------------
// Thoughts, history and verbal output
// ---------------------------------------------------------------------------

/// @addtogroup history
/// @{

/// The last thought of whichever agent or group last thought: a text of at
/// most 203 characters in the engine's buffer, which the next thought
/// overwrites. Read it right after the call that concerns it; do not write it.
KVN_API char* GetLastThought();
/// The engine's verbal-output buffer of 200 bytes, emptied when an agent
/// starts a step: an action function may leave there, terminated, the
/// sentence its being speaks, for the host to show after the step.
KVN_API char* GetVerbalOutput();
/// The engine's own events registry, which remembers failed steps and
/// abandoned plans. It lives as long as the library is loaded.
KVN_API EventsRegistry* GetHistoryAddress();
/// Empties the history; returns what EventsRegistry::Clear returns.
KVN_API int ClearHistory();
/// @}

// ---------------------------------------------------------------------------
// Full state
// ---------------------------------------------------------------------------
//
// The save blocks above hold what a host's files have always held; they leave
// out what decides later turns (an agent's failure counts, its plan's steps as
// they are, a group, the history). The full state of an agent, of a group and
// of an events registry holds all of it, so that a world restored from it
// plays on exactly as if it had never been saved. Each form is a byte layout
// of its own, no longer than its size query says and not limited to 16 bits.
//
// Agents and groups refer to beings and items by their places in the
// population the host passes: a being by its index, an item by its owner's
// index and its position in that owner's item array. Pass the population in
// the same order when restoring, every agent of it already constructed (its
// state need not be restored yet). A being or item the population does not
// list is saved as none. A step's function is the one its action definition
// has when it is restored, as CreateAction gives it.

/// The length FillAgentStateBuffer writes for the agent; 0 for a null agent.
/// Sets no error.
KVN_API std::size_t GetAgentStateSize(Agent* agent);
/// Writes the agent's full state (its flags and failure counts, both cores,
/// the attitude tree in its very shape, the plan with every step as it is,
/// the step being executed) into the `capacity` bytes of `buffer` and returns
/// the length written, GetAgentStateSize(agent). References are saved as
/// places in the population. Returns 0, writing nothing, with
/// KVN_INVALID_PARAMETERS for a null agent or buffer or a capacity too small.
KVN_API std::size_t FillAgentStateBuffer(Agent* agent, unsigned char* buffer, std::size_t capacity,
                                         Agent** population, unsigned short count,
                                         ItemScores*** items, unsigned short* itemCounts);
/// Makes the agent what the `length` bytes of a full state say, resolving
/// places over the population; its own tree and plan are freed. Returns 1;
/// 0, with the agent unchanged, and KVN_INVALID_PARAMETERS when the bytes are
/// not exactly one agent's full state (or the agent or state is null), or
/// KVN_OUT_OF_MEMORY. A place the population does not hold restores as none.
KVN_API int RestoreAgentState(Agent* agent, const unsigned char* state, std::size_t length,
                              Agent** population, unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts);

/// The length FillGroupStateBuffer writes for the group; 0 for a null group.
/// Sets no error.
KVN_API std::size_t GetGroupStateSize(Group* group);
/// Writes the group's full state (its agent part as FillAgentStateBuffer
/// writes it, its kind, modes, limits, members by place and each member's
/// plan) and returns the length written, GetGroupStateSize(group). Every
/// member must be an agent of the population for the state to be restored.
/// Returns 0, writing nothing, with KVN_INVALID_PARAMETERS for a null group
/// or buffer or a capacity too small.
KVN_API std::size_t FillGroupStateBuffer(Group* group, unsigned char* buffer, std::size_t capacity,
                                         Agent** population, unsigned short count,
                                         ItemScores*** items, unsigned short* itemCounts);
/// Makes the group what the `length` bytes of a full state say; its own
/// tree, plans and member table are freed. A group that asked a member check
/// gets the engine-wide default check (SetDefaultMemberCheckFn). Returns 1;
/// 0, with the group unchanged, and KVN_INVALID_PARAMETERS when the bytes are
/// not exactly one group's full state or a member is not an agent of the
/// population, or KVN_OUT_OF_MEMORY.
KVN_API int RestoreGroupState(Group* group, const unsigned char* state, std::size_t length,
                              Agent** population, unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts);

/// The length FillEventsRegistryStateBuffer writes for the registry; 0 for a
/// null registry. Sets no error.
KVN_API std::size_t GetEventsRegistryStateSize(EventsRegistry* registry);
/// Writes every log of the registry in order (capacity, initiator, write
/// position, entries with their witnesses) and returns the length written,
/// GetEventsRegistryStateSize(registry). Returns 0, writing nothing, with
/// KVN_INVALID_PARAMETERS for a null registry or buffer or a capacity too
/// small. GetHistoryAddress() is the engine's own registry.
KVN_API std::size_t FillEventsRegistryStateBuffer(EventsRegistry* registry, unsigned char* buffer,
                                                  std::size_t capacity);
/// Replaces every log of the registry by those the `length` bytes of a full
/// state hold. Returns 1; 0, with the registry unchanged, and
/// KVN_INVALID_PARAMETERS when the bytes are not exactly one registry's full
/// state (or the registry or state is null), or KVN_OUT_OF_MEMORY.
KVN_API int RestoreEventsRegistryState(EventsRegistry* registry, const unsigned char* state,
                                       std::size_t length);

#endif // KVN_H
