// What the windows remember from one run to the next (QSettings): the main
// window's place and size and how its panels share it, how the messages are
// shown, the number of turns to run, the folder of the last file, and the
// places of the other windows. The settings are not among them: every run
// starts with the defaults, or with the set kvtest --settings FILE names.
#pragma once

#include <QByteArray>
#include <QString>

namespace kvtest::qt {

struct WindowMemory {
  QByteArray geometry;
  QByteArray state;
  QByteArray panels;        // how the message list and the character panel share the window
  QByteArray messagePanels; // how the message list and the Decisions panel share their part
  int turns = 10;
  QString folder;
  bool grouped = false; // the messages grouped by turn and character
};

WindowMemory ReadWindowMemory();
void StoreWindowMemory(const WindowMemory& memory);

// The place and size of one of the other windows, by its name.
QByteArray ReadWindowGeometry(const char* window);
void StoreWindowGeometry(const char* window, const QByteArray& geometry);

} // namespace kvtest::qt
