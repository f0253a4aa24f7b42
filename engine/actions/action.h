// Internal helpers of actions; the Action class itself is declared in kvn.h.
#pragma once

#include "kvn.h"

namespace kvn {

// Limits a value to -limit..limit.
signed char ClampScore(int value, int limit);

// Types 1 to 4 as given, anything else as "Undefined".
ActionType StoredActionType(int type);

// +1 when an action score lies more than 50 above a being's own on the
// positive side, -1 when more than 50 below on the negative side, else 0.
int AlignmentConflict(signed char actionScore, signed char beingScore);

// Which meanness check: a clever being's refusal to attack a stronger one, or
// the courage check.
enum MeannessCheckKind : int {
  kStrongerObjectiveCheck = 0,
  kCourageCheck = 1,
};

// What the meanness checks compare: the initiator's meanness less the
// objective's (less half the bystanders' meanness), and that margin with the
// initiator's courage added, both in 8 bits. Needs both beings.
struct MeannessMeasure {
  signed char margin;
  signed char courage;
};
MeannessMeasure MeasureMeanness(const Action& action, int trueMeanness, signed char meannessAdjust);

// The least a deal must be worth to the objective of a commercial action.
int DealThreshold(const Action& action, int trueWealth);

// Whether executing the action reads its meanness adjustment (the bystanders'
// combined meanness): only the meanness checks of an unforced attack do.
bool ReadsMeannessAdjustment(const Action& action);

} // namespace kvn
