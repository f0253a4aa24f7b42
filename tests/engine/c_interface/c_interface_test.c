/* The C interface as a C host uses it: compiled as C11, against the sample
 * game's tables (the folder is the first argument). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kvn_c.h"

/* Counters that main reports at the end; any failure makes the process exit with 1. */
static int failures = 0;
static int checks = 0;

/* Counts every check and prints each failing condition with its file, line and the engine's last
   error text. It goes on instead of stopping, so one run reports all failures; the do/while (0)
   wrapper makes it act as a single statement. */
#define CHECK(condition)                                                                      \
  do {                                                                                        \
    ++checks;                                                                                 \
    if (!(condition)) {                                                                       \
      ++failures;                                                                             \
      fprintf(stderr, "%s:%d: failed: %s (last error: %s)\n", __FILE__, __LINE__, #condition, \
              kvn_last_error());                                                              \
    }                                                                                         \
  } while (0)

/* The action labels of the sample tables; each one must have a registered function, or loading
   reports unbound actions. */
static const char* const kSampleLabels[] = {"Leave",
                                            "Attack",
                                            "NonLethalAttack",
                                            "GroupNonLethalAttack",
                                            "TakeItem",
                                            "Steal",
                                            "GiveItem",
                                            "GatherGang",
                                            "Statement",
                                            "Request",
                                            "Deal",
                                            "Tease",
                                            "Threat"};
enum { kSampleLabelCount = sizeof kSampleLabels / sizeof kSampleLabels[0] };

/* What the action functions saw, in order. */
typedef struct Deed {
  /* Identifiers as kvn_character_id gives them, or 0 when the step had no such character. */
  unsigned short actor;
  unsigned short action;
  unsigned short objective;
} Deed;

/* Holds at most 512 deeds, and later ones are dropped. userSeen records that the registration
   pointer came through, and removalRefused records that an item removal was refused with a
   conflict during a turn. */
typedef struct Deeds {
  Deed deeds[512];
  int count;
  int userSeen;
  int removalRefused;
} Deeds;

/* A null character reads as identifier 0, which lets a step without an objective still be
   recorded. */
static unsigned short IdOf(const kvn_character* character) {
  unsigned short id = 0;
  if (character) kvn_character_id(character, &id);
  return id;
}

/* Given at registration; the deeds come with each turn. */
static int registrationMarker;

/* turn_data is the pointer given to kvn_population_run_turn and user is the pointer given at
   registration; a turn run with no data records nothing. */
static int Perform(const kvn_step* step, void* user) {
  Deeds* deeds = (Deeds*)step->turn_data;
  if (!deeds) return 0;
  if (user == &registrationMarker) deeds->userSeen = 1;
  if (deeds->count < 512) {
    Deed* deed = &deeds->deeds[deeds->count++];
    deed->actor = IdOf(step->actor);
    deed->action = step->action_id;
    deed->objective = IdOf(step->objective);
  }
  /* The engine still points at items during a turn: they may not go. */
  if (step->objective && kvn_character_remove_item(step->objective, 1) == KVN_STATUS_CONFLICT)
    deeds->removalRefused = 1;
  return 1;
}

/* Binds every sample label to Perform with the same marker pointer, which is how Perform can tell
   that user came through. */
static void RegisterSampleLabels(void) {
  for (int i = 0; i < kSampleLabelCount; ++i)
    CHECK(kvn_register_action(kSampleLabels[i], Perform, &registrationMarker) == KVN_STATUS_OK);
}

/* Results are ignored, because a label may already be unregistered. */
static void UnregisterSampleLabels(void) {
  for (int i = 0; i < kSampleLabelCount; ++i) kvn_unregister_action(kSampleLabels[i]);
}

