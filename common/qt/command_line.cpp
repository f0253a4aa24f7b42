/*
 * Wraps Qt's command-line parser in the form the window programs share. The constructor registers
 * -h/--help and --version, Parse hands the arguments to Qt and keeps its error text, and the text
 * methods build help, version and error reports from the stored program name, usage forms and
 * closing. HelpAsked, VersionAsked and PrintAsked read the parser's results, so they only mean
 * something after Parse.
 */
#include "common/qt/command_line.h"

#include "common/version.h"

namespace kvn::programs {
namespace {

constexpr const char* kHelpDescription = "Shows this help and ends.";
constexpr const char* kVersionDescription = "Shows the version and ends.";
constexpr const char* kUsageHeading = "Usage: ";
constexpr const char* kOtherUsage = "  or:  ";
constexpr const char* kMoreHelp = "Try '%1 --help' for more information.";

} // namespace

ProgramCommandLine::ProgramCommandLine(std::string program, std::string usage,
                                       std::string description, std::string closing)
    : program_(std::move(program)),
      usage_(std::move(usage)),
      closing_(std::move(closing)),
      help_(QStringList{"h", "help"}, kHelpDescription),
      version_("version", kVersionDescription) {
  parser_.setApplicationDescription(QString::fromStdString(description));
  // One dash joins short options, so -hx is read as -h and -x, and -version is not taken as
  // --version.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser_.addOption(help_);
  parser_.addOption(version_);
}

bool ProgramCommandLine::Parse(int argc, char** argv) {
  // The list keeps argv[0], which the parser takes as the program's name and does not parse.
  if (parser_.parse(ArgumentList(argc, argv))) return true;
  error_ = parser_.errorText().toStdString();
  return false;
}

std::string ProgramCommandLine::HelpText() const {
  // Qt's own usage line names the program only when an application object
  // exists; the forms of the command say more anyway.
  const QString qtHelp = parser_.helpText();
  // With no newline, indexOf gives -1, so mid(0) keeps Qt's whole text.
  const QString afterUsage = qtHelp.mid(qtHelp.indexOf('\n') + 1);
  const QStringList forms = QString::fromStdString(usage_).split('\n');
  QString text;
  for (qsizetype i = 0; i < forms.size(); ++i)
    text += (i == 0 ? kUsageHeading : kOtherUsage) + forms[i] + '\n';
  text += afterUsage;
  if (!closing_.empty()) text += '\n' + QString::fromStdString(closing_) + '\n';
  return text.toStdString();
}

std::string ProgramCommandLine::VersionText() const {
  return program_ + " " + KVN_VERSION_TEXT + "\n";
}

// When both options are given, only the help is written.
bool ProgramCommandLine::PrintAsked(std::ostream& out) const {
  if (HelpAsked()) {
    out << HelpText();
  } else if (VersionAsked()) {
    out << VersionText();
  } else {
    return false;
  }
  return true;
}

std::string ProgramCommandLine::ErrorReport() const {
  // With program "prog" and error "no such file", this gives "prog: no such file" and "Try 'prog
  // --help' for more information.", each on its own line.
  return program_ + ": " + error_ + "\n" +
         QString(kMoreHelp).arg(QString::fromStdString(program_)).toStdString() + "\n";
}

QStringList ArgumentList(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

} // namespace kvn::programs
