// The debugger's options and the engine switches, as the settings window
// holds them. They live only for the run.
#pragma once

#include <string>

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

// The integer value of the text (surrounding blanks allowed), if it is one
// that fits 32 bits.
bool ParseInteger(const std::string& text, long& value);

} // namespace kvtest
