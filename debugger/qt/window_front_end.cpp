#include "qt/window_front_end.h"

#include <QListView>
#include <QMessageBox>

#include "qt/message_list_model.h"
#include "qt/player_character_form.h"

namespace kvtest::qt {

WindowFrontEnd::WindowFrontEnd(QWidget& window, QListView& list, MessageListModel& model,
                               TControlForm& controlForm)
    : window_(window), list_(list), model_(model), controlForm_(controlForm) {}

// The line is painted before the turn goes on, so that a long turn is seen
// as it happens.
void WindowFrontEnd::PrintLine(const std::string&) {
  model_.LineAdded();
  list_.scrollToBottom();
  list_.viewport()->repaint();
}

bool WindowFrontEnd::AskYesNo(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, &window_);
  return box.exec() == QMessageBox::Yes;
}

void WindowFrontEnd::ShowMessage(const std::string& text, const std::string& caption) {
  QMessageBox::information(&window_, QString::fromStdString(caption), QString::fromStdString(text));
}

PlayerChoice WindowFrontEnd::ChoosePlayerAction(Character& controlled) {
  return controlForm_.Choose(controlled);
}

void WindowFrontEnd::MessageListCleared() { model_.Refresh(); }

} // namespace kvtest::qt
