/// @file kvn_c.h
/// The C interface of the kvn behaviour engine, for hosts that cannot use
/// C++: other engines, C programs and foreign-function interfaces.
///
/// It is part of libkvn.so and holds no C++ type. Characters and populations
/// are opaque handles the host creates and frees; every other value is a
/// plain number or struct. Every function that can fail returns a
/// kvn_status: KVN_STATUS_OK (0), a warning above 0, an error below 0, and
/// kvn_last_error() tells the last one in words. A null handle is refused
/// with KVN_STATUS_NULL_HANDLE, never followed.
///
/// A turn (kvn_population_run_turn) is what a host of the C++ interface
/// writes itself: every living character looks at the others until one
/// gives it a plan (the scan pass), then every living character carries out
/// the next step of its plan (the act pass), through the engine's own calls.
/// The engine calls the host's action functions, registered by label
/// (kvn_register_action), with the step as a kvn_step.
///
/// The C interface shares the engine's state (definitions, settings, the
/// random clock, the history, the last thought) with the C++ interface, and
/// like it is single-threaded by contract: drive it from one thread.
#ifndef KVN_C_H
#define KVN_C_H

#include <stddef.h>

#if defined(KVN_BUILDING_LIBRARY)
#define KVN_C_API __attribute__((visibility("default")))
#else
/// Marks what the engine library exports for C hosts; empty for a host.
#define KVN_C_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/// @addtogroup c_interface
/// @{

/// What a call of the C interface returns.
typedef enum kvn_status {
  KVN_STATUS_OK = 0, ///< done
  /// the definitions were loaded, but some actions are bound to no function:
  /// kvn_binding_problem lists them; those actions do nothing and fail
  KVN_STATUS_UNBOUND_ACTIONS = 1,
  KVN_STATUS_NULL_HANDLE = -1,      ///< a handle or an output pointer was null
  KVN_STATUS_INVALID_ARGUMENT = -2, ///< an argument is out of its range (kvn_last_error names it)
  KVN_STATUS_NOT_LOADED = -3,       ///< the call needs definitions: kvn_load_definitions first
  /// the definition tables could not be loaded (a table is missing or unreadable)
  KVN_STATUS_LOAD_FAILED = -4,
  KVN_STATUS_NOT_FOUND = -5, ///< no such item, attitude, label or problem
  KVN_STATUS_BUFFER_TOO_SMALL =
      -6, ///< the buffer cannot hold the saved form; the length says how large
  /// the bytes are not a saved character or population (cut short, damaged, of
  /// another kind), or they refer to definitions that are not loaded
  KVN_STATUS_BAD_SAVED_FORM = -7,
  KVN_STATUS_OUT_OF_MEMORY = -8, ///< memory ran out; nothing was changed
  /// the call conflicts with the state: a character already in a population, an
  /// identifier another member holds, too many labels registered
  KVN_STATUS_CONFLICT = -9,
} kvn_status;

/// The last status other than KVN_STATUS_OK in words, naming the argument or
/// handle at fault; "" when every call so far succeeded. The text is the
/// engine's, valid until the next call of the C interface.
KVN_C_API const char* kvn_last_error(void);
/// The status that kvn_last_error describes (KVN_STATUS_OK when none).
KVN_C_API kvn_status kvn_last_status(void);

/// A character: an engine agent with its items. Made by kvn_character_create
/// or kvn_character_restore, freed by kvn_character_free.
typedef struct kvn_character kvn_character;
/// The characters that look at one another and act together in a turn. It
/// lists characters without owning them; a character is in one population
/// at most.
typedef struct kvn_population kvn_population;

// ---------------------------------------------------------------------------
// Definitions and action functions
// ---------------------------------------------------------------------------

/// Loads the five definition tables from `folder` (null or "": the folder of
/// the program), binding each action to the function registered under its
/// label, else to the function its calling module exports under the label.
/// Definitions loaded before are released first. Returns KVN_STATUS_OK,
/// KVN_STATUS_UNBOUND_ACTIONS when some action is bound to no function,
/// KVN_STATUS_INVALID_ARGUMENT for a folder whose paths are too long, or
/// KVN_STATUS_LOAD_FAILED.
KVN_C_API kvn_status kvn_load_definitions(const char* folder);
/// Releases the definitions (and with them the engine's history and the
/// population it searches). Every character's plan ends. Safe at any time.
KVN_C_API void kvn_free_definitions(void);

