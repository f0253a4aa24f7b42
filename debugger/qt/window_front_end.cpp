#include "qt/window_front_end.h"

#include <QApplication>
#include <QMessageBox>

#include "qt/message_view.h"
#include "qt/player_character_form.h"

namespace kvtest::qt {
namespace {

constexpr qint64 kPaintInterval = 40; // milliseconds

} // namespace

WindowFrontEnd::WindowFrontEnd(QWidget& window, MessageView& messages, TControlForm& controlForm)
    : window_(window), messages_(messages), controlForm_(controlForm) {
  pending_.setSingleShot(true);
  QObject::connect(&pending_, &QTimer::timeout, [this] { ShowLatestLine(); });
}

// The list is painted before the turn goes on, so that a long turn is seen as
// it happens. Lines that come faster than a screen shows them are scrolled to
// and painted together: moving the picture of the list for every line would
// cost more than the turn itself. The last of them are shown as soon as the
// window is idle, or before the user is asked anything.
void WindowFrontEnd::PrintLine(const std::string&) {
  messages_.LineAdded();
  if (sincePainted_.isValid() && sincePainted_.elapsed() < kPaintInterval) {
    pending_.start();
    return;
  }
  ShowLatestLine();
}

void WindowFrontEnd::ShowLatestLine(bool reveal) {
  pending_.stop();
  messages_.ShowLatest(reveal);
  sincePainted_.start();
}

bool WindowFrontEnd::AskYesNo(const std::string& text, const std::string& caption) {
  ShowLatestLine(true);
  QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, &Asking());
  return box.exec() == QMessageBox::Yes;
}

void WindowFrontEnd::ShowMessage(const std::string& text, const std::string& caption) {
  ShowLatestLine();
  QMessageBox::information(&Asking(), QString::fromStdString(caption),
                           QString::fromStdString(text));
}

// A box stands over the window that asks: the character sheet, when its
// commands ask, else the main window.
QWidget& WindowFrontEnd::Asking() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? *modal : window_;
}

PlayerChoice WindowFrontEnd::ChoosePlayerAction(Character& controlled) {
  ShowLatestLine();
  return controlForm_.Choose(controlled);
}

void WindowFrontEnd::MessageListCleared() { messages_.Refresh(); }

} // namespace kvtest::qt
