// The agent's attitudes toward other beings, read through its attitude view.
#include "kvn.h"

signed char Agent::AttitudeTo(_Core& other) { return AttitudeTo(other.id); }

signed char Agent::AttitudeTo(unsigned short id) {
  return GetAttitude(id, core.attitudes, attitudeView);
}

void Agent::SetAttitudeTo(unsigned short id, signed char value, unsigned char which) {
  UpdateAttitude(id, value, &core.attitudes, which);
}

// Handing back the current root with keep 0 would free the tree the agent goes
// on using; the root is then simply kept.
void Agent::SetAttitudesRoot(_Attitude* root, int keep) {
  if (!keep && root != core.attitudes) DelAttitudeTree(&core.attitudes);
  core.attitudes = root;
}