/// One action the last kvn_load_definitions could not bind, or a calling
/// module it could not load (action_id 0).
typedef struct kvn_binding_problem {
  int kind; ///< 1 module not loaded, 2 module not listed, 3 label not exported, 4 no label
  unsigned short action_id; ///< the action; 0 for a module that could not be loaded
  unsigned short module_id; ///< the calling module it names
  const char* module;       ///< the module's name ("" for the engine library)
  const char* label;        ///< the function label
  const char* reason;       ///< why, in words
} kvn_binding_problem;

/// How many binding problems the last load found (actions bound to no
/// function, and calling modules that could not be loaded).
KVN_C_API unsigned kvn_binding_problem_count(void);
/// The binding problem at `index` (from 0). Its texts are valid until the
/// next load. KVN_STATUS_NOT_FOUND past the last.
KVN_C_API kvn_status kvn_binding_problem_at(unsigned index, kvn_binding_problem* problem);

/// The step an action function is asked to carry out.
typedef struct kvn_step {
  kvn_character* actor;      ///< the character acting
  kvn_character* objective;  ///< the character the step is aimed at; null when it is aimed at none
  unsigned short action_id;  ///< the action definition
  const char* action_name;   ///< its name, valid during the call
  unsigned short item_id;    ///< the item the step is about (an item of item_owner); 0 for none
  kvn_character* item_owner; ///< the owner of that item, or null
  void* turn_data;           ///< the pointer given to kvn_population_run_turn
} kvn_step;

/// A host's action function: carries the step out in the host's world and
/// returns non-zero when it succeeded, 0 when it failed. `user` is the
/// pointer given at registration. It may change characters (scores,
/// attitudes, death), add items and give them away, and read anything; what
/// would leave the engine pointing at nothing is refused while a turn is
/// played (KVN_STATUS_CONFLICT: removing an item, changing a population,
/// loading definitions, running a turn) or does nothing (freeing a character
/// or a population).
typedef int (*kvn_action_fn)(const kvn_step* step, void* user);

/// Registers `fn` with the host's pointer under a function label: actions
/// whose label it is call it, whatever calling module the tables name, so
/// the host exports nothing. A label binds when the definitions are loaded;
/// registering a label again replaces its function at once. At most 1024
/// labels. KVN_STATUS_INVALID_ARGUMENT for a null or empty label or a null
/// function, KVN_STATUS_CONFLICT when too many labels are registered.
KVN_C_API kvn_status kvn_register_action(const char* label, kvn_action_fn fn, void* user);
/// Withdraws the function of a label: its actions fail from now on, and the
/// next load looks the label up in the calling modules again.
/// KVN_STATUS_NOT_FOUND when none is registered under it.
KVN_C_API kvn_status kvn_unregister_action(const char* label);

// ---------------------------------------------------------------------------
// Characters
// ---------------------------------------------------------------------------

/// A character's personality: every score -100..100, the user-defined ones
/// -32768..32767. A seemed score of 0 takes the true one (and a true score
/// of 0 the seemed one). A struct of zeros is a neutral, unremarkable being.
typedef struct kvn_scores {
  int wickedness; ///< good (negative) to evil (positive)
  int anarchy;    ///< lawful (negative) to chaotic (positive)
  int mind_set;   ///< 0: the alignment follows from wickedness and anarchy; else a mind set's id
                  ///< (1..65525)
  int meanness;   ///< fighting strength
  int seemed_meanness;     ///< meanness as others see it
  int wealth;              ///< wealth
  int seemed_wealth;       ///< wealth as others see it
  int beauty;              ///< beauty
  int foreignness;         ///< where the being comes from: the farther apart, the more alien
  int intelligence;        ///< intelligence
  int seemed_intelligence; ///< intelligence as others see it ("personality")
  int courage;             ///< courage
  int user1;               ///< the first user-defined score
  int user2;               ///< the second user-defined score
  int user3;               ///< the third user-defined score
} kvn_scores;

