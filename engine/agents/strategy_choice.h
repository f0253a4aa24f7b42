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

// How much a being wants an item it has this attitude toward. Above 30 the
// scale starts again from 0: an item liked at 35 is wanted less than one
// liked at 30.
constexpr signed char ItemImportance(int attitude) {
  constexpr int kScaleRestart = 30;
  constexpr int kStep = 10;
  return static_cast<signed char>(attitude > kScaleRestart ? (attitude - kScaleRestart) / kStep
                                                           : attitude / kStep);
}

// The most any item can be wanted.
constexpr signed char HighestItemImportance() {
  signed char highest = ItemImportance(-128);
  for (int attitude = -127; attitude <= 127; ++attitude)
    if (ItemImportance(attitude) > highest) highest = ItemImportance(attitude);
  return highest;
}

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
