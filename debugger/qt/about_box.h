// The about box, which also shows the readme of the folder the debugger
// runs in.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kvtest::qt {

class TAboutBox : public QDialog {
  Q_OBJECT

public:
  explicit TAboutBox(QWidget* parent = nullptr);

  void ViewReadmeClick();

private:
  QPlainTextEdit* readme_;
  QPushButton* viewReadme_;
  bool readmeLoaded_ = false;
};

} // namespace kvtest::qt
