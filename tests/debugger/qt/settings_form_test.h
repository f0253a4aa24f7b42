#pragma once

#include "window_test.h"

namespace kvtest::test {

// The settings window, opened from the main window's Edit menu.
class SettingsFormTest : public WindowTest {
  Q_OBJECT

private slots:
  void controlsShowTheirCaptionsAndDefaults_data();
  void controlsShowTheirCaptionsAndDefaults();
  void cancelPutsTheRememberedValuesBack();
  void everySwitchReachesTheEngineAfterEveryVisit();
  void aNumberTheSettingRefusesChangesNothing_data();
  void aNumberTheSettingRefusesChangesNothing();

private:
  // Opens the settings window and lets `edit` work on it.
  void VisitSettings(const Answer& edit);
};

} // namespace kvtest::test
