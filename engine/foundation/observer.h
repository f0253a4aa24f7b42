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

// While it lives, the observation's `Field` holds the value it was given, and
// then what it held before; without an observer it does nothing.
template <class T, T Observation::*Field>
class ObservedSetting {
public:
  explicit ObservedSetting(T value) {
    if (!Observing()) return;
    active_ = true;
    saved_ = TheObservation().*Field;
    TheObservation().*Field = value;
  }
  ~ObservedSetting() {
    if (active_) TheObservation().*Field = saved_;
  }
  ObservedSetting(const ObservedSetting&) = delete;
  ObservedSetting& operator=(const ObservedSetting&) = delete;

private:
  bool active_ = false;
  T saved_{};
};

// The agent (or group) that events name as the one deciding.
using ObservedAgent = ObservedSetting<unsigned short, &Observation::agent>;
// Why criteria are tested and plans adopted (a KvnDecisionPurpose).
using ObservedPurpose = ObservedSetting<int, &Observation::purpose>;

} // namespace kvn
