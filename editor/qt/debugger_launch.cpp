/*
 * Finds kvtest beside the running program and starts it detached, with the edited folder as both
 * its definitions argument and its working directory. StartDebugger returns a message when the
 * program is missing or does not start; the message names the program with native separators. On
 * success it returns nothing.
 */
#include "editor/qt/debugger_launch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kvn::kvfm {

namespace {

constexpr const char* kDebuggerName = "kvtest";
constexpr const char* kDefinitionsOption = "--definitions";
constexpr const char* kMissing =
    "The debugger kvtest was not found at %1. Build it, or install it in the same folder as "
    "kvfm.";
constexpr const char* kNotStarted = "The debugger %1 could not be started.";

} // namespace

QString DebuggerNextToProgram() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(kDebuggerName);
}

std::optional<QString> StartDebugger(const QString& program, const QString& folder) {
  const QFileInfo file(program);
  // A folder, or a file without execute permission, counts as missing too.
  if (!file.isFile() || !file.isExecutable()) {
    return QString(kMissing).arg(QDir::toNativeSeparators(program));
  }
  // An argument list, never a shell: the folder's name is taken as it is.
  if (!QProcess::startDetached(program, {kDefinitionsOption, folder}, folder)) {
    return QString(kNotStarted).arg(QDir::toNativeSeparators(program));
  }
  return std::nullopt;
}

} // namespace kvn::kvfm
