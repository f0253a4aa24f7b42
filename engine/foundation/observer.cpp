/*
 * Hands the engine's decision events to the one observer the host set, through the shared
 * observation state. Report fills an empty agent and null texts, and marks itself as reporting, so
 * events the observer's own calls cause are dropped.
 */
#include "foundation/observer.h"

namespace kvn {

KvnDecisionEvent DecisionEvent(KvnDecisionKind kind) {
  KvnDecisionEvent event{};
  event.kind = kind;
  event.text = "";
  event.label = "";
  return event;
}

void Report(const KvnDecisionEvent& event) {
  Observation& o = TheObservation();
  if (o.observer == nullptr || o.reporting) return;
  KvnDecisionEvent reported = event;
  if (reported.agent == 0) reported.agent = o.agent;
  if (reported.text == nullptr) reported.text = "";
  if (reported.label == nullptr) reported.label = "";
  o.reporting = true;
  // If the observer throws, reporting stays set and later events are dropped.
  o.observer(&reported, o.user);
  o.reporting = false;
}

} // namespace kvn

KvnDecisionObserver SetDecisionObserver(KvnDecisionObserver observer, void* user) {
  kvn::Observation& o = kvn::TheObservation();
  const KvnDecisionObserver before = o.observer;
  o.observer = observer;
  // The user pointer is cleared along with the observer; returning the old observer lets the host
  // restore it.
  o.user = observer ? user : nullptr;
  return before;
}