/* The README's two: a knight, and a brute who hates him. */
static kvn_population* MakeKnightAndBrute(kvn_character** knight, kvn_character** brute) {
  /* The knight's scores are left at zero apart from low wickedness and anarchy. The brute is high
     in both, mean, dull and not brave, and holds an attitude of -80 towards the knight, which
     later tests read back. */
  kvn_scores good = {0};
  good.wickedness = -75;
  good.anarchy = -75;
  kvn_scores evil = {0};
  evil.wickedness = 75;
  evil.anarchy = 75;
  evil.meanness = 60;
  evil.intelligence = 9;
  evil.courage = 20;
  kvn_population* population = NULL;
  CHECK(kvn_character_create(&good, knight) == KVN_STATUS_OK);
  CHECK(kvn_character_create(&evil, brute) == KVN_STATUS_OK);
  CHECK(kvn_character_set_attitude(*brute, IdOf(*knight), -80) == KVN_STATUS_OK);
  kvn_item sword = {0};
  sword.meanness = 40;
  sword.wealth = 20;
  sword.beauty_factor = 20;
  CHECK(kvn_character_add_item(*knight, &sword, NULL) == KVN_STATUS_OK);
  /* Both characters join the same population, which a turn then plays out together. */
  CHECK(kvn_population_create(&population) == KVN_STATUS_OK);
  CHECK(kvn_population_add(population, *knight) == KVN_STATUS_OK);
  CHECK(kvn_population_add(population, *brute) == KVN_STATUS_OK);
  return population;
}

static void FreePopulationAndMembers(kvn_population* population) {
  kvn_character* member = NULL;
  while (kvn_population_at(population, 0, &member) == KVN_STATUS_OK) kvn_character_free(member);
  kvn_population_free(population);
}

/* Every entry point must refuse a null handle or null output with KVN_STATUS_NULL_HANDLE, while
   both free functions accept NULL and do nothing. */
static void TestNullHandlesAreRefused(void) {
  kvn_scores scores = {0};
  kvn_item item = {0};
  kvn_plan plan;
  unsigned short id;
  unsigned count;
  int value;
  const char* text;
  size_t length;
  kvn_character* character = NULL;
  CHECK(kvn_character_create(NULL, &character) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_create(&scores, NULL) == KVN_STATUS_NULL_HANDLE);
  /* The last error text names what was missing. */
  CHECK(strstr(kvn_last_error(), "character") != NULL);
  CHECK(kvn_character_id(NULL, &id) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_scores(NULL, &scores) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_set_scores(NULL, &scores) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_die(NULL) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_add_item(NULL, &item, &id) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_remove_item(NULL, 1) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_give_item(NULL, 1, NULL, &id) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_item_count(NULL, &count) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_set_attitude(NULL, 2, 10) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_attitude(NULL, 2, &value) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_plan(NULL, &plan) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_last_thought(NULL, &text) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_save(NULL, NULL, 0, &length) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_character_restore(NULL, 0, &character) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_population_add(NULL, NULL) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_population_count(NULL, &count) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_population_run_turn(NULL, NULL) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_population_save(NULL, NULL, 0, &length) == KVN_STATUS_NULL_HANDLE);
  CHECK(kvn_population_restore(NULL, 0, NULL) == KVN_STATUS_NULL_HANDLE);
  kvn_character_free(NULL);
  kvn_population_free(NULL);
}

/* Out-of-range values are refused with KVN_STATUS_INVALID_ARGUMENT and the field is named in the
   last error. Here that is meanness at 101, user2 at 40000, an item wealth of -101 and an attitude
   of 150. */
static void TestScoresOutOfRangeAreNamed(void) {
  kvn_character* character = NULL;
  kvn_scores scores = {0};
  scores.meanness = 101;
  CHECK(kvn_character_create(&scores, &character) == KVN_STATUS_INVALID_ARGUMENT);
  /* A refused creation leaves the output pointer NULL. */
  CHECK(character == NULL);
  CHECK(strstr(kvn_last_error(), "meanness") != NULL);
  scores.meanness = 0;
  scores.user2 = 40000;
  CHECK(kvn_character_create(&scores, &character) == KVN_STATUS_INVALID_ARGUMENT);
  CHECK(strstr(kvn_last_error(), "user2") != NULL);
  scores.user2 = 0;
  CHECK(kvn_character_create(&scores, &character) == KVN_STATUS_OK);
  kvn_item item = {0};
  item.wealth = -101;
  CHECK(kvn_character_add_item(character, &item, NULL) == KVN_STATUS_INVALID_ARGUMENT);
  CHECK(strstr(kvn_last_error(), "wealth") != NULL);
  CHECK(kvn_character_set_attitude(character, 4, 150) == KVN_STATUS_INVALID_ARGUMENT);
  kvn_character_free(character);
}

