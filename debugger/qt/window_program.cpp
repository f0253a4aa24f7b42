#include "qt/window_program.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "console/console_program.h"
#include "qt/main_window.h"

namespace kvtest::qt {
namespace {

constexpr const char* kOrganization = "kvn";
constexpr const char* kApplication = "kvtest";
constexpr const char* kNoDisplay =
    "kvtest: there is no display to open the windows on; kvtest --console runs the debugger in "
    "the terminal.";

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// A platform named by the user is taken as it is; otherwise the windows need
// an X or Wayland display.
bool DisplayAvailable() {
  return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// A display that is named but cannot be reached is fatal to Qt: say what to
// do instead before it ends the program.
void ExplainUnreachableDisplay(QtMsgType type, const QMessageLogContext&, const QString& text) {
  std::cerr << text.toStdString() << std::endl;
  if (type == QtFatalMsg) {
    std::cerr << kNoDisplay << std::endl;
    std::_Exit(console::kExitCannotRun);
  }
}

} // namespace

int RunWindows(int argc, char** argv, const console::ProgramOptions& options) {
  if (!DisplayAvailable()) {
    std::cerr << kNoDisplay << std::endl;
    return console::kExitCannotRun;
  }
  const QtMessageHandler previous = qInstallMessageHandler(ExplainUnreachableDisplay);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous);
  QApplication::setOrganizationName(kOrganization);
  QApplication::setApplicationName(kApplication);

  // Opened first, the trace also holds what loading the tables found.
  if (options.trace && !console::StartTracing(*options.trace)) return console::kExitCannotRun;
  TKvTestWin window;
  if (!window.EngineLoaded()) console::ExplainMissingDefinitions();
  window.show();
  window.FormActivate(options.load ? QString::fromLocal8Bit(options.load->c_str()) : QString());
  const int status = QApplication::exec();
  return console::StopTracing() ? status : console::kExitCannotRun;
}

} // namespace kvtest::qt
