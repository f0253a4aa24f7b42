/*
 * Keeps the engine's settings in one process-wide EngineSettings. Each setter stores its argument
 * and returns the value the field then holds.
 */
#include "foundation/settings.h"

#include "kvn.h"

namespace kvn {

EngineSettings& Settings() {
  static EngineSettings settings;
  return settings;
}

} // namespace kvn

// Any nonzero value is stored as given, not reduced to 1.
int SetSoloAssumptionMode(int on) { return kvn::Settings().soloAssumptionMode = on; }
int SetSoloActionMode(int on) { return kvn::Settings().soloActionMode = on; }
int SetSuddenChangeUse(int on) { return kvn::Settings().suddenChangeUse = on; }
unsigned short SetMaxFailures(unsigned short count) { return kvn::Settings().maxFailures = count; }
int SetHistoryUse(int on) { return kvn::Settings().historyUse = on; }
unsigned short SetGoalItemAcquisitionID(unsigned short id) {
  return kvn::Settings().goalItemAcquisitionId = id;
}