/// Makes a character with these scores and a new identifier.
/// KVN_STATUS_INVALID_ARGUMENT (naming the score) when a score is out of
/// range. Mind sets are read from the loaded definitions.
KVN_C_API kvn_status kvn_character_create(const kvn_scores* scores, kvn_character** character);
/// Frees a character with its items; one in a population leaves it first
/// (kvn_population_remove). Null does nothing.
KVN_C_API void kvn_character_free(kvn_character* character);
/// The character's identifier: what attitudes, decisions and saved forms name it by.
KVN_C_API kvn_status kvn_character_id(const kvn_character* character, unsigned short* id);
/// The character's scores as they are now (they drift as it acts).
KVN_C_API kvn_status kvn_character_scores(const kvn_character* character, kvn_scores* scores);
/// Gives the character new scores, its baseline included; its attitudes and
/// plan stay. KVN_STATUS_INVALID_ARGUMENT as kvn_character_create.
KVN_C_API kvn_status kvn_character_set_scores(kvn_character* character, const kvn_scores* scores);
/// Whether the character is dead (1) or alive (0).
KVN_C_API kvn_status kvn_character_is_dead(const kvn_character* character, int* dead);
/// The character dies: it looks at nobody and does nothing any more.
KVN_C_API kvn_status kvn_character_die(kvn_character* character);

/// An item's scores: every score -100..100.
typedef struct kvn_item {
  int meanness;      ///< its worth in a fight
  int foreignness;   ///< where it comes from
  int wealth;        ///< its value, in wealth points
  int beauty;        ///< beauty
  int intelligence;  ///< intelligence
  int beauty_factor; ///< how much its beauty weighs in the attitude to it (0..100)
  int is_money;      ///< non-zero for money
  unsigned user1;    ///< the first user-defined value (0..65535)
  unsigned user2;    ///< the second user-defined value
  unsigned user3;    ///< the third user-defined value
} kvn_item;

/// Gives the character a new item; `id` (may be null) receives its
/// identifier, unique among the character's items.
KVN_C_API kvn_status kvn_character_add_item(kvn_character* character, const kvn_item* item,
                                            unsigned short* id);
/// Takes the item away and frees it; plans that were about it end.
KVN_C_API kvn_status kvn_character_remove_item(kvn_character* character, unsigned short id);
/// Hands the item over to another character, under a new identifier of the
/// receiver's (`new_id`, may be null); plans about it follow its new owner.
KVN_C_API kvn_status kvn_character_give_item(kvn_character* from, unsigned short id,
                                             kvn_character* to, unsigned short* new_id);
/// How many items the character holds.
KVN_C_API kvn_status kvn_character_item_count(const kvn_character* character, unsigned* count);
/// The item at `index` (from 0, in the order they were given) and its
/// identifier (`id` may be null). KVN_STATUS_NOT_FOUND past the last.
KVN_C_API kvn_status kvn_character_item_at(const kvn_character* character, unsigned index,
                                           kvn_item* item, unsigned short* id);

/// Sets the character's attitude toward the being with identifier `toward`
/// (-100 hostile .. 100 loving).
KVN_C_API kvn_status kvn_character_set_attitude(kvn_character* character, unsigned short toward,
                                                int value);
/// The character's attitude toward the being with identifier `toward`;
/// KVN_STATUS_NOT_FOUND when it has none.
KVN_C_API kvn_status kvn_character_attitude(const kvn_character* character, unsigned short toward,
                                            int* value);

/// A character's plan as it stands.
typedef struct kvn_plan {
  unsigned short goal;        ///< the goal pursued; 0 when the character follows no plan
  unsigned short strategy;    ///< the strategy definition; 0 for a one-action plan
  int importance;             ///< what the plan is worth to the character
  unsigned short objective;   ///< the identifier of the being it is aimed at; 0 for none
  unsigned short item;        ///< the item it is about (an item of item_owner); 0 for none
  unsigned short item_owner;  ///< the identifier of that item's owner
  unsigned short steps;       ///< how many steps the plan has
  unsigned short step;        ///< the 1-based position of the next step; 0 when none is left
  unsigned short next_action; ///< the action of the next step; 0 for none
  unsigned short next_target; ///< the identifier of the being the next step is aimed at; 0 for none
} kvn_plan;

