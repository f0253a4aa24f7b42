/* A C host of kvn: two characters of the sample game, one action function
 * registered by label for every action, three turns.
 *     cc c_host.c -o c_host $(pkg-config --cflags --libs kvn) && ./c_host /usr/share/kvn/sample */
#include <stdio.h>

#include "kvn_c.h"

/* The single action function bound to every label below. It prints the actor's id, the action's
   name and the objective's id, and returns 1 for every step. */
static int Perform(const kvn_step* step, void* user) {
  (void)user;
  /* Both ids start at 0, so a step without an objective prints "being 0" as its target. */
  unsigned short actor = 0, objective = 0;
  kvn_character_id(step->actor, &actor);
  if (step->objective) kvn_character_id(step->objective, &objective);
  printf("being %u: %s on being %u\n", actor, step->action_name, objective);
  return 1;
}

int main(int argc, char** argv) {
  /* These thirteen labels are all bound to Perform. They are registered before
     kvn_load_definitions is called. */
  static const char* const labels[] = {"Leave",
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
  /* sizeof labels / sizeof labels[0] counts the entries of the array, which is 13 here. */
  for (unsigned i = 0; i < sizeof labels / sizeof labels[0]; ++i)
    kvn_register_action(labels[i], Perform, NULL);
  /* With no argument, NULL is passed as the folder. On failure, the library's own error text is
     printed and the program exits with 1. */
  if (kvn_load_definitions(argc > 1 ? argv[1] : NULL) < 0) {
    fprintf(stderr, "%s\n", kvn_last_error());
    return 1;
  }
  /* Every score starts at zero and only the named ones are set. The knight sits at -75 on
     wickedness and anarchy, and the brute at +75. */
  kvn_scores knight = {0}, brute = {0};
  knight.wickedness = knight.anarchy = -75;
  brute.wickedness = brute.anarchy = 75;
  brute.meanness = 60;
  brute.intelligence = 9;
  brute.courage = 20;
  kvn_character *a, *b;
  kvn_population* village;
  kvn_character_create(&knight, &a);
  kvn_character_create(&brute, &b);
  unsigned short knightId;
  kvn_character_id(a, &knightId);
  /* The brute's attitude toward the knight is set through the knight's id, which is read back just
     above, to -80. */
  kvn_character_set_attitude(b, knightId, -80);
  kvn_population_create(&village);
  kvn_population_add(village, a);
  kvn_population_add(village, b);
  /* Each turn runs the whole population once and then prints the brute's latest thought. */
  for (int turn = 1; turn <= 3; ++turn) {
    kvn_population_run_turn(village, NULL);
    const char* thought;
    kvn_character_last_thought(b, &thought);
    printf("turn %d, the brute thinks: %s\n", turn, thought);
  }
  kvn_character_free(a);
  kvn_character_free(b);
  kvn_population_free(village);
  kvn_free_definitions();
  return 0;
}
