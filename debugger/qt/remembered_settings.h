// What the windows remember from one run to the next (QSettings): the
// debugger's settings, the main window's place and size, the number of turns
// to run and the folder of the last file.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/settings.h"

namespace kvtest::qt {

// Stored values that a setting would refuse are passed over.
void ReadStoredSettings(DebuggerSettings& settings);
void StoreSettings(const DebuggerSettings& settings);

struct WindowMemory {
  QByteArray geometry;
  QByteArray state;
  QByteArray panels; // how the message list and the character panel share the window
  int turns = 10;
  QString folder;
};

WindowMemory ReadWindowMemory();
void StoreWindowMemory(const WindowMemory& memory);

// The place and size of one of the other windows, by its name.
QByteArray ReadWindowGeometry(const char* window);
void StoreWindowGeometry(const char* window, const QByteArray& geometry);

} // namespace kvtest::qt
