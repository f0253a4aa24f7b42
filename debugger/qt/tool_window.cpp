/*
 * Gives each tool window a place remembered under its own name: read back when the window is
 * built, and stored whenever it is hidden, which includes closing it with Escape.
 */
#include "qt/tool_window.h"

#include <QKeyEvent>

#include "qt/remembered_settings.h"

namespace kvtest::qt {

ToolWindow::ToolWindow(const char* rememberedAs, QSize firstSize, QWidget* parent)
    : QWidget(parent, Qt::Window), rememberedAs_(rememberedAs) {
  // restoreGeometry returns false on the empty array of a first run, and the window then takes
  // firstSize.
  if (!restoreGeometry(ReadWindowGeometry(rememberedAs_))) resize(firstSize);
}

void ToolWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ToolWindow::hideEvent(QHideEvent* event) {
  StoreWindowGeometry(rememberedAs_, saveGeometry());
  QWidget::hideEvent(event);
}

} // namespace kvtest::qt
