#include "qt/about_box.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/version.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCaption = "About Korvane Behavior Engine Debugger";
constexpr const char* kVersion = "Version " KVN_VERSION_TEXT;
constexpr const char* kProduct = "Debugger";
constexpr const char* kComments =
    "Korvane Debugger serves  both as a demo application and a useful utility for testing the "
    "composed strategies. See README.TXT and programmer's reference for more info.";
constexpr const char* kReadmeHint = "Viewing Readme.txt...";
constexpr const char* kOkCaption = "&OK";
constexpr const char* kViewReadmeCaption = "&View Readme";
constexpr const char* kCloseReadmeCaption = "&Close Readme";

// The readme is the one in the folder the debugger runs in, as its own
// name says; the box tells the system's reason when there is none.
constexpr const char* kReadmeFile = "Readme.txt";
constexpr const char* kCannotOpen = "Cannot open file \"%1\". %2";

// The picture behind the labels: dusk over a dark field, drawn rather than
// shipped as an image.
class PicturePanel : public QFrame {
public:
  PicturePanel() {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(360, 170);
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(24, 32, 72));
    sky.setColorAt(0.7, QColor(122, 70, 96));
    sky.setColorAt(1, QColor(40, 30, 36));
    painter.fillRect(contentsRect(), sky);
    QFrame::paintEvent(event);
  }
};

QLabel* PictureLabel(const char* text, int pointSize, bool bold) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setStyleSheet("color: white; background: transparent;");
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle(kCaption);

  auto* panel = new PicturePanel;
  auto* labels = new QVBoxLayout(panel);
  labels->setContentsMargins(18, 14, 18, 14);
  labels->addWidget(PictureLabel(kProduct, 20, true));
  labels->addWidget(PictureLabel(kVersion, 10, false));
  labels->addStretch();
  labels->addWidget(PictureLabel(kComments, 10, false));

  readme_ = new QPlainTextEdit;
  readme_->setObjectName("Readme");
  readme_->setReadOnly(true);
  readme_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  readme_->setToolTip(kReadmeHint);
  readme_->setStatusTip(kReadmeHint);
  readme_->setMinimumSize(560, 320);
  readme_->hide();

  auto* ok = new QPushButton(kOkCaption);
  ok->setObjectName("OKButton");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TAboutBox::accept);
  viewReadme_ = new QPushButton(kViewReadmeCaption);
  viewReadme_->setObjectName("ViewReadme");
  viewReadme_->setAutoDefault(false);
  connect(viewReadme_, &QPushButton::clicked, this, &TAboutBox::ViewReadmeClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(viewReadme_);

  auto* layout = new QVBoxLayout(this);
  // The box grows with the readme and shrinks back without it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(panel);
  layout->addWidget(readme_);
  layout->addLayout(buttons);
}

// The text is read the first time only; a file that cannot be read leaves
// the box as it was, and the next click tries again.
void TAboutBox::ViewReadmeClick() {
  if (!readmeLoaded_) {
    QFile file(kReadmeFile);
    if (!file.open(QIODevice::ReadOnly)) {
      QMessageBox::critical(
          this, windowTitle(),
          QString(kCannotOpen)
              .arg(QDir::current().absoluteFilePath(kReadmeFile), file.errorString()));
      return;
    }
    readme_->setPlainText(QString::fromLocal8Bit(file.readAll()));
    readmeLoaded_ = true;
  }
  readme_->setHidden(!readme_->isHidden());
  viewReadme_->setText(readme_->isHidden() ? kViewReadmeCaption : kCloseReadmeCaption);
}

} // namespace kvtest::qt
