/*
 * Decides whether a window program can open windows and creates its QApplication. While the object
 * is built, a message handler turns Qt's fatal failure to reach a display into the caller's
 * message and kExitCannotRun. ReportBadUsage uses both to show a refused command line in a box as
 * well.
 */
#include "common/qt/window_start.h"

#include <QMessageBox>
#include <cstdlib>
#include <iostream>

#include "common/exit_status.h"
#include "common/version.h"

namespace kvn::programs {
namespace {

// The handler is a plain function and can be given nothing, so StartApplication leaves its message
// here first.
const char* noDisplayMessage = "";

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  // A variable that is set but empty counts as unset.
  return value && *value;
}

void ExplainUnreachableDisplay(QtMsgType type, const QMessageLogContext&, const QString& text) {
  std::cerr << text.toStdString() << std::endl;
  if (type == QtFatalMsg) {
    if (*noDisplayMessage) std::cerr << noDisplayMessage << std::endl;
    // _Exit ends the process at once, without running exit handlers or static destructors.
    std::_Exit(kExitCannotRun);
  }
}

} // namespace

bool DisplayAvailable() {
  return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const char* program,
                                               const char* noDisplay) {
  if (!DisplayAvailable()) {
    std::cerr << noDisplay << std::endl;
    return nullptr;
  }
  noDisplayMessage = noDisplay;
  // Installed only while the application is built; the previous handler is put back afterwards.
  const QtMessageHandler previous = qInstallMessageHandler(ExplainUnreachableDisplay);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  QApplication::setApplicationName(program);
  QApplication::setApplicationVersion(KVN_VERSION_TEXT);
  return application;
}

int ReportBadUsage(const ProgramCommandLine& commandLine, int& argc, char** argv) {
  const std::string report = commandLine.ErrorReport();
  std::cerr << report << std::flush;
  if (!DisplayAvailable()) return kExitCannotRun;
  std::unique_ptr<QApplication> own;
  // The report is on standard error already, should the display fail Qt.
  if (!QApplication::instance())
    own = StartApplication(argc, argv, commandLine.Program().c_str(), "");
  QMessageBox::critical(nullptr, QString::fromStdString(commandLine.Program()),
                        QString::fromStdString(commandLine.Error()));
  return kExitCannotRun;
}

} // namespace kvn::programs
