// Engine settings: one set for the whole engine, changed only by the setters.
#pragma once

namespace kvn {

struct EngineSettings {
  int soloAssumptionMode = 1;
  int soloActionMode = 1;
  int suddenChangeUse = 0;
  unsigned short maxFailures = 3;
  int historyUse = 1;
  unsigned short goalItemAcquisitionId = 1;
};

EngineSettings& Settings();

} // namespace kvn
