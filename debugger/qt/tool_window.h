// A window of its own beside the main window (the relationships view, Why
// Not?): Escape closes it, and it comes back where the user left it.
#pragma once

#include <QSize>
#include <QWidget>

namespace kvtest::qt {

class ToolWindow : public QWidget {
  Q_OBJECT

public:
  // `rememberedAs` names its place among the windows' places; `firstSize`
  // is its size until the user gives it another.
  ToolWindow(const char* rememberedAs, QSize firstSize, QWidget* parent);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  const char* rememberedAs_;
};

} // namespace kvtest::qt
