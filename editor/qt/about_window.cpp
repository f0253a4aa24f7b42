/*
 * Builds a frameless about window: a picture painted at run time (a gradient band, a circled cross
 * and the product name) above three centred text lines. The window deletes itself on close. A
 * timer closes it after the given time, and a left or right click or any double click closes it
 * sooner. A drawn border stands in for the missing frame.
 */
#include "editor/qt/about_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "common/version.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kTitle = "About Korvane KV Data Manager";
constexpr const char* kProductName = "Korvane KV Data Manager";
constexpr const char* kContinue = "Click to continue...";
constexpr const char* kMakerLines =
    "The definitions editor of the kvn behaviour engine\n"
    "Goals, actions, strategies, calling modules and mind sets";
constexpr const char* kVersion = "Version " KVN_VERSION_TEXT;

QPixmap ProductPicture() {
  QFont font;
  font.setPointSize(20);
  font.setBold(true);
  // The picture is as wide as the name needs: 96 pixels for the emblem, then the text's advance,
  // then 24 pixels of margin. A name 300 pixels wide gives 420.
  const int width = 96 + QFontMetrics(font).horizontalAdvance(kProductName) + 24;
  QPixmap picture(width, 96);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, width, 96);
  sky.setColorAt(0, QColor(32, 58, 96));
  sky.setColorAt(1, QColor(112, 46, 64));
  painter.fillRect(picture.rect(), sky);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(240, 200, 120), 3));
  painter.drawEllipse(QPoint(52, 48), 30, 30);
  painter.drawLine(36, 48, 68, 48);
  painter.drawLine(52, 32, 52, 64);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(96, 0, width - 96, 96), Qt::AlignVCenter | Qt::AlignLeft, kProductName);
  return picture;
}

} // namespace

AboutWindow::AboutWindow(int shownMilliseconds)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  // Closing destroys the window, so a caller must not keep its pointer past a close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kTitle);
  auto* picture = new QLabel;
  picture->setPixmap(ProductPicture());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture);
  for (const char* line : {kContinue, kMakerLines, kVersion}) {
    auto* label = new QLabel(line);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
  }
  // With the window as context, the pending close is dropped if a click has already destroyed the
  // window.
  QTimer::singleShot(shownMilliseconds, this, &QWidget::close);
}

void AboutWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Without a window frame, a line keeps the window apart from what lies behind it.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  // Shrinking by one pixel keeps the right and bottom lines inside the widget: on a 400 by 200
  // window the lines fall at x 0 and 399.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  // A middle click does not close the window; only the left and right buttons do.
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) close();
}

void AboutWindow::mouseDoubleClickEvent(QMouseEvent*) { close(); }

} // namespace kvn::kvfm
