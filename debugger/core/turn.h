// One turn of the simulated world: everyone looks at the others when it is
// time to, then every character and every active group acts.
#pragma once

#include <string>

namespace kvtest {

void RunTurn();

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
