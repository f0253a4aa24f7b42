// The settings window: the debugger's options and the engine switches. It
// shows and edits the core's settings; which values are taken is the core's
// rule.
#pragma once

#include <QDialog>

#include "core/settings.h"

class QCheckBox;
class QLineEdit;

namespace kvtest::qt {

class TSettingsForm : public QDialog {
  Q_OBJECT

public:
  explicit TSettingsForm(QWidget* parent = nullptr);

  void ShowValues(const DebuggerSettings& settings);
  DebuggerSettings Values() const;

  // OK with a number the setting refuses says why and keeps the window open.
  void accept() override;
  // Saves the values shown to a file the user chooses, for kvtest --settings.
  void SaveAsBtnClick();

private:
  // False, after saying why, when a field holds what its setting refuses.
  bool ValuesTaken();

  QLineEdit* rescanFreq_;
  QLineEdit* maxFailures_;
  QCheckBox* noVerboseOutput_;
  QCheckBox* soloMode_;
  QCheckBox* soloActMode_;
  QCheckBox* noLearning_;
  QCheckBox* useSuddenChange_;
  QCheckBox* clearOnLoadChk_;
};

} // namespace kvtest::qt
