// Choosing a plan among the strategy definitions: the walk that scanning and
// responses share.
#pragma once

#include "kvn.h"

namespace kvn {

// Only type 0 ("Regular") definitions make plans for a single agent.
inline constexpr unsigned char kRegularStrategy = 0;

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

// What the agent's plan under way is worth against a newcomer: its
// importance, one more once it has progressed past its first step.
signed char PlanWorth(Agent& agent);

// Whether the candidate must also outrank the agent's current plan: a plan found
// by scanning must, a response does not ask.
enum class ImportanceTest { kRequired, kIgnored };

// What came of trying a definition: adopted, or the first test it failed,
// with what that test measured (as KVN_DECISION_STRATEGY_CONSIDERED reports it).
struct StrategyVerdict {
  KvnStrategyVerdict verdict = KVN_STRATEGY_ADOPTED;
  unsigned short action = 0;
  unsigned short step = 0;
  int value = 0;
  int low = 0;
  int high = 0;

  bool Adopted() const { return verdict == KVN_STRATEGY_ADOPTED; }
};

// Builds a plan from the definition aimed at the objective (and item), and
// adopts it into the agent when it did not fail before, every step can be
// aimed, it passes the importance test when one is required, and it is
// possible. A plan not adopted is freed. An adoption is reported to the
// decision observer; a rejection is left to the caller to report.
StrategyVerdict TryAdoptDefinition(Agent& agent, _StrategyDefNode& definition, _Core* objective,
                                   ItemScores* item, ImportanceTest importanceTest);

// Tells the decision observer what came of considering the definition.
void ReportConsidered(Agent& agent, const _StrategyDefNode& definition, unsigned short goalId,
                      const _Core* objective, const ItemScores* item,
                      const StrategyVerdict& verdict);

// Walks the definitions serving the goal and adopts the first that a single
// agent of its intelligence may follow and that passes the tests; the
// adopted definition, or null.
_StrategyDefNode* AdoptFirstServing(Agent& agent, unsigned short goalId, _Core* objective,
                                    ItemScores* item, ImportanceTest importanceTest);

} // namespace kvn
