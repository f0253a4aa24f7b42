/*
 * Turns the engine's message-box request into a modal QMessageBox. Only the exclamation icon gives
 * a warning icon, and only OK/Cancel adds a Cancel button. Any answer other than Cancel, closing
 * included, returns OK.
 */
#include "qt/engine_message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "kvn.h"

namespace kvtest::qt {

int ShowEngineMessageBox(const char* title, const char* text, int buttons, int icon) {
  QMessageBox box(
      icon == KVN_MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon,
      QString::fromUtf8(title), QString::fromUtf8(text),
      buttons == KVN_MB_OKCANCEL ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
      QApplication::activeWindow());
  return box.exec() == QMessageBox::Cancel ? KVN_IDCANCEL : KVN_IDOK;
}

} // namespace kvtest::qt
