// First impressions and item attitudes of the agent, judged from its current core.
#include "kvn.h"
#include "personality/impressions.h"

signed char Agent::AttitudeToItem(ItemScores& item) { return kvn::ItemAttitude(core, item); }

signed char Agent::InitialAttitudeModification(_Core& other, unsigned char flags) {
  return kvn::FirstImpressionModification(core, other, flags);
}

// The first impression keeps the sum within -100..100, so it fits the node.
// A being already known is not judged again: every scan asks.
int Agent::CreateNewAttitude(_Core& other) {
  if (GetAttitude(other.id, core.attitudes, KVN_VIEW_VALUE1) != KVN_NO_VALUE) return 0;
  const int first = core.initialAttitude + InitialAttitudeModification(other, 0);
  return AddAttitude(other.id, static_cast<signed char>(first), &core.attitudes);
}
