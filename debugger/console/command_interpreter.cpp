/*
 * Splits one console line into words, finds the command by name in a fixed table and calls its
 * handler through a pointer to member; each handler checks its word count first and returns false
 * once it has printed an error. Handlers that change characters share sheet_ and keep one order:
 * PrepareNew, LoadCharacter for an existing character, the changes, Commit, then CharactersEdited.
 * command_ holds the command being run, so Fail and Usage can put its name and usage in the
 * message. Errors go to err_ after errorPrefix_, listings to out_, and Quit only sets quit_.
 */
#include "console/command_interpreter.h"

#include <cerrno>
#include <iomanip>
#include <ostream>

#include "console/lookup.h"
#include "console/sheet_arguments.h"
#include "core/alignment_presets.h"
#include "core/character_digest.h"
#include "core/decision_log.h"
#include "core/front_end.h"
#include "core/interaction_helpers.h"
#include "core/kept_turns.h"
#include "core/main_commands.h"
#include "core/message_list.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/turn.h"
#include "core/why.h"
#include "core/world.h"

namespace kvtest::console {
namespace {

// Gives ShowSettings the word it prints for a switch setting.
const char* OnOff(bool on) { return on ? "on" : "off"; }

} // namespace

// Built once, on the first call, and returned by reference, so the pointers FindCommand hands out
// stay valid as long as the program runs. Help lists the commands in this order; each entry holds
// the name, the handler, the usage line Usage prints and the summary.
const std::vector<CommandInterpreter::Command>& CommandInterpreter::Commands() {
  static const std::vector<Command> commands = {
      {"create", &CommandInterpreter::Create, "create [NAME] [FIELD=VALUE]...",
       "add a character from a new sheet"},
      {"edit", &CommandInterpreter::Edit, "edit CHARACTER FIELD=VALUE...",
       "change a character's sheet"},
      {"delete", &CommandInterpreter::Delete, "delete CHARACTER", "delete a character (asks)"},
      {"item", &CommandInterpreter::Item,
       "item CHARACTER add DESCRIPTION [FIELD=VALUE]... | edit N FIELD=VALUE... | delete N",
       "change a character's possessions (N: the number in its inventory listing)"},
      {"attitude", &CommandInterpreter::Attitude, "attitude CHARACTER TOWARD VALUE",
       "set a character's attitude toward another (-100..100)"},
      {"list", &CommandInterpreter::List, "list", "list the characters and groups"},
      {"show", &CommandInterpreter::Show, "show CHARACTER", "print a character's sheet"},
      {"turn", &CommandInterpreter::Turn, "turn [N]", "run one turn, or N turns"},
      {"back", &CommandInterpreter::Back, "back",
       "return the world to what it was before the last turn (up to 50 turns back)"},
      {"choose", &CommandInterpreter::Choose,
       "choose CHARACTER ACTION OBJECTIVE [ITEM] [report ACTION OBJECTIVE [ITEM]]...",
       "what a user-controlled character does at its next turn"},
      {"nothing", &CommandInterpreter::Nothing, "nothing CHARACTER",
       "a user-controlled character drops its plan at its next turn"},
      {"open", &CommandInterpreter::Open, "open FILE",
       "replace the world by the characters of a characters file"},
      {"save", &CommandInterpreter::Save, "save FILE",
       "save the world to a characters file (.kvn is added to a name without a dot)"},
      {"savelog", &CommandInterpreter::SaveLog, "savelog FILE",
       "save the message list as a log (.log is added to a name without a dot)"},
      {"clear", &CommandInterpreter::Clear, "clear", "delete all characters (asks)"},
      {"cls", &CommandInterpreter::ClearScreen, "cls", "clear the screen (the message list)"},
      {"print", &CommandInterpreter::Print, "print [TEXT]",
       "print the message list again, or only the lines that mention the text"},
      {"set", &CommandInterpreter::Set, "set SETTING VALUE", "change a setting"},
      {"settings", &CommandInterpreter::ShowSettings, "settings", "show the settings"},
      {"savesettings", &CommandInterpreter::SaveSettings, "savesettings FILE",
       "save the settings (.ini is added to a name without a dot), for kvtest --settings FILE"},
      {"loadsettings", &CommandInterpreter::LoadSettings, "loadsettings FILE",
       "change the settings to those saved in a file"},
      {"answers", &CommandInterpreter::Answers, "answers yes|no|random|ask",
       "how questions are answered"},
      {"answer", &CommandInterpreter::Answer, "answer yes|no...", "answers for the next questions"},
      {"seed", &CommandInterpreter::Seed, "seed N", "seed the random answers"},
      {"random-clock", &CommandInterpreter::RandomClock, "random-clock SECONDS|real",
       "fix the clock the engine's Random draws from, or use the real one"},
      {"actions", &CommandInterpreter::Actions, "actions", "list the action definitions"},
      {"minds", &CommandInterpreter::Minds, "minds", "list the mind sets"},
      {"alignments", &CommandInterpreter::Alignments, "alignments", "list the alignments"},
      {"why", &CommandInterpreter::Why, "why CHARACTER [TARGET]",
       "why a character acts as it does: its plan, its last step, and every goal and strategy "
       "its last scan tried (on TARGET only)"},
      {"trace", &CommandInterpreter::Trace, "trace FILE|off",
       "write every decision to FILE as JSON lines (docs/trace.md), or stop"},
      {"help", &CommandInterpreter::Help, "help [COMMAND]", "show the commands"},
      {"quit", &CommandInterpreter::Quit, "quit", "leave kvtest"},
  };
  return commands;
}

// Compares the name with each entry in table order through SameWord, so the first match wins; null
// when nothing matches.
const CommandInterpreter::Command* CommandInterpreter::FindCommand(const std::string& name) {
  for (const Command& command : Commands())
    if (SameWord(name, command.name)) return &command;
  // exit is an alias found through quit's own entry, so help exit prints quit's usage and summary.
  if (SameWord(name, "exit")) return FindCommand("quit");
  return nullptr;
}

CommandInterpreter::CommandInterpreter(ConsoleFrontEnd& frontEnd, std::ostream& out,
                                       std::ostream& err)
    : frontEnd_(frontEnd), out_(out), err_(err) {
  // Done once before any command runs, so Minds has the sheet's mind sets to list.
  sheet_.FillMindSets();
}

bool CommandInterpreter::Execute(const std::string& line) {
  Words words;
  std::string error;
  // Reset first, so an error from SplitWords is reported by Fail without any command name in
  // front.
  command_ = nullptr;
  if (!SplitWords(line, words, error)) return Fail(error);
  // A line that splits into no words does nothing and counts as success.
  if (words.empty()) return true;
  command_ = FindCommand(words[0]);
  if (!command_) {
    // Written here rather than through Fail, because command_ is null and the message has no
    // command to name.
    err_ << errorPrefix_ << "kvtest: unknown command " << Quoted(words[0])
         << " (help lists the commands)" << std::endl;
    return false;
  }
  // The handler's result is returned as is: false means it has already printed why.
  return (this->*command_->run)(words);
}

// Always returns false, so a handler can end with return Fail(...) and report in one step.
bool CommandInterpreter::Fail(const std::string& message) {
  err_ << errorPrefix_ << "kvtest: ";
  if (command_) err_ << command_->name << ": ";
  err_ << message << std::endl;
  return false;
}

// Dereferences command_, so it may only be called while a handler is running.
bool CommandInterpreter::Usage() { return Fail(std::string("usage: ") + command_->usage); }

// Reports a missing character itself; callers only return false when this gives null.
Character* CommandInterpreter::CharacterArgument(const std::string& word) {
  Character* character = FindCharacterNamed(word);
  if (!character) Fail("no character " + Quoted(word) + " (list shows them)");
  return character;
}

void CommandInterpreter::RunTurns(long count) {
  // Turn has already bounded the count, and zero or a negative count runs no turn.
  for (long i = 0; i < count; ++i) RunTurn();
}

bool CommandInterpreter::Create(const Words& words) {
  std::size_t first = 1;
  SheetChanges changes;
  // A second word without '=' is the positional name; otherwise every word from index 1 is parsed
  // as FIELD=VALUE. For create Ann age=30 the name is Ann and parsing starts at word 2.
  if (words.size() > 1 && words[1].find('=') == std::string::npos) {
    changes.name = words[1];
    first = 2;
  }
  std::string error;
  // Copied before parsing, so a name= field that overwrites changes.name can be told apart; the
  // same name given both ways passes, since the values are compared.
  const std::optional<std::string> positionalName = changes.name;
  if (!ParseSheetChanges(words, first, sheet_, changes, error)) return Fail(error);
  if (positionalName && changes.name != positionalName) return Fail("the name is given twice");
  // Parsing comes before PrepareNew, so a bad argument fails before the sheet is prepared.
  sheet_.PrepareNew();
  ApplySheetChanges(changes, sheet_);
  sheet_.Commit();
  CharactersEdited();
  return true;
}

bool CommandInterpreter::Edit(const Words& words) {
  // At least one FIELD=VALUE is needed after the character.
  if (words.size() < 3) return Usage();
  Character* character = CharacterArgument(words[1]);
  if (!character) return false;
  SheetChanges changes;
  std::string error;
  if (!ParseSheetChanges(words, 2, sheet_, changes, error)) return Fail(error);
  sheet_.PrepareNew();
  sheet_.LoadCharacter(*character);
  // The changes are applied after LoadCharacter, on top of what it put in the sheet.
  ApplySheetChanges(changes, sheet_);
  sheet_.Commit();
  CharactersEdited();
  return true;
}

bool CommandInterpreter::Delete(const Words& words) {
  if (words.size() != 2) return Usage();
  Character* character = CharacterArgument(words[1]);
  if (!character) return false;
  sheet_.PrepareNew();
  sheet_.LoadCharacter(*character);
  sheet_.DeleteCurrent();
  CharactersEdited();
  return true;
}

bool CommandInterpreter::Item(const Words& words) {
  if (words.size() < 3) return Usage();
  Character* character = CharacterArgument(words[1]);
  if (!character) return false;
  const std::string& verb = words[2];
  std::string error;
  if (SameWord(verb, "add")) {
    // The description is required and must not contain '=', so a field written where the
    // description belongs is refused rather than taken as text.
    if (words.size() < 4 || words[3].find('=') != std::string::npos) return Usage();
    sheet_.PrepareNew();
    sheet_.LoadCharacter(*character);
    ItemFields fields = sheet_.Items().NewItem();
    fields.description = words[3];
    if (!ParseItemFields(words, 4, fields, error)) {
      // Undoes NewItem before reporting, so the failed add leaves no pending item in the form.
      sheet_.Items().CancelNewItem();
      return Fail(error);
    }
    sheet_.AddItem(fields);
  } else if (SameWord(verb, "edit") || SameWord(verb, "delete")) {
    const bool editing = SameWord(verb, "edit");
    // Edit needs the number and at least one field (5 words or more); delete needs exactly the
    // number (4 words).
    if (words.size() < 4 || (editing && words.size() < 5) || (!editing && words.size() != 4))
      return Usage();
    long number = 0;
    if (!ToInteger(words[3], number)) return Fail("the item number, not " + Quoted(words[3]));
    sheet_.PrepareNew();
    sheet_.LoadCharacter(*character);
    const std::vector<InventoryItem*> items = sheet_.Possessions();
    // N is 1-based, as in the inventory listing: item Ann delete 2 takes items[1], and 0 or a
    // number past the end is refused by name.
    if (number < 1 || number > static_cast<long>(items.size()))
      return Fail(std::string(character->name) + " has no item " + std::to_string(number));
    InventoryItem* item = items[static_cast<std::size_t>(number - 1)];
    if (IsMoneyItem(*item))
      return Fail("item " + std::to_string(number) + " is money: its value follows the cash");
    // The position the sheet takes is N - 1; with N 2 it is 1.
    const int position = static_cast<int>(number - 1);
    if (editing) {
      ItemFields fields = ItemForm::FieldsOf(*item);
      if (!ParseItemFields(words, 4, fields, error)) return Fail(error);
      sheet_.EditItem(position, fields);
    } else {
      sheet_.DeleteItem(position);
    }
  } else {
    return Usage();
  }
  // All three branches reach this point only after succeeding, and each ends with the same commit.
  sheet_.Commit();
  CharactersEdited();
  return true;
}

bool CommandInterpreter::Attitude(const Words& words) {
  if (words.size() != 4) return Usage();
  Character* character = CharacterArgument(words[1]);
  if (!character) return false;
  Character* target = CharacterArgument(words[2]);
  if (!target) return false;
  // Compared by pointer: both words led to the same character, whether by name or by #N.
  if (target == character) return Fail("a character has no attitude toward itself");
  long value = 0;
  // Any whole number is parsed here and passed to SetAttitude as a long.
  if (!ToInteger(words[3], value))
    return Fail("the attitude is a whole number, not " + Quoted(words[3]));
  sheet_.PrepareNew();
  sheet_.LoadCharacter(*character);
  sheet_.ChooseAttitudeTarget(target);
  sheet_.SetAttitude(value);
  sheet_.Commit();
  CharactersEdited();
  return true;
}

bool CommandInterpreter::List(const Words& words) {
  if (words.size() != 1) return Usage();
  World& world = TheWorld();
  // An empty world still prints its groups and the event counter below.
  if (!world.characters) out_ << "No characters." << std::endl;
  int position = 0;
  for (_CharacterNode* node = world.characters; node; node = node->next) {
    Character& c = node->character;
    // Positions start at 1, the #N that CHARACTER arguments accept.
    out_ << "#" << ++position << " " << c.name << " (id " << c.GetID() << "): " << StateText(c)
         << "; " << PlanText(c) << std::endl;
  }
  for (_GroupNode* node = world.groups; node; node = node->next)
    out_ << "group " << node->name << ": " << node->group->GetMembersQty() << " members, activity "
         << static_cast<int>(node->group->ActivityMode()) << std::endl;
  // The note appears only while world.rescan is set.
  out_ << "Event counter " << world.eventCounter << (world.rescan ? ", next turn scans" : "")
       << std::endl;
  return true;
}

bool CommandInterpreter::Show(const Words& words) {
  if (words.size() != 2) return Usage();
  Character* character = CharacterArgument(words[1]);
  if (!character) return false;
  // Prints straight from the character; the sheet is neither prepared nor loaded, and only its
  // user labels are used.
  PrintCharacterSheet(*character, sheet_.UserLabels());
  return true;
}

bool CommandInterpreter::Why(const Words& words) {
  if (words.size() != 2 && words.size() != 3) return Usage();
  Character* who = CharacterArgument(words[1]);
  if (!who) return false;
  Character* target = nullptr;
  // The assignment in the condition looks the target up only when it is given; a failed lookup has
  // already been reported.
  if (words.size() == 3 && !(target = CharacterArgument(words[2]))) return false;
  for (const std::string& line : kvn::trace::ExplanationLines(ExplainWhy(*who, target)))
    out_ << line << '\n';
  out_ << std::flush;
  return true;
}

bool CommandInterpreter::Trace(const Words& words) {
  if (words.size() != 2) return Usage();
  // The word off is always taken as the stop request, never as a file name.
  if (SameWord(words[1], "off")) {
    if (!Tracing()) return Fail("no trace is being written");
    // Read before StopTrace, so the messages name the file that was being written.
    const std::string path = TracePath();
    const std::string error = StopTrace();
    if (!error.empty()) return Fail(path + ": " + error);
    out_ << "Trace written to " << path << "." << std::endl;
    return true;
  }
  std::string reason;
  if (!StartTrace(words[1], reason))
    return Fail("cannot write " + Quoted(words[1]) + ": " + reason);
  out_ << "Tracing every decision to " << words[1] << "." << std::endl;
  return true;
}

bool CommandInterpreter::Turn(const Words& words) {
  if (words.size() > 2) return Usage();
  long count = 1;
  // Without a number one turn runs; turn 0 or a count past kMostTurnsAtOnce is refused with the
  // allowed range, turn 5 runs five.
  if (words.size() == 2 && (!ToInteger(words[1], count) || count < 1 || count > kMostTurnsAtOnce))
    return Fail("the number of turns is 1 to " + std::to_string(kMostTurnsAtOnce) + ", not " +
                Quoted(words[1]));
  RunTurns(count);
  return true;
}

bool CommandInterpreter::Back(const Words& words) {
  if (words.size() != 1) return Usage();
  // Fails with a message when BackOneTurn reports no kept turn.
  if (!BackOneTurn()) return Fail("no turn is kept to go back to");
  return true;
}

bool CommandInterpreter::Choose(const Words& words) {
  if (words.size() < 3) return Usage();
  Character* character = CharacterArgument(words[1]);
  if (!character) return false;
  // Only user-controlled characters can be given choices.
  if (!character->userControlled)
    return Fail(std::string(character->name) +
                " is not controlled by the user (edit it with pc=yes)");
  PlayerChoice choice;
  std::string error;
  // The words are checked with ParseChoice so a bad choice is reported when typed; the front end
  // is handed the words from ACTION onward, keyed by the character's ID.
  if (!ParseChoice(words, 2, choice, error)) return Fail(error);
  frontEnd_.QueueChoice(character->GetID(), Words(words.begin() + 2, words.end()));
  return true;
}

bool CommandInterpreter::Nothing(const Words& words) {
  if (words.size() != 2) return Usage();
  Character* character = CharacterArgument(words[1]);
  if (!character) return false;
  if (!character->userControlled)
    return Fail(std::string(character->name) +
                " is not controlled by the user (edit it with pc=yes)");
  // Goes through the same queue as Choose, as the single word nothing.
  frontEnd_.QueueChoice(character->GetID(), Words{"nothing"});
  return true;
}

bool CommandInterpreter::OpenCharactersFile(const std::string& path) {
  // Can be called outside Execute; command_ is set to open for the call so errors read open: and
  // the caller's command is put back afterwards.
  const Command* running = command_;
  command_ = FindCommand("open");
  const bool opened = FileCommandDone(OpenCharacters(path), path, false);
  command_ = running;
  return opened;
}

bool CommandInterpreter::SaveCharactersFile(const std::string& path) {
  // The same for save: errors read save:, and the running command is restored.
  const Command* running = command_;
  command_ = FindCommand("save");
  const bool saved = FileCommandDone(SaveCharacters(path), path, true);
  command_ = running;
  return saved;
}

// True when the command did its work; otherwise says what became of it.
bool CommandInterpreter::FileCommandDone(FileOutcome outcome, const std::string& path,
                                         bool saving) {
  // errno is read here, right after the file operation, before anything else can change it; an
  // empty problem means success, otherwise Fail's false is the result.
  const std::string problem = FileCommandProblem(outcome, path, saving, errno);
  return problem.empty() || Fail(problem);
}

bool CommandInterpreter::Open(const Words& words) {
  // An empty word, which SplitWords can give, is refused as well as a wrong count.
  if (words.size() != 2 || words[1].empty()) return Usage();
  return OpenCharactersFile(words[1]);
}

bool CommandInterpreter::Save(const Words& words) {
  if (words.size() != 2 || words[1].empty()) return Usage();
  return SaveCharactersFile(words[1]);
}

bool CommandInterpreter::SaveLog(const Words& words) {
  if (words.size() != 2 || words[1].empty()) return Usage();
  // Passes true for saving, like Save.
  return FileCommandDone(SaveScreenOutput(words[1]), words[1], true);
}

bool CommandInterpreter::Clear(const Words& words) {
  if (words.size() != 1) return Usage();
  // No confirmation is asked here; ClearCharactersList is called straight away.
  ClearCharactersList();
  return true;
}

bool CommandInterpreter::ClearScreen(const Words& words) {
  if (words.size() != 1) return Usage();
  ClearMessageList();
  return true;
}

bool CommandInterpreter::Print(const Words& words) {
  if (words.size() > 2) return Usage();
  // With no argument the text is empty, and each line still goes through LineMentions.
  const std::string text = words.size() == 2 ? words[1] : "";
  for (const std::string& line : MessageList())
    if (LineMentions(line, text)) out_ << line << '\n';
  out_ << std::flush;
  return true;
}

bool CommandInterpreter::Set(const Words& words) {
  if (words.size() != 3) return Usage();
  DebuggerSettings& settings = Settings();
  const std::string& name = words[1];
  const std::string& value = words[2];
  // The scan frequency and the failure limit are kept as text once their problem check returns
  // empty; other names are looked up among the switches.
  if (SameWord(name, kScanFrequencyName)) {
    const std::string problem = ScanFrequencyProblem(value);
    if (!problem.empty()) return Fail(problem);
    settings.rescanFreq = value;
  } else if (SameWord(name, kMaxFailuresName)) {
    const std::string problem = MaxFailuresProblem(value);
    if (!problem.empty()) return Fail(problem);
    settings.maxFailures = value;
  } else {
    const SwitchName* setting = nullptr;
    // The loop does not stop early, so when several entries match, the last one is used.
    for (const SwitchName& s : kSwitchNames)
      if (SameWord(name, s.name)) setting = &s;
    if (!setting) return Fail("no setting " + Quoted(name) + " (settings lists them)");
    bool on = false;
    if (!ToSwitch(value, on))
      return Fail(std::string(setting->name) + " is on or off, not " + Quoted(value));
    // Each switch entry names its flag as a pointer to a member of DebuggerSettings.
    settings.*(setting->flag) = on;
  }
  // Reached only after a valid change, so a refused value leaves the engine's settings as they
  // were.
  HandSettingsToEngine();
  return true;
}

bool CommandInterpreter::ShowSettings(const Words& words) {
  if (words.size() != 1) return Usage();
  const DebuggerSettings& settings = Settings();
  // setw pads only the next item, so it is repeated before each name; std::left gives a 20-wide
  // name column.
  out_ << std::left << std::setw(20) << kScanFrequencyName << Quoted(settings.rescanFreq) << '\n'
       << std::setw(20) << kMaxFailuresName << settings.maxFailures << '\n';
  for (const SwitchName& s : kSwitchNames)
    out_ << std::setw(20) << s.name << OnOff(settings.*(s.flag)) << '\n';
  // Restores right alignment, so later output to out_ is not left-aligned.
  out_ << std::right << std::flush;
  return true;
}

bool CommandInterpreter::SaveSettings(const Words& words) {
  if (words.size() != 2) return Usage();
  // The message reports the path SettingsFilePath made, which can differ from the word typed.
  const std::string path = SettingsFilePath(words[1]);
  std::string error;
  if (!WriteSettingsFile(path, Settings(), error)) return Fail(error);
  out_ << "Settings saved to " << path << "." << std::endl;
  return true;
}

bool CommandInterpreter::LoadSettings(const Words& words) {
  if (words.size() != 2) return Usage();
  std::string error;
  // The file name is used as typed, and the engine gets the settings only when the file was read.
  if (!ReadSettingsFile(words[1], Settings(), error)) return Fail(error);
  HandSettingsToEngine();
  return true;
}

bool CommandInterpreter::Answers(const Words& words) {
  AnswerMode mode;
  // Both a wrong count and an unknown mode print the usage.
  if (words.size() != 2 || !ToAnswerMode(words[1], mode)) return Usage();
  frontEnd_.SetAnswerMode(mode);
  return true;
}

bool CommandInterpreter::Answer(const Words& words) {
  if (words.size() < 2) return Usage();
  std::vector<bool> answers;
  for (std::size_t i = 1; i < words.size(); ++i) {
    bool yes = false;
    if (!ToSwitch(words[i], yes)) return Fail("answers are yes or no, not " + Quoted(words[i]));
    answers.push_back(yes);
  }
  // Every word is checked before any is queued, so answer yes maybe no queues nothing.
  for (bool yes : answers) frontEnd_.QueueAnswer(yes);
  return true;
}

bool CommandInterpreter::Seed(const Words& words) {
  long seed = 0;
  if (words.size() != 2 || !ToInteger(words[1], seed)) return Usage();
  // The long is converted to unsigned long, so a negative seed wraps: seed -1 gives the largest
  // unsigned long.
  frontEnd_.Seed(static_cast<unsigned long>(seed));
  return true;
}

bool CommandInterpreter::RandomClock(const Words& words) {
  if (words.size() != 2) return Usage();
  // real goes back to the real clock; any other word must be a whole number of seconds.
  if (SameWord(words[1], "real")) {
    ResetRandomClock();
    return true;
  }
  long seconds = 0;
  if (!ToInteger(words[1], seconds)) return Fail("seconds or real, not " + Quoted(words[1]));
  SetRandomClock(seconds);
  return true;
}

bool CommandInterpreter::Actions(const Words& words) {
  if (words.size() != 1) return Usage();
  const std::vector<_ActionDefNode*> definitions = PlayerActionDefinitions();
  if (definitions.empty()) out_ << "No action definitions are loaded." << std::endl;
  for (_ActionDefNode* definition : definitions)
    out_ << std::setw(5) << definition->id << "  " << definition->name
         << (IsVerbalDefinition(*definition) ? "  (verbal)" : "") << '\n';
  out_ << std::flush;
  return true;
}

bool CommandInterpreter::Minds(const Words& words) {
  if (words.size() != 1) return Usage();
  if (sheet_.MindSets().empty()) out_ << "No mind sets are loaded." << std::endl;
  for (_MindDefNode* mind : sheet_.MindSets())
    out_ << std::setw(5) << mind->id << "  " << mind->description << "  (evil "
         << static_cast<int>(mind->lowWickedness) << " to "
         << static_cast<int>(mind->highWickedness) << ", chaos "
         << static_cast<int>(mind->lowAnarchy) << " to " << static_cast<int>(mind->highAnarchy)
         << ")\n";
  out_ << std::flush;
  return true;
}

bool CommandInterpreter::Alignments(const Words& words) {
  if (words.size() != 1) return Usage();
  // Both enums are built from 0, 1 and 2 by cast, so their values must be exactly those: rows give
  // the lawfulness, columns the morality, nine lines in all.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const auto lawfulness = static_cast<Lawfulness>(row);
      const auto morality = static_cast<Morality>(column);
      out_ << std::left << std::setw(16) << AlignmentWord(lawfulness, morality) << std::right
           << "evil " << std::setw(3) << static_cast<int>(PresetEvil(morality)) << ", chaos "
           << std::setw(3) << static_cast<int>(PresetChaos(lawfulness)) << "  "
           << AlignmentDescription(lawfulness, morality) << '\n';
    }
  out_ << std::flush;
  return true;
}

