/*
 * Keeps the one settings object the program shares, checks text typed for the two numeric
 * settings, and hands the switches to the engine. The numbers stay as text and are parsed each
 * time they are used, by ScanFrequency and HandSettingsToEngine. RememberSettings copies the whole
 * object so that RestoreSettings can later put it back whole.
 */
#include "core/settings.h"

#include "core/text_format.h"
#include "kvn.h"

namespace kvtest {
namespace {

constexpr long kEmptyScanFrequency = 65535;
constexpr long kMostFailures = 0xFFFF;

constexpr const char* kScanFrequencyExpected = "the scan frequency is a whole number or \"\", not ";
constexpr const char* kMaxFailuresExpected = "the maximum of failures is 0 to 65535, not ";

// Empty text becomes the given default in decimal, text that parses is rewritten as std::to_string
// of its value, and any other text is kept exactly as typed.
std::string RememberedNumber(const std::string& text, long empty) {
  if (text.empty()) return std::to_string(empty);
  long value = 0;
  return ParseInteger(text, value) ? std::to_string(value) : text;
}

} // namespace

DebuggerSettings& Settings() {
  // A function-local static is built on first use, so every caller shares the same object and no
  // initialization order between files matters.
  static DebuggerSettings settings;
  return settings;
}

std::string ScanFrequencyProblem(const std::string& text) {
  long value = 0;
  if (text.empty() || ParseInteger(text, value)) return {};
  return kScanFrequencyExpected + Quoted(text);
}

std::string MaxFailuresProblem(const std::string& text) {
  long value = 0;
  if (ParseInteger(text, value) && value >= 0 && value <= kMostFailures) return {};
  return kMaxFailuresExpected + Quoted(text);
}

bool HandSettingsToEngine() {
  const DebuggerSettings& s = Settings();
  SetSoloAssumptionMode(s.soloMode ? 1 : 0);
  SetSoloActionMode(s.soloActMode ? 1 : 0);
  long maxFailures = 0;
  if (!ParseInteger(s.maxFailures, maxFailures)) return false;
  SetMaxFailures(static_cast<unsigned short>(maxFailures));
  SetHistoryUse(s.noLearning ? 0 : 1);
  SetSuddenChangeUse(s.useSuddenChange ? 1 : 0);
  return true;
}

long ScanFrequency() {
  const std::string& text = Settings().rescanFreq;
  long value = 0;
  if (text.empty() || !ParseInteger(text, value)) return kEmptyScanFrequency;
  return value;
}

SettingsSnapshot RememberSettings() {
  SettingsSnapshot snapshot{Settings()};
  snapshot.values.rescanFreq = RememberedNumber(snapshot.values.rescanFreq, kEmptyScanFrequency);
  snapshot.values.maxFailures = RememberedNumber(snapshot.values.maxFailures, kEmptyScanFrequency);
  return snapshot;
}

void RestoreSettings(const SettingsSnapshot& snapshot) { Settings() = snapshot.values; }

} // namespace kvtest
