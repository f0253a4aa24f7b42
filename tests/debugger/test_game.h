// The test game: small definitions whose actions are bound by label to the
// interaction functions of the program that runs them.
#pragma once

#include "support/definition_set.h"

namespace kvtest::test {

// Action definitions of the test game.
enum TestAction : unsigned short {
  kTake = 1,
  kSteal = 2,
  kKnockDown = 3, // the party knock-down
  kGive = 4,
  kLeave = 5,
  kGatherGang = 6,
  kKill = 7, // the party kill
  kGroupKnockDown = 8,
  kTell = 9,
  kAsk = 10,
  kOffer = 11,
  kTease = 12,
  kThreaten = 13,
  kUnbound = 20,
};

// The definitions, with `program` (the running program's file name) as the
// calling module of the interaction functions. Strategy 1 takes an item of
// anyone; strategy 11 is the plan a gang follows.
kvn::test::DefinitionSet TestGame(const char* program);

// Changes strategy 1: knocking the victim down first (a question to the
// user), then taking an item of its.
void KnockDownThenTake(kvn::test::DefinitionSet& game);

// The sample game's tables as built next to kvtest, with `program` as the
// calling module of the interaction functions.
kvn::test::DefinitionSet SampleGame(const char* program);

} // namespace kvtest::test
