// kvfm [FOLDER]: the definitions editor on the tables of FOLDER (default: the
// current folder).
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <iostream>

#include "common/exit_status.h"
#include "common/qt/command_line.h"
#include "common/qt/window_start.h"
#include "editor/qt/about_window.h"
#include "editor/qt/main_frame.h"

namespace {

constexpr const char* kProgram = "kvfm";
constexpr const char* kUsage = "kvfm [FOLDER]";
// Help texts are wrapped for an 80-column terminal.
constexpr const char* kDescription =
    "The definitions editor of the kvn behaviour engine: the five tables of a game\n"
    "(goals and target criteria, actions, strategies, calling modules, mind sets)\n"
    "in windows, with every change checked and undoable.";
constexpr const char* kClosing =
    "A table missing from FOLDER is created empty when a window first needs it. The\n"
    "names of the user-defined scores are kept in $XDG_CONFIG_HOME/kvfmp.ini\n"
    "(default ~/.config/kvfmp.ini), which kvtest reads too.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  2  bad usage, or no display to open the windows on";
constexpr const char* kFolderArgument = "FOLDER";
constexpr const char* kFolderDescription =
    "The folder of the tables to edit (default: the current folder).";
constexpr const char* kOnlyOneFolder = "only one folder can be edited at a time";
constexpr const char* kNotAFolder = "%1 is not a folder.";
constexpr const char* kNoDisplay = "kvfm: there is no display to open the windows on.";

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

// The folder the command line names, or the current one; empty (and the
// reason given to the command line) when it names none that can be edited.
QString FolderToEdit(kvn::programs::ProgramCommandLine& commandLine) {
  const QStringList folders = commandLine.Parser().positionalArguments();
  if (folders.size() > 1) {
    commandLine.Reject(kOnlyOneFolder);
    return {};
  }
  const QString folder = folders.isEmpty() ? QDir::currentPath() : folders.front();
  if (!QFileInfo(folder).isDir()) {
    commandLine.Reject(QString(kNotAFolder).arg(folder).toStdString());
    return {};
  }
  return QDir(folder).absolutePath();
}

} // namespace

int main(int argc, char** argv) {
  kvn::programs::ProgramCommandLine commandLine(kProgram, kUsage, kDescription, kClosing);
  commandLine.Parser().addPositionalArgument(kFolderArgument, kFolderDescription, "[FOLDER]");
  if (!commandLine.Parse(argc, argv)) return kvn::programs::ReportBadUsage(commandLine, argc, argv);
  if (commandLine.PrintAsked(std::cout)) return kvn::kExitOk;
  const QString folder = FolderToEdit(commandLine);
  if (folder.isEmpty()) return kvn::programs::ReportBadUsage(commandLine, argc, argv);

  const auto application = kvn::programs::StartApplication(argc, argv, kProgram, kNoDisplay);
  if (!application) return kvn::kExitCannotRun;
  ShowAboutAndWait();
  kvn::kvfm::MainFrame frame(folder);
  frame.show();
  frame.CheckFolder();
  return QApplication::exec();
}