/* Runs with every label unregistered. A missing folder gives KVN_STATUS_LOAD_FAILED, while the
   real folder loads but reports KVN_STATUS_UNBOUND_ACTIONS together with a list of problems. */
static void TestUnboundLabelsAreReported(const char* folder) {
  UnregisterSampleLabels();
  CHECK(kvn_load_definitions("/nonexistent/folder") == KVN_STATUS_LOAD_FAILED);
  CHECK(kvn_load_definitions(folder) == KVN_STATUS_UNBOUND_ACTIONS);
  int attackUnbound = 0;
  for (unsigned i = 0; i < kvn_binding_problem_count(); ++i) {
    kvn_binding_problem problem;
    CHECK(kvn_binding_problem_at(i, &problem) == KVN_STATUS_OK);
    /* Action 7, labelled Attack, must be among the problems; action ids come from the sample
       tables. */
    if (problem.action_id == 7 && strcmp(problem.label, "Attack") == 0) attackUnbound = 1;
  }
  CHECK(attackUnbound);
  kvn_binding_problem past;
  /* The first index past the list gives KVN_STATUS_NOT_FOUND. */
  CHECK(kvn_binding_problem_at(kvn_binding_problem_count(), &past) == KVN_STATUS_NOT_FOUND);
}

static int scanBegins = 0;
/* Counts the scan-begin events the observer reports during a turn; other kinds of event are
   ignored. */
static void CountScans(const kvn_decision* decision, void* user) {
  (void)user;
  if (decision->kind == KVN_EVENT_SCAN_BEGIN) ++scanBegins;
}

/* After registering, the definitions load fully. The observer is set only for the one turn and
   removed again so later turns are not counted. */
static void TestATurnCallsTheRegisteredFunctions(const char* folder, Deeds* deeds) {
  RegisterSampleLabels();
  CHECK(kvn_load_definitions(folder) == KVN_STATUS_OK);
  CHECK(kvn_binding_problem_count() > 0); /* module 1 names kvtest, not loaded here */
  kvn_character *knight, *brute;
  kvn_population* population = MakeKnightAndBrute(&knight, &brute);
  kvn_set_observer(CountScans, NULL);
  memset(deeds, 0, sizeof *deeds);
  CHECK(kvn_population_run_turn(population, deeds) == KVN_STATUS_OK);
  kvn_set_observer(NULL, NULL);
  CHECK(scanBegins > 0);

  const char* thought = NULL;
  CHECK(kvn_character_last_thought(brute, &thought) == KVN_STATUS_OK);
  CHECK(strstr(thought, "I think I'll try") != NULL);
  kvn_plan plan;
  CHECK(kvn_character_plan(brute, &plan) == KVN_STATUS_OK);
  /* Either the brute holds a goal after the turn, or it already acted. */
  CHECK(plan.goal != 0 || deeds->count > 0);
  int result = -2;
  CHECK(kvn_character_last_result(brute, &result) == KVN_STATUS_OK);
  CHECK(result >= 0);
  int sawBrute = 0;
  for (int i = 0; i < deeds->count; ++i)
    if (deeds->deeds[i].actor == IdOf(brute) && deeds->deeds[i].objective == IdOf(knight))
      sawBrute = 1;
  CHECK(sawBrute);
  CHECK(deeds->userSeen);
  /* Perform's attempt to remove an item from an objective during the turn must have been refused. */
  CHECK(deeds->removalRefused);
  /* Leaving a population ends the plans aimed at the one who left. */
  CHECK(kvn_population_remove(population, knight) == KVN_STATUS_OK);
  CHECK(kvn_character_plan(brute, &plan) == KVN_STATUS_OK);
  CHECK(plan.objective != IdOf(knight) || plan.goal == 0);
  /* A character that has left cannot be removed again. It is no longer a member, so it is freed on
     its own here. */
  CHECK(kvn_population_remove(population, knight) == KVN_STATUS_NOT_FOUND);
  kvn_character_free(knight);
  FreePopulationAndMembers(population);
}

/* Two additions of the same item get distinct identifiers. Giving an item moves it to the
   recipient under the identifier reported in given, and the giver's old identifier then gives
   KVN_STATUS_NOT_FOUND. */
