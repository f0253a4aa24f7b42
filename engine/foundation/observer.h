// The host's decision observer. The engine reports each step of a decision
// as it takes it; what it keeps for the reports (whose call is under way, why
// criteria are being tested, which check last refused a step) is set only
// while an observer is set, so that without one the engine does no work for it.
#pragma once

#include "kvn.h"

namespace kvn {

struct Observation {
  KvnDecisionObserver observer = nullptr;
  void* user = nullptr;
  // Inside the observer: what its own calls would cause is not reported.
  bool reporting = false;
  // The agent or group whose call is under way, and why criteria are tested.
  unsigned short agent = 0;
  int purpose = KVN_PURPOSE_HOST;
  // The last step a check refused while probing or executing, with the
  // values the check compared (result, value, low, high).
  const Action* refusedStep = nullptr;
  KvnDecisionEvent refusal{};
  // The last step that found no target, and the criterion that found nobody.
  const Action* unaimedStep = nullptr;
  unsigned char unaimedCriterion = 0;
};

// Constant-initialised, so reading it costs no guard: the hooks ask it in
// the engine's innermost loops.
inline Observation& TheObservation() {
  static constinit Observation observation;
  return observation;
}

inline bool Observing() {
  const Observation& o = TheObservation();
  return o.observer != nullptr && !o.reporting;
}

// An event of this kind with every other field 0 and the texts empty.
KvnDecisionEvent DecisionEvent(KvnDecisionKind kind);

// Hands the event to the observer. An event without an agent names the one
// whose call is under way; a null text is reported as empty.
void Report(const KvnDecisionEvent& event);

// While it lives, events name this agent (or group) as the one deciding.
class ObservedAgent {
public:
  explicit ObservedAgent(unsigned short id) {
    if (!Observing()) return;
    active_ = true;
    saved_ = TheObservation().agent;
    TheObservation().agent = id;
  }
  ~ObservedAgent() {
    if (active_) TheObservation().agent = saved_;
  }
  ObservedAgent(const ObservedAgent&) = delete;
  ObservedAgent& operator=(const ObservedAgent&) = delete;

private:
  bool active_ = false;
  unsigned short saved_ = 0;
};

// While it lives, criteria tests and adoptions report this purpose.
class ObservedPurpose {
public:
  explicit ObservedPurpose(KvnDecisionPurpose purpose) {
    if (!Observing()) return;
    active_ = true;
    saved_ = TheObservation().purpose;
    TheObservation().purpose = purpose;
  }
  ~ObservedPurpose() {
    if (active_) TheObservation().purpose = saved_;
  }
  ObservedPurpose(const ObservedPurpose&) = delete;
  ObservedPurpose& operator=(const ObservedPurpose&) = delete;

private:
  bool active_ = false;
  int saved_ = KVN_PURPOSE_HOST;
};

} // namespace kvn
