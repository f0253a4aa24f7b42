// The core's front end in the windows: lines go to the main window's message
// list at once, questions and notices are message boxes, the player's choice
// is the player-character window.
#pragma once

#include "core/front_end.h"

class QListView;
class QWidget;

namespace kvtest::qt {

class MessageListModel;
class TControlForm;

class WindowFrontEnd : public FrontEnd {
public:
  WindowFrontEnd(QWidget& window, QListView& list, MessageListModel& model,
                 TControlForm& controlForm);

  void PrintLine(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  PlayerChoice ChoosePlayerAction(Character& controlled) override;
  void MessageListCleared() override;

private:
  QWidget& window_;
  QListView& list_;
  MessageListModel& model_;
  TControlForm& controlForm_;
};

} // namespace kvtest::qt
