#include "qt/remembered_settings.h"

#include <QSettings>

namespace kvtest::qt {
namespace {

constexpr const char* kSettingsGroup = "settings";
constexpr const char* kWindowGroup = "window";
constexpr const char* kGeometryKey = "geometry";
constexpr const char* kStateKey = "state";
constexpr const char* kPanelsKey = "panels";
constexpr const char* kTurnsKey = "turns";
constexpr const char* kFolderKey = "folder";

} // namespace

void ReadStoredSettings(DebuggerSettings& settings) {
  QSettings stored;
  stored.beginGroup(kSettingsGroup);
  const std::string scanFrequency =
      stored.value(kScanFrequencyName, QString::fromStdString(settings.rescanFreq))
          .toString()
          .toStdString();
  if (ScanFrequencyProblem(scanFrequency).empty()) settings.rescanFreq = scanFrequency;
  const std::string maxFailures =
      stored.value(kMaxFailuresName, QString::fromStdString(settings.maxFailures))
          .toString()
          .toStdString();
  if (MaxFailuresProblem(maxFailures).empty()) settings.maxFailures = maxFailures;
  for (const SwitchName& s : kSwitchNames)
    if (stored.contains(s.name)) settings.*(s.flag) = stored.value(s.name).toBool();
}

void StoreSettings(const DebuggerSettings& settings) {
  QSettings stored;
  stored.beginGroup(kSettingsGroup);
  stored.setValue(kScanFrequencyName, QString::fromStdString(settings.rescanFreq));
  stored.setValue(kMaxFailuresName, QString::fromStdString(settings.maxFailures));
  for (const SwitchName& s : kSwitchNames) stored.setValue(s.name, settings.*(s.flag));
}

WindowMemory ReadWindowMemory() {
  QSettings stored;
  stored.beginGroup(kWindowGroup);
  WindowMemory memory;
  memory.geometry = stored.value(kGeometryKey).toByteArray();
  memory.state = stored.value(kStateKey).toByteArray();
  memory.panels = stored.value(kPanelsKey).toByteArray();
  memory.turns = stored.value(kTurnsKey, memory.turns).toInt();
  memory.folder = stored.value(kFolderKey).toString();
  return memory;
}

void StoreWindowMemory(const WindowMemory& memory) {
  QSettings stored;
  stored.beginGroup(kWindowGroup);
  stored.setValue(kGeometryKey, memory.geometry);
  stored.setValue(kStateKey, memory.state);
  stored.setValue(kPanelsKey, memory.panels);
  stored.setValue(kTurnsKey, memory.turns);
  stored.setValue(kFolderKey, memory.folder);
}

QByteArray ReadWindowGeometry(const char* window) {
  QSettings stored;
  stored.beginGroup(window);
  return stored.value(kGeometryKey).toByteArray();
}

void StoreWindowGeometry(const char* window, const QByteArray& geometry) {
  QSettings stored;
  stored.beginGroup(window);
  stored.setValue(kGeometryKey, geometry);
}

} // namespace kvtest::qt
