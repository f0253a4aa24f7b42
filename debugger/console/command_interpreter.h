// The commands of the terminal front end: one handler per command. Every
// command checks all of its words before it changes anything, so a rejected
// command leaves the world as it was.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "console/console_front_end.h"
#include "console/words.h"
#include "core/character_sheet.h"
#include "core/whole_file.h"

namespace kvtest::console {

class CommandInterpreter {
public:
  // Needs the engine started: the sheet reads the mind sets.
  CommandInterpreter(ConsoleFrontEnd& frontEnd, std::ostream& out, std::ostream& err);

  // Runs one line (empty lines and comments do nothing). False when the line
  // was rejected; the message names the command and what is wrong.
  bool Execute(const std::string& line);
  bool QuitRequested() const { return quit_; }
  // Put before every error message, e.g. "scenario.txt:12: ".
  void SetErrorPrefix(const std::string& prefix) { errorPrefix_ = prefix; }

  // Runs turns as the Next Turn command does.
  void RunTurns(long count);

  // Open and Save of the characters file; false (with a message) when the
  // file was not loaded or written.
  bool OpenCharactersFile(const std::string& path);
  bool SaveCharactersFile(const std::string& path);

private:
  using Handler = bool (CommandInterpreter::*)(const Words&);
  struct Command {
    const char* name;
    Handler run;
    const char* usage;
    const char* summary;
  };
  static const std::vector<Command>& Commands();
  static const Command* FindCommand(const std::string& name);

  bool Fail(const std::string& message);
  bool Usage();
  Character* CharacterArgument(const std::string& word);

  bool Create(const Words& words);
  bool Edit(const Words& words);
  bool Delete(const Words& words);
  bool Item(const Words& words);
  bool Attitude(const Words& words);
  bool List(const Words& words);
  bool Show(const Words& words);
  bool Turn(const Words& words);
  bool Back(const Words& words);
  bool Choose(const Words& words);
  bool Nothing(const Words& words);
  bool Open(const Words& words);
  bool Save(const Words& words);
  bool SaveLog(const Words& words);
  bool FileCommandDone(FileOutcome outcome, const std::string& path, bool saving);
  bool Clear(const Words& words);
  bool ClearScreen(const Words& words);
  bool Print(const Words& words);
  bool Set(const Words& words);
  bool ShowSettings(const Words& words);
  bool SaveSettings(const Words& words);
  bool LoadSettings(const Words& words);
  bool Answers(const Words& words);
  bool Answer(const Words& words);
  bool Seed(const Words& words);
  bool RandomClock(const Words& words);
  bool Actions(const Words& words);
  bool Minds(const Words& words);
  bool Alignments(const Words& words);
  bool Why(const Words& words);
  bool Trace(const Words& words);
  bool Help(const Words& words);
  bool Quit(const Words& words);

  ConsoleFrontEnd& frontEnd_;
  std::ostream& out_;
  std::ostream& err_;
  CharacterSheet sheet_;
  const Command* command_ = nullptr; // the command being run
  std::string errorPrefix_;
  bool quit_ = false;
};

} // namespace kvtest::console
