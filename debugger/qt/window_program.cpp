#include "qt/window_program.h"

#include <QApplication>

#include "common/qt/window_start.h"
#include "console/console_program.h"
#include "core/settings.h"
#include "qt/main_window.h"

namespace kvtest::qt {
namespace {

constexpr const char* kOrganization = "kvn";
constexpr const char* kApplication = "kvtest";
constexpr const char* kNoDisplay =
    "kvtest: there is no display to open the windows on; kvtest --console runs the debugger in "
    "the terminal.";

} // namespace

int RunWindows(int argc, char** argv, const console::ProgramOptions& options) {
  const auto application = kvn::programs::StartApplication(argc, argv, kApplication, kNoDisplay);
  if (!application) return console::kExitCannotRun;
  QApplication::setOrganizationName(kOrganization);

  // Opened first, the trace also holds what loading the tables found.
  if (options.trace && !console::StartTracing(*options.trace)) return console::kExitCannotRun;
  TKvTestWin window;
  if (!window.EngineLoaded()) console::ExplainMissingDefinitions();
  // A saved set of settings, asked for on purpose; else the defaults.
  if (options.settings) Settings() = *options.settings;
  window.show();
  window.FormActivate(options.load ? QString::fromLocal8Bit(options.load->c_str()) : QString());
  const int status = QApplication::exec();
  return console::StopTracing() ? status : console::kExitCannotRun;
}

} // namespace kvtest::qt
