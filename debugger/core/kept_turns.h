// "Back one turn": before every turn the world is kept in memory, so that the
// user can return to it. A kept world is the characters file of the world,
// which holds all of it (gangs, history, counters and the population the
// engine searches), restored through the file's own load.
#pragma once

#include <cstddef>
#include <vector>

namespace kvtest {

struct AttitudeSnapshot;

// How many turns back the user can go.
inline constexpr std::size_t kMostKeptTurns = 50;

// Keeps the world as it is now; the oldest kept world goes when more than
// kMostKeptTurns are kept. A world the characters file cannot hold (a record
// too long) cannot be kept: then no earlier one can be returned to either.
void KeepWorldBeforeTurn();

// Returns the world to the one kept before the last turn (abandoning a turn
// under way), and marks that in the message list. False, with nothing
// changed, when none is kept.
bool BackOneTurn();

// The kept worlds belong to the world that was played: opening another one
// or deleting all characters forgets them.
void ForgetKeptTurns();

std::size_t KeptTurnCount();

// The attitudes as they stood before each kept turn, oldest first.
std::vector<const AttitudeSnapshot*> KeptAttitudes();

} // namespace kvtest
