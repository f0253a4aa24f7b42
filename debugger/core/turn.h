// One turn of the simulated world: everyone looks at the others when it is
// time to, then every character and every active group acts.
#pragma once

#include <string>

namespace kvtest {

// A whole turn; the rest of the turn under way, when one is.
void RunTurn();

// A turn taken one step at a time, so that a front end can stop between two
// steps. BeginTurn prints the header and runs the scan pass when it is due;
// each ActNext is the next step: every living character's in list order, then
// every active gang's. The turn ends with its last step.
bool TurnUnderWay();
void BeginTurn();
// Begins a turn first when none is under way.
void ActNext();
// The character or gang whose step comes next in the turn under way; 0 for none.
unsigned short NextActor();
// The turn under way ends where it stands, without the steps still to come:
// the world it was played in is about to be replaced.
void AbandonTurn();

// The most turns one command runs.
constexpr long kMostTurnsAtOnce = 1000000;

// Everything a result message may name.
struct ResultContext {
  std::string actor;     // the character's or the group's name
  std::string action;    // the action name, empty without a definition
  std::string objective; // the objective's name, "action objective" without one
  std::string thought;   // the engine's last thought after the execution
  bool verbose = true;
  bool soloInteraction = true; // picks the wording of codes 10 and 13
};

// The line a character's execution result is reported with; empty for none.
std::string ResultMessage(unsigned char code, const ResultContext& context);
// The same for a group's execution result.
std::string GroupResultMessage(unsigned char code, const ResultContext& context);

// Whether the turn at this event counter begins with a scan.
bool IsScanTurn(int eventCounter, long frequency, bool rescan);

} // namespace kvtest
