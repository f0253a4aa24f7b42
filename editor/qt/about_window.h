// The about window: shown when the editor starts and from the Help menu; it
// closes after five seconds or at a click.
#pragma once

#include <QWidget>

namespace kvn::kvfm {

class AboutWindow : public QWidget {
  Q_OBJECT

public:
  static constexpr int kShownMilliseconds = 5000;

  explicit AboutWindow(int shownMilliseconds = kShownMilliseconds);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace kvn::kvfm
