/*
 * Reads and writes what the windows remember through QSettings, whose default constructor picks
 * the store from the application's organization and name. Each call opens its own QSettings, so
 * nothing is held between calls. The main window's values share one "window" group, and each other
 * window keeps its geometry in a group of its own name.
 */
#include "qt/remembered_settings.h"

#include <QSettings>

namespace kvtest::qt {
namespace {

constexpr const char* kWindowGroup = "window";
constexpr const char* kGeometryKey = "geometry";
constexpr const char* kStateKey = "state";
constexpr const char* kPanelsKey = "panels";
constexpr const char* kMessagePanelsKey = "message-panels";
constexpr const char* kTurnsKey = "turns";
constexpr const char* kFolderKey = "folder";
constexpr const char* kGroupedKey = "grouped";

} // namespace

// Keys never stored yet read back as empty byte arrays and an empty folder, so a first run hands
// the main window nothing to restore.
WindowMemory ReadWindowMemory() {
  QSettings stored;
  stored.beginGroup(kWindowGroup);
  WindowMemory memory;
  memory.geometry = stored.value(kGeometryKey).toByteArray();
  memory.state = stored.value(kStateKey).toByteArray();
  memory.panels = stored.value(kPanelsKey).toByteArray();
  memory.messagePanels = stored.value(kMessagePanelsKey).toByteArray();
  // A missing key falls back to the struct's own default, so a first run gets 10 turns, the same
  // as a fresh WindowMemory.
  memory.turns = stored.value(kTurnsKey, memory.turns).toInt();
  memory.folder = stored.value(kFolderKey).toString();
  memory.grouped = stored.value(kGroupedKey, memory.grouped).toBool();
  return memory;
}

void StoreWindowMemory(const WindowMemory& memory) {
  QSettings stored;
  stored.beginGroup(kWindowGroup);
  stored.setValue(kGeometryKey, memory.geometry);
  stored.setValue(kStateKey, memory.state);
  stored.setValue(kPanelsKey, memory.panels);
  stored.setValue(kMessagePanelsKey, memory.messagePanels);
  stored.setValue(kTurnsKey, memory.turns);
  stored.setValue(kFolderKey, memory.folder);
  stored.setValue(kGroupedKey, memory.grouped);
}

// `window` names the group, for example "why" for the Why Not? window, so each window's place is
// kept apart from the others.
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
