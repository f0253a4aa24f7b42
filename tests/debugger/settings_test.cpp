#include <gtest/gtest.h>

#include "core/settings.h"
#include "debugger_fixture.h"
#include "foundation/settings.h"

namespace kvtest::test {
namespace {

using SettingsHandOver = DebuggerTest;

TEST_F(SettingsHandOver, DefaultsReachTheEngine) {
  kvn::Settings() = kvn::EngineSettings{0, 0, 1, 9, 0, 1};
  ASSERT_TRUE(HandSettingsToEngine());
  const kvn::EngineSettings& engine = kvn::Settings();
  EXPECT_EQ(engine.soloAssumptionMode, 0);
  EXPECT_EQ(engine.soloActionMode, 1);
  EXPECT_EQ(engine.maxFailures, 3);
  EXPECT_EQ(engine.historyUse, 1);
  EXPECT_EQ(engine.suddenChangeUse, 0);

  const DebuggerSettings defaults;
  EXPECT_EQ(defaults.rescanFreq, "5");
  EXPECT_FALSE(defaults.noVerboseOutput);
  EXPECT_TRUE(defaults.clearOnLoad);
}

TEST_F(SettingsHandOver, EverySwitchIsHandedOver) {
  DebuggerSettings& s = Settings();
  s.soloMode = true;
  s.soloActMode = false;
  s.maxFailures = "7";
  s.noLearning = true;
  s.useSuddenChange = true;
  ASSERT_TRUE(HandSettingsToEngine());
  const kvn::EngineSettings& engine = kvn::Settings();
  EXPECT_EQ(engine.soloAssumptionMode, 1);
  EXPECT_EQ(engine.soloActionMode, 0);
  EXPECT_EQ(engine.maxFailures, 7);
  EXPECT_EQ(engine.historyUse, 0);
  EXPECT_EQ(engine.suddenChangeUse, 1);
}

TEST_F(SettingsHandOver, ANonIntegerMaxFailuresStopsAfterTheSoloModes) {
  kvn::Settings() = kvn::EngineSettings{0, 0, 0, 9, 0, 1};
  Settings().soloMode = true;
  Settings().maxFailures = "many";
  Settings().useSuddenChange = true;
  EXPECT_FALSE(HandSettingsToEngine());
  EXPECT_EQ(kvn::Settings().soloAssumptionMode, 1);
  EXPECT_EQ(kvn::Settings().soloActionMode, 1);
  EXPECT_EQ(kvn::Settings().maxFailures, 9);
  EXPECT_EQ(kvn::Settings().suddenChangeUse, 0);
}

TEST_F(SettingsHandOver, ScanFrequencyText) {
  struct Case {
    const char* text;
    long frequency;
  } cases[] = {{"5", 5}, {"", 65535}, {" 12", 12}, {"0", 0}, {"x", 65535}, {"-2", -2}};
  for (const Case& c : cases) {
    Settings().rescanFreq = c.text;
    EXPECT_EQ(ScanFrequency(), c.frequency) << '"' << c.text << '"';
  }
}

TEST(SettingsText, NumbersTheSettingsRefuse) {
  struct Case {
    const char* text;
    bool scanFrequency; // taken as a scan frequency
    bool maxFailures;   // taken as a maximum of failures
  } cases[] = {{"5", true, true},       {"", true, false},     {" 12 ", true, true},
               {"-2", true, false},     {"65535", true, true}, {"65536", true, false},
               {"often", false, false}, {"3x", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScanFrequencyProblem(c.text).empty(), c.scanFrequency) << '"' << c.text << '"';
    EXPECT_EQ(MaxFailuresProblem(c.text).empty(), c.maxFailures) << '"' << c.text << '"';
  }
  EXPECT_EQ(MaxFailuresProblem("many"), "the maximum of failures is 0 to 65535, not \"many\"");
  EXPECT_EQ(ScanFrequencyProblem("often"),
            "the scan frequency is a whole number or \"\", not \"often\"");
}

TEST_F(SettingsHandOver, CancelPutsTheRememberedValuesBack) {
  Settings().rescanFreq = "";
  Settings().maxFailures = "04";
  const SettingsSnapshot before = RememberSettings();
  Settings().rescanFreq = "9";
  Settings().noVerboseOutput = true;
  RestoreSettings(before);
  EXPECT_EQ(Settings().rescanFreq, "65535");
  EXPECT_EQ(Settings().maxFailures, "4");
  EXPECT_FALSE(Settings().noVerboseOutput);
}

} // namespace
} // namespace kvtest::test
