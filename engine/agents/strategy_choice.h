// Choosing a plan among the strategy definitions: the walk that scanning and
// responses share.
#pragma once

#include "kvn.h"

namespace kvn {

// Only type 0 ("Regular") definitions make plans for a single agent.
inline constexpr unsigned char kRegularStrategy = 0;

// Whether the definition serves the goal for a single agent of this intelligence.
bool ServesSingleAgent(const _StrategyDefNode& definition, unsigned short goalId,
                       signed char intelligence);

// Whether the candidate must also outrank the agent's current plan: a plan found
// by scanning must, a response does not ask.
enum class ImportanceTest { kRequired, kIgnored };

// Builds a plan from the definition aimed at the objective (and item), and
// adopts it into the agent when it did not fail before, every step can be
// aimed, it passes the importance test when one is required, and it is
// possible. Returns whether it was adopted; a plan not adopted is freed.
bool TryAdoptDefinition(Agent& agent, _StrategyDefNode& definition, _Core* objective,
                        ItemScores* item, ImportanceTest importanceTest);

} // namespace kvn