bool CommandInterpreter::Help(const Words& words) {
  if (words.size() > 2) return Usage();
  if (words.size() == 2) {
    const Command* command = FindCommand(words[1]);
    if (!command) return Fail("no command " + Quoted(words[1]));
    out_ << command->usage << "\n  " << command->summary << '\n';
    // The extra lines are chosen by the handler pointer, so they appear whatever name found the
    // command.
    if (command->run == &CommandInterpreter::Create || command->run == &CommandInterpreter::Edit)
      out_ << "  FIELD: " << kSheetKeys << '\n';
    if (command->run == &CommandInterpreter::Item) out_ << "  FIELD: " << kItemKeys << '\n';
    if (command->run == &CommandInterpreter::Set) {
      out_ << "  SETTING: " << kScanFrequencyName << " " << kMaxFailuresName;
      for (const SwitchName& s : kSwitchNames) out_ << " " << s.name;
      out_ << '\n';
    }
    out_ << std::flush;
    return true;
  }
  // With no argument, each command is listed with its name in a 14-wide left column, in table
  // order.
  out_ << "Commands (CHARACTER is a name or #N, its position in the list):\n";
  for (const Command& command : Commands())
    out_ << "  " << std::left << std::setw(14) << command.name << std::right << command.summary
         << '\n';
  out_ << "help COMMAND shows how to write a command." << std::endl;
  return true;
}

bool CommandInterpreter::Quit(const Words& words) {
  if (words.size() != 1) return Usage();
  // Only sets quit_; nothing here stops the reading of lines.
  quit_ = true;
  return true;
}

} // namespace kvtest::console