static void TestItemsChangeHands(void) {
  kvn_scores scores = {0};
  kvn_character *a, *b;
  CHECK(kvn_character_create(&scores, &a) == KVN_STATUS_OK);
  CHECK(kvn_character_create(&scores, &b) == KVN_STATUS_OK);
  kvn_item coin = {0};
  coin.wealth = 30;
  coin.is_money = 1;
  unsigned short first, second, given;
  CHECK(kvn_character_add_item(a, &coin, &first) == KVN_STATUS_OK);
  CHECK(kvn_character_add_item(a, &coin, &second) == KVN_STATUS_OK);
  CHECK(first != second);
  CHECK(kvn_character_give_item(a, first, b, &given) == KVN_STATUS_OK);
  unsigned count;
  CHECK(kvn_character_item_count(a, &count) == KVN_STATUS_OK && count == 1);
  CHECK(kvn_character_item_count(b, &count) == KVN_STATUS_OK && count == 1);
  kvn_item held;
  unsigned short id;
  CHECK(kvn_character_item_at(b, 0, &held, &id) == KVN_STATUS_OK);
  CHECK(id == given && held.wealth == 30 && held.is_money);
  /* Index 1 is past b's single item. */
  CHECK(kvn_character_item_at(b, 1, &held, &id) == KVN_STATUS_NOT_FOUND);
  CHECK(kvn_character_give_item(a, first, b, &given) == KVN_STATUS_NOT_FOUND);
  CHECK(kvn_character_remove_item(a, second) == KVN_STATUS_OK);
  CHECK(kvn_character_item_count(a, &count) == KVN_STATUS_OK && count == 0);
  kvn_character_free(a);
  kvn_character_free(b);
}

/* Saving follows a sizing rule. A NULL buffer reports the length needed, a buffer one byte short
   gives KVN_STATUS_BUFFER_TOO_SMALL along with the needed length, and an exact buffer succeeds. */
static void TestACharacterComesBackAsSaved(void) {
  kvn_character *knight, *brute;
  kvn_population* population = MakeKnightAndBrute(&knight, &brute);
  size_t length = 0;
  CHECK(kvn_character_save(brute, NULL, 0, &length) == KVN_STATUS_OK);
  CHECK(length > 0);
  unsigned char* bytes = malloc(length);
  size_t needed = 0;
  CHECK(kvn_character_save(brute, bytes, length - 1, &needed) == KVN_STATUS_BUFFER_TOO_SMALL);
  CHECK(needed == length);
  CHECK(kvn_character_save(brute, bytes, length, &needed) == KVN_STATUS_OK);

  kvn_character* back = NULL;
  /* A truncated form gives KVN_STATUS_BAD_SAVED_FORM and leaves the output NULL. */
  CHECK(kvn_character_restore(bytes, length - 1, &back) == KVN_STATUS_BAD_SAVED_FORM);
  CHECK(back == NULL);
  CHECK(kvn_character_restore(bytes, length, &back) == KVN_STATUS_OK);
  /* The restored character keeps the saved identifier, scores and attitude of -80 towards the
     knight. */
  CHECK(IdOf(back) == IdOf(brute));
  kvn_scores saved, restored;
  kvn_character_scores(brute, &saved);
  kvn_character_scores(back, &restored);
  CHECK(memcmp(&saved, &restored, sizeof saved) == 0);
  int attitude = 0;
  CHECK(kvn_character_attitude(back, IdOf(knight), &attitude) == KVN_STATUS_OK);
  CHECK(attitude == -80);
  /* A member's identifier is taken. */
  CHECK(kvn_population_add(population, back) == KVN_STATUS_CONFLICT);
  kvn_character_free(back);
  free(bytes);
  FreePopulationAndMembers(population);
}

/* The deeds of `turns` turns from now on. */
static void Play(kvn_population* population, int turns, Deeds* deeds) {
  /* Clears the record once, so the deeds of all the turns accumulate in one list. */
  memset(deeds, 0, sizeof *deeds);
  for (int t = 0; t < turns; ++t)
    CHECK(kvn_population_run_turn(population, deeds) == KVN_STATUS_OK);
}

