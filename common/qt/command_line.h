// The command line of the window programs (kvtest, kvfm), read by Qt's
// parser in the form every kvn program shares: -h/--help and --version on
// standard output, errors as "PROGRAM: reason" with a pointer to --help, and
// the exit statuses of common/exit_status.h. It needs no application object,
// so the command line is read before anything asks for a display.
#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <ostream>
#include <string>

namespace kvn::programs {

class ProgramCommandLine {
public:
  // `usage` holds the forms of the command, one a line, each starting with
  // the program's name; `closing` follows the options in the help.
  ProgramCommandLine(std::string program, std::string usage, std::string description,
                     std::string closing);

  const std::string& Program() const { return program_; }

  // Options and arguments are added to it as Qt has them.
  QCommandLineParser& Parser() { return parser_; }
  const QCommandLineParser& Parser() const { return parser_; }

  // False (see Error) for a command line the program does not understand.
  bool Parse(int argc, char** argv);
  bool HelpAsked() const { return parser_.isSet(help_); }
  bool VersionAsked() const { return parser_.isSet(version_); }

  // A reason of the program's own to refuse what was parsed.
  void Reject(std::string reason) { error_ = std::move(reason); }
  const std::string& Error() const { return error_; }

  std::string HelpText() const;
  std::string VersionText() const; // "PROGRAM VERSION"
  // Prints the help or the version when either was asked; whether it did.
  bool PrintAsked(std::ostream& out) const;
  // What standard error shows for a refused command line.
  std::string ErrorReport() const;

private:
  std::string program_;
  std::string usage_;
  std::string closing_;
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption version_;
  std::string error_;
};

// The arguments as Qt takes them, from the program's own.
QStringList ArgumentList(int argc, char** argv);

} // namespace kvn::programs
