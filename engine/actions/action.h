// Internal helpers of actions; the Action class itself is declared in kvn.h.
#pragma once

#include "kvn.h"

namespace kvn {

// A failure jump of this value makes a conditional step: its failure moves the
// plan on without being counted, its success ends the plan.
constexpr unsigned char kConditionalStep = 255;

// The goal id of a plan made of one action the host wants taken on.
constexpr unsigned short kOneActionPlanGoal = 255;

// Limits a value to -limit..limit.
signed char ClampScore(int value, int limit);

// Types 1 to 4 as given, anything else as "Undefined".
ActionType StoredActionType(int type);

// +1 when an action score lies more than 50 above a being's own on the
// positive side, -1 when more than 50 below on the negative side, else 0.
int AlignmentConflict(signed char actionScore, signed char beingScore);

// Results of Action::Execute.
enum ExecuteResult : unsigned char {
  kExecuted = 0, // or, when probing, every check passed
  kFunctionFailed = 1,
  kNotExecutable = 2, // not ready, a target missing, or no action function
  kTooGood = 4,
  kTooWicked = 5,
  kTooLawful = 6,
  kTooChaotic = 7,
  kNotIntelligentEnough = 8,
  kLacksCourage = 10,
  kTooForeign = 11,
  kDealNotWorthIt = 12,
  kObjectiveTooStrong = 13,
  kAttitudeAboveMaximum = 15,
  kAttitudeBelowMinimum = 16,
  kAlreadyRegistered = 18,
};

// Which meanness check: a clever being's refusal to attack a stronger one, or
// the courage check.
enum MeannessCheckKind : int {
  kStrongerObjectiveCheck = 0,
  kCourageCheck = 1,
};

} // namespace kvn
