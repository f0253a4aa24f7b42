// The values a group's kind, actions mode and activity mode take.
#pragma once

namespace kvn {

enum GroupKind : unsigned char {
  kPlainGroup = 0,
  // Reports no leader, takes its members' best intelligence and survives the
  // death of any member.
  kLeaderlessGroup = 2,
  // Founded around a strategy; it breaks up once its members' plans are done.
  kFoundedGroup = 3,
};

// How a complete group executes.
enum GroupActionsMode : unsigned char {
  kAllOrNothing = 0,
  kInTurnWithStepBack = 1,
  kInTurn = 2,
  kCommonEffort = 3,
};

enum GroupActivity : unsigned char {
  kInactive = 0,
  kGathering = 1,
  kExecuting = 2,
};

// The member index that names the group itself where a member is expected.
inline constexpr unsigned short kTheGroupItself = 65535;

} // namespace kvn
