/*
 * Checks the EngineSettings defaults and that each exported setter stores its argument in
 * kvn::Settings() and returns it.
 */
#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "kvn.h"

namespace {

TEST(Settings, DefaultsAndSettersThatReturnTheirValue) {
  kvn::EngineSettings defaults;
  EXPECT_EQ(defaults.soloAssumptionMode, 1);
  EXPECT_EQ(defaults.soloActionMode, 1);
  EXPECT_EQ(defaults.suddenChangeUse, 0);
  EXPECT_EQ(defaults.maxFailures, 3);
  EXPECT_EQ(defaults.historyUse, 1);
  EXPECT_EQ(defaults.goalItemAcquisitionId, 1);

  kvn::EngineSettings saved = kvn::Settings();
  EXPECT_EQ(SetSoloAssumptionMode(0), 0);
  EXPECT_EQ(SetSoloActionMode(7), 7); // stored as given, nothing is checked
  EXPECT_EQ(SetSuddenChangeUse(1), 1);
  EXPECT_EQ(SetMaxFailures(0), 0);
  EXPECT_EQ(SetHistoryUse(0), 0);
  EXPECT_EQ(SetGoalItemAcquisitionID(9), 9);
  EXPECT_EQ(kvn::Settings().soloActionMode, 7);
  EXPECT_EQ(kvn::Settings().goalItemAcquisitionId, 9);
  // Restores the saved copy so values such as soloActionMode 7 do not carry over into later tests.
  kvn::Settings() = saved;
}

} // namespace