/* A fixed random clock makes play repeatable. After 2 turns the population is saved, then plays 4
   more turns into onwards. The restored copy must play the same 4 turns and produce exactly the
   same deeds. */
static void TestAPopulationPlaysOnAsSaved(Deeds* deeds) {
  kvn_set_random_clock(1000);
  kvn_character *knight, *brute;
  kvn_population* population = MakeKnightAndBrute(&knight, &brute);
  Play(population, 2, deeds);
  size_t length = 0;
  CHECK(kvn_population_save(population, NULL, 0, &length) == KVN_STATUS_OK);
  unsigned char* bytes = malloc(length);
  CHECK(kvn_population_save(population, bytes, length, &length) == KVN_STATUS_OK);
  Deeds* onwards = malloc(sizeof *onwards);
  Play(population, 4, onwards);

  kvn_population* restored = NULL;
  /* One flipped byte must make the restore refuse; flipping it back makes the form valid again. */
  bytes[5] ^= 0xFF;
  CHECK(kvn_population_restore(bytes, length, &restored) == KVN_STATUS_BAD_SAVED_FORM);
  bytes[5] ^= 0xFF;
  CHECK(kvn_population_restore(bytes, length, &restored) == KVN_STATUS_OK);
  unsigned count = 0;
  CHECK(kvn_population_count(restored, &count) == KVN_STATUS_OK && count == 2);
  Deeds* again = malloc(sizeof *again);
  Play(restored, 4, again);
  CHECK(onwards->count > 0);
  CHECK(again->count == onwards->count);
  CHECK(memcmp(again->deeds, onwards->deeds, sizeof(Deed) * (size_t)onwards->count) == 0);
  free(again);
  free(onwards);
  free(bytes);
  FreePopulationAndMembers(restored);
  FreePopulationAndMembers(population);
  /* Returns the engine to its normal clock so the fixed value does not leak into later tests. */
  kvn_reset_random_clock();
}

/* A reset is refused with KVN_STATUS_CONFLICT while any character exists. After a reset with the
   same clock, a second game must repeat the first one's identifiers and deed count. */
static void TestAGameAfterResetIsTheFirstAgain(Deeds* deeds) {
  kvn_scores scores = {0};
  kvn_character* left = NULL;
  CHECK(kvn_character_create(&scores, &left) == KVN_STATUS_OK);
  CHECK(kvn_reset_game() == KVN_STATUS_CONFLICT);
  kvn_character_free(left);

  unsigned short firstIds[2];
  int firstCount = 0;
  for (int game = 0; game < 2; ++game) {
    CHECK(kvn_reset_game() == KVN_STATUS_OK);
    kvn_set_random_clock(4000);
    kvn_character *knight, *brute;
    kvn_population* population = MakeKnightAndBrute(&knight, &brute);
    Play(population, 3, deeds);
    if (game == 0) {
      firstIds[0] = IdOf(knight);
      firstIds[1] = IdOf(brute);
      firstCount = deeds->count;
    } else {
      CHECK(IdOf(knight) == firstIds[0] && IdOf(brute) == firstIds[1]);
      CHECK(deeds->count == firstCount);
    }
    FreePopulationAndMembers(population);
  }
  kvn_reset_random_clock();
}

/* The order matters. The unbound-label test runs before any label is registered, and
   TestATurnCallsTheRegisteredFunctions registers the labels and loads the definitions that the
   following tests play with. */
int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s SAMPLE-TABLES-FOLDER\n", argv[0]);
    return 2;
  }
  Deeds* deeds = calloc(1, sizeof *deeds);
  TestNullHandlesAreRefused();
  CHECK(kvn_population_run_turn(NULL, NULL) == KVN_STATUS_NULL_HANDLE);
  TestUnboundLabelsAreReported(argv[1]);
  TestScoresOutOfRangeAreNamed();
  TestItemsChangeHands();
  TestATurnCallsTheRegisteredFunctions(argv[1], deeds);
  TestACharacterComesBackAsSaved();
  TestAPopulationPlaysOnAsSaved(deeds);
  TestAGameAfterResetIsTheFirstAgain(deeds);
  /* Releases the definitions and the registrations last, after every test that needed them. */
  kvn_free_definitions();
  UnregisterSampleLabels();
  free(deeds);
  printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