/// The character's plan and next step.
KVN_C_API kvn_status kvn_character_plan(const kvn_character* character, kvn_plan* plan);
/// What the character last thought in a turn ("" before its first); valid
/// until its next turn or until it is freed.
KVN_C_API kvn_status kvn_character_last_thought(const kvn_character* character, const char** text);
/// What the character said in its last act ("" when nothing); valid as the thought.
KVN_C_API kvn_status kvn_character_last_saying(const kvn_character* character, const char** text);
/// The engine's result code of the character's last act (0 executed, 1 the
/// function failed, 2 nothing to do, 3 no target, 4..18 refused, 19 plan
/// abandoned, as kvn.h's KvnExecutionResult names them); -1 before its first.
KVN_C_API kvn_status kvn_character_last_result(const kvn_character* character, int* result);

// ---------------------------------------------------------------------------
// Populations and turns
// ---------------------------------------------------------------------------

/// Makes an empty population.
KVN_C_API kvn_status kvn_population_create(kvn_population** population);
/// Frees the population; its characters leave it and stay the host's.
KVN_C_API void kvn_population_free(kvn_population* population);
/// Adds the character at the end: characters look and act in the order they
/// were added. KVN_STATUS_CONFLICT when it is in a population already or
/// another member has its identifier.
KVN_C_API kvn_status kvn_population_add(kvn_population* population, kvn_character* character);
/// Takes the character out. Nothing keeps referring to it: the plans that
/// concern it or its items end, on both sides.
KVN_C_API kvn_status kvn_population_remove(kvn_population* population, kvn_character* character);
/// How many characters the population holds.
KVN_C_API kvn_status kvn_population_count(const kvn_population* population, unsigned* count);
/// The character at `index` (from 0); KVN_STATUS_NOT_FOUND past the last.
KVN_C_API kvn_status kvn_population_at(const kvn_population* population, unsigned index,
                                       kvn_character** character);
/// The member with this identifier; KVN_STATUS_NOT_FOUND when none.
KVN_C_API kvn_status kvn_population_find(const kvn_population* population, unsigned short id,
                                         kvn_character** character);
/// Plays one turn: the scan pass, then the act pass, in the population's
/// order; the dead sit out. `turn_data` reaches every action function
/// (kvn_step::turn_data). KVN_STATUS_NOT_LOADED without definitions.
KVN_C_API kvn_status kvn_population_run_turn(kvn_population* population, void* turn_data);

// ---------------------------------------------------------------------------
// Saved forms
// ---------------------------------------------------------------------------

/// Saves the character (scores, baseline, attitudes, items, plan, failure
/// counts) into `buffer`. With a null buffer, or one of fewer than the
/// needed bytes (KVN_STATUS_BUFFER_TOO_SMALL), only `length` is set to the
/// size needed. A character saved alone keeps of its plan only what concerns
/// itself; save the population to keep plans between characters.
KVN_C_API kvn_status kvn_character_save(const kvn_character* character, unsigned char* buffer,
                                        size_t capacity, size_t* length);
/// Makes a character from the bytes kvn_character_save wrote; it keeps its
/// saved identifier. KVN_STATUS_BAD_SAVED_FORM for bytes that are not one
/// character's saved form.
KVN_C_API kvn_status kvn_character_restore(const unsigned char* bytes, size_t length,
                                           kvn_character** character);
/// Saves the whole population with its characters, their items, the plans
/// between them and the engine's history into `buffer` (sizes as
/// kvn_character_save).
KVN_C_API kvn_status kvn_population_save(const kvn_population* population, unsigned char* buffer,
                                         size_t capacity, size_t* length);
/// Makes a new population of new characters from the bytes
/// kvn_population_save wrote and puts the saved history in place of the
/// engine's; it plays on as the saved one would have. Free each character
/// (kvn_population_at) and the population when done.
/// KVN_STATUS_BAD_SAVED_FORM for bytes that are not a saved population.
KVN_C_API kvn_status kvn_population_restore(const unsigned char* bytes, size_t length,
                                            kvn_population** population);

// ---------------------------------------------------------------------------
// Decisions and the random clock
// ---------------------------------------------------------------------------

