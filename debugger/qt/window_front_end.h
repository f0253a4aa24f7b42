// The core's front end in the windows: lines go to the main window's message
// list at once, questions and notices are message boxes, the player's choice
// is the player-character window.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "core/front_end.h"

class QWidget;

namespace kvtest::qt {

class MessageView;
class TControlForm;

class WindowFrontEnd : public FrontEnd {
public:
  WindowFrontEnd(QWidget& window, MessageView& messages, TControlForm& controlForm);

  void PrintLine(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  PlayerChoice ChoosePlayerAction(Character& controlled) override;
  void MessageListCleared() override;

private:
  void ShowLatestLine(bool reveal = false);
  QWidget& Asking();

  QWidget& window_;
  MessageView& messages_;
  TControlForm& controlForm_;
  QElapsedTimer sincePainted_;
  QTimer pending_; // shows the lines not painted yet once the window is idle
};

} // namespace kvtest::qt
