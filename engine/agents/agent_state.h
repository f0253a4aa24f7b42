// An agent in the full-state forms: everything that decides its later turns,
// where the save block keeps only what the characters file has always held.
//
// Layout: the tag "KVAS" and version; failureCount, gotoCount, trueStats,
// attitudeView (1 byte each); coreSet, probeOnly (4 each); the current and
// the original core, each a 48-byte core image followed by the population
// place of its last initiator (2); the number of attitudes (4) and their
// 4-byte entries in the order that rebuilds the tree's shape; the plan
// (actions/plan_state.h); the place of currentAction in the plan (2: 0 none,
// 1-based step, 0xFFFF another action).
#pragma once

#include <memory>

#include "actions/plan_state.h"
#include "foundation/state_bytes.h"
#include "kvn.h"
#include "personality/reference_lookup.h"

namespace kvn {

void WriteAgentState(StateWriter& out, Agent& agent, PopulationPlaces& places);

struct TreeDeleter {
  void operator()(_Attitude* root) const { DelAttitudeTree(&root); }
};

// An agent state read but not yet given to its agent.
struct AgentState {
  unsigned char failureCount = 0;
  unsigned char gotoCount = 0;
  unsigned char trueStats = 0;
  unsigned char attitudeView = 0;
  int coreSet = 0;
  int probeOnly = 0;
  _Core core{};
  _Core originalCore{};
  std::unique_ptr<_Attitude, TreeDeleter> tree;
  PlanHolder plan;
  unsigned short currentAction = 0;
};

// False when the form is not an agent's (the reader then failed) or memory
// ran out (it has not).
bool ReadAgentState(StateReader& in, const PopulationPlaces& places, AgentState& state);

// Gives the agent what was read; its own tree and plan are freed. Cannot fail.
void CommitAgentState(Agent& agent, AgentState& state);

} // namespace kvn