/// What a kvn_decision reports (kvn_decision::kind): the numbers are those
/// of kvn.h's KvnDecisionKind, and docs/trace.md tells what each fills in.
typedef enum kvn_decision_kind {
  KVN_EVENT_SCAN_BEGIN = 1,          ///< a character starts looking at another
  KVN_EVENT_SCAN_END = 2,            ///< the look is over; `result` 1 when it gave a plan
  KVN_EVENT_PASS_SKIPPED = 3,        ///< a look passed over goals or items that could not win
  KVN_EVENT_CRITERIA_TESTED = 4,     ///< a goal or target criterion was tested on a being
  KVN_EVENT_ITEM_JUDGED = 5,         ///< an item of the other was judged
  KVN_EVENT_STRATEGY_CONSIDERED = 6, ///< a strategy was considered, adopted or not
  KVN_EVENT_PLAN_ADOPTED = 7,        ///< a plan was taken up
  KVN_EVENT_PLAN_ENDED = 8,          ///< a plan ended
  KVN_EVENT_FAILURE_JUMP = 9,        ///< a step failed too often and the plan jumps
  KVN_EVENT_STEP_EXECUTED = 10,      ///< a step was carried out or refused; `result` the code
  KVN_EVENT_STEP_REFUSED = 11,       ///< a check refused a step while a plan was tested
  KVN_EVENT_RESPONSE = 12,           ///< a character answered what another did to it
  KVN_EVENT_THOUGHT = 13,            ///< a thought, in `text`
  KVN_EVENT_VERBAL_OUTPUT = 14,      ///< a saying, in `text`
  KVN_EVENT_GROUP_FOUNDED = 15,      ///< a group was founded
  KVN_EVENT_GROUP_COMPLETE = 16,     ///< a group is complete
  KVN_EVENT_MEMBER_ASKED = 17,       ///< a group asked a being to join
  KVN_EVENT_BINDING_PROBLEM = 18,    ///< an action could not be bound at loading
  KVN_EVENT_WITNESS_JUDGED = 19,     ///< a witness judged a step
} kvn_decision_kind;

/// One step of a decision, exactly the engine's event: identifiers are
/// those of beings, goals, strategy definitions and actions, 0 for none.
/// The texts are never null and valid only during the observer's call.
typedef struct kvn_decision {
  int kind;    ///< a kvn_decision_kind
  int purpose; ///< why (scan, target search, relevance, response...), where the kind names one
  unsigned short agent;    ///< the character (or group) deciding
  unsigned short other;    ///< the being the decision concerns
  unsigned short goal;     ///< a goal or target criterion
  unsigned short strategy; ///< a strategy definition
  unsigned short action;   ///< an action
  unsigned short item;     ///< an item of `other`
  unsigned short step;     ///< the 1-based position of a step in its plan
  int result;              ///< the outcome, as the kind says
  int reason;              ///< why, as the kind says
  int value;               ///< the value measured or reached
  int previous;            ///< the value before
  int low;                 ///< the lowest value allowed
  int high;                ///< the highest value allowed
  const char* text;        ///< a thought, a saying or a module's name
  const char* label;       ///< a function label
} kvn_decision;

/// Receives each decision with the host's pointer, inside the engine's
/// call: it may read characters, but must not change them or run a turn.
typedef void (*kvn_observer_fn)(const kvn_decision* decision, void* user);

/// Sets the one observer of decisions (null stops observing). Observing
/// changes no decision. It replaces any observer set through kvn.h.
KVN_C_API kvn_status kvn_set_observer(kvn_observer_fn observer, void* user);
/// Makes the engine's random numbers read this clock (seconds) instead of
/// the calendar's, so that a game is played again exactly.
KVN_C_API void kvn_set_random_clock(long long seconds);
/// The engine's random numbers read the calendar's clock again.
KVN_C_API void kvn_reset_random_clock(void);

/// Makes a new game start as the first game of the process: the history and
/// the population the engine searches are emptied, and identifiers are
/// handed out from the start again. KVN_STATUS_CONFLICT while any character
/// exists. With the same definitions, clock and action functions, a game is
/// then played exactly as the first.
KVN_C_API kvn_status kvn_reset_game(void);

/// @}

#ifdef __cplusplus
}
#endif

#endif // KVN_C_H
