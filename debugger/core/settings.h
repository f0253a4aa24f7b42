// The debugger's options and the engine switches, as the settings window
// holds them. They live only for the run.
#pragma once

#include <string>

#include "core/number_text.h"

namespace kvtest {

struct DebuggerSettings {
  std::string rescanFreq = "5";  // turns between scans; empty means 65535
  std::string maxFailures = "3"; // failures before a plan is dropped
  bool noVerboseOutput = false;
  bool soloMode = false;   // "Solo" assumption mode
  bool soloActMode = true; // "Solo" interaction mode
  bool noLearning = false;
  bool useSuddenChange = false;
  bool clearOnLoad = true;
};

DebuggerSettings& Settings();

// The settings by the names the front ends use for them (the terminal's set
// command, the remembered settings of the windows).
constexpr const char* kScanFrequencyName = "scan-frequency";
constexpr const char* kMaxFailuresName = "max-failures";
struct SwitchName {
  const char* name;
  bool DebuggerSettings::*flag;
};
constexpr SwitchName kSwitchNames[] = {
    {"no-verbose-output", &DebuggerSettings::noVerboseOutput},
    {"solo-assumption", &DebuggerSettings::soloMode},
    {"solo-interaction", &DebuggerSettings::soloActMode},
    {"no-learning", &DebuggerSettings::noLearning},
    {"sudden-changes", &DebuggerSettings::useSuddenChange},
    {"clear-on-load", &DebuggerSettings::clearOnLoad},
};

// Why a text is not a value the setting takes; empty when it is one. The scan
// frequency is a whole number or empty, the maximum of failures fits 16 bits.
std::string ScanFrequencyProblem(const std::string& text);
std::string MaxFailuresProblem(const std::string& text);

// Hands the five engine switches over. A max-failures text that is not an
// integer stops the hand-over there (the two solo modes are already set) and
// returns false.
bool HandSettingsToEngine();

// The scan frequency as the turn uses it: empty (or not an integer) means
// 65535; 0 means the turn scans only when the rescan flag asks for it.
long ScanFrequency();

// What a visit to the settings window remembers, so that Cancel can put the
// values back; the two numbers come back as decimal text.
struct SettingsSnapshot {
  DebuggerSettings values;
};
SettingsSnapshot RememberSettings();
void RestoreSettings(const SettingsSnapshot& snapshot);

} // namespace kvtest
