// kvfm [FOLDER]: the definitions editor on the tables of FOLDER (default: the
// current folder).
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "editor/qt/about_window.h"
#include "editor/qt/main_frame.h"

namespace {

constexpr const char* kUsage =
    "usage: kvfm [FOLDER]   edit the definition tables of FOLDER (default: the current "
    "folder)\n";
constexpr const char* kNotAFolderCaption = "kvfm";
constexpr const char* kNotAFolder = "%1 is not a folder.";
constexpr int kExitBadUsage = 2;

// The about window comes first; the editor opens once it has closed.
void ShowAboutAndWait() {
  const bool quitOnLastClose = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);
  auto* about = new kvn::kvfm::AboutWindow;
  QEventLoop closed;
  QObject::connect(about, &QObject::destroyed, &closed, &QEventLoop::quit);
  about->show();
  closed.exec();
  QApplication::setQuitOnLastWindowClosed(quitOnLastClose);
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("kvfm");
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 2 || arguments.contains("--help") || arguments.contains("-h")) {
    std::fputs(kUsage, arguments.size() > 2 ? stderr : stdout);
    return arguments.size() > 2 ? kExitBadUsage : 0;
  }
  const QString folder = arguments.size() == 2 ? arguments[1] : QDir::currentPath();
  if (!QFileInfo(folder).isDir()) {
    const QString message = QString(kNotAFolder).arg(folder);
    std::fprintf(stderr, "kvfm: %s\n", qPrintable(message));
    QMessageBox::critical(nullptr, kNotAFolderCaption, message);
    return kExitBadUsage;
  }

  ShowAboutAndWait();
  kvn::kvfm::MainFrame frame(QDir(folder).absolutePath());
  frame.show();
  frame.CheckFolder();
  return QApplication::exec();
}
