/*
 * Carries the engine's questions and player-character turns to the terminal. AskYesNo and
 * ChoosePlayerAction first use what the interpreter queued: answers in one deque, and choices in a
 * deque per character id. When nothing is queued, the answer mode decides: a fixed yes or no, a
 * draw from the seeded generator, or a prompt read from the input stream. Queued and automatic
 * outcomes are echoed as lines on the output stream, so a transcript shows them. Prompted outcomes
 * are not echoed, because the prompt itself is already on the screen.
 */
#include "console/console_front_end.h"

#include <iostream>

#include "console/lookup.h"
#include "core/answer_lines.h"
#include "core/character.h"
#include "core/world.h"

namespace kvtest::console {
namespace {

constexpr const char* kNoAnswer = "No (no answer)";

// Accepts y, yes, n and no through SameWord. In the first branch, the assignment inside the return
// yields true because yes was just set to true. Any other word returns false and leaves yes as it
// was.
bool ParseAnswer(const std::string& word, bool& yes) {
  if (SameWord(word, "y") || SameWord(word, "yes")) return yes = true;
  if (SameWord(word, "n") || SameWord(word, "no")) {
    yes = false;
    return true;
  }
  return false;
}

} // namespace

// Maps the four mode words onto AnswerMode. An unknown word returns false and leaves mode
// untouched, so callers such as StoreAnswers store only a recognised mode.
bool ToAnswerMode(const std::string& word, AnswerMode& mode) {
  if (SameWord(word, "yes"))
    mode = AnswerMode::kYes;
  else if (SameWord(word, "no"))
    mode = AnswerMode::kNo;
  else if (SameWord(word, "random"))
    mode = AnswerMode::kRandom;
  else if (SameWord(word, "ask"))
    mode = AnswerMode::kAsk;
  else
    return false;
  return true;
}

ConsoleFrontEnd::ConsoleFrontEnd(std::ostream& out, std::istream& answers)
    : out_(out), in_(answers) {}

void ConsoleFrontEnd::PrintLine(const std::string& text) { out_ << text << std::endl; }

// Queued answers come first, one per question in queue order, and the mode decides only when the
// queue is empty. The kAsk branch returns straight away, so the echo line below is printed only
// for queued, fixed and random answers.
bool ConsoleFrontEnd::AskYesNo(const std::string& text, const std::string& caption) {
  bool yes = false;
  if (!answers_.empty()) {
    yes = answers_.front();
    answers_.pop_front();
  } else {
    switch (mode_) {
      case AnswerMode::kYes: yes = true; break;
      case AnswerMode::kNo: yes = false; break;
      // Random answers are drawn with generator_, which Seed reseeds.
      case AnswerMode::kRandom: yes = RandomAnswer(generator_); break;
      case AnswerMode::kAsk: return AskOnTerminal(text, caption);
    }
  }
  out_ << AnsweredQuestionLine(text, caption, yes) << std::endl;
  return yes;
}

// Repeats the prompt until a line splits into exactly one yes or no word. End of input or a read
// error ends the loop with the answer no, and that answer is printed so the transcript still
// records it.
bool ConsoleFrontEnd::AskOnTerminal(const std::string& text, const std::string& caption) {
  for (;;) {
    out_ << "? [" << caption << "] " << text << " (y/n) " << std::flush;
    std::string line;
    if (!std::getline(in_, line)) {
      out_ << kNoAnswer << std::endl;
      return false;
    }
    Words words;
    std::string error;
    bool yes = false;
    if (SplitWords(line, words, error) && words.size() == 1 && ParseAnswer(words[0], yes))
      return yes;
    out_ << "Please answer yes or no." << std::endl;
  }
}

void ConsoleFrontEnd::ShowMessage(const std::string& text, const std::string& caption) {
  out_ << ShownMessageLine(text, caption) << std::endl;
}

// operator[] creates an empty deque the first time an id is seen, so queuing a choice never fails.
void ConsoleFrontEnd::QueueChoice(unsigned short characterId, const Words& choice) {
  choices_[characterId].push_back(choice);
}

bool ConsoleFrontEnd::HasQueuedChoice(unsigned short characterId) const {
  auto queued = choices_.find(characterId);
  return queued != choices_.end() && !queued->second.empty();
}

// A queued choice is removed even when it no longer parses. In that case the character decides
// (the default PlayerChoice), and the reason goes to standard error. With nothing queued, only
// kAsk prompts; every other mode leaves the default choice.
PlayerChoice ConsoleFrontEnd::ChoosePlayerAction(Character& controlled) {
  PlayerChoice choice;
  auto queued = choices_.find(controlled.GetID());
  if (queued != choices_.end() && !queued->second.empty()) {
    Words words = queued->second.front();
    queued->second.pop_front();
    std::string error;
    // The world may have changed since the choice was queued.
    if (!ParseChoice(words, 0, choice, error)) {
      std::cerr << "kvtest: choose: " << controlled.name << ": " << error
                << "; the character decides" << std::endl;
      choice = PlayerChoice{};
    }
  } else if (mode_ == AnswerMode::kAsk) {
    return ChooseOnTerminal(controlled);
  }
  out_ << PlayerChoiceLine(controlled, choice) << std::endl;
  return choice;
}

// Lists the player actions, marking verbal ones, then every character numbered from 1 with its
// items after a colon, separated by commas.
void ConsoleFrontEnd::ShowChoiceMenu(Character& controlled) {
  out_ << "? Player character " << controlled.name << " acts. Actions:";
  for (_ActionDefNode* definition : PlayerActionDefinitions()) {
    out_ << " " << Quoted(definition->name);
    if (IsVerbalDefinition(*definition)) out_ << "(verbal)";
  }
  out_ << "\n  Objectives:";
  int position = 0;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
    Character& c = node->character;
    out_ << "\n   #" << ++position << " " << ObjectiveLabel(c, controlled);
    for (InventoryItem* item = c.inventory; item; item = item->next)
      out_ << (item == c.inventory ? ": " : ", ") << ItemLabel(*item);
  }
  out_ << "\n  Enter ACTION OBJECTIVE [ITEM] [report ACTION OBJECTIVE [ITEM]]..., "
          "\"decide\" or \"nothing\": "
       << std::flush;
}

// Shows the menu again until a line parses. An empty line returns the default choice, as decide
// does, and so does end of input. A split error or a parse error is printed before the menu
// returns.
PlayerChoice ConsoleFrontEnd::ChooseOnTerminal(Character& controlled) {
  for (;;) {
    ShowChoiceMenu(controlled);
    std::string line;
    if (!std::getline(in_, line)) {
      out_ << "decide (no answer)" << std::endl;
      return PlayerChoice{};
    }
    Words words;
    std::string error;
    PlayerChoice choice;
    if (!SplitWords(line, words, error)) {
      out_ << error << std::endl;
      continue;
    }
    if (words.empty()) return choice;
    if (ParseChoice(words, 0, choice, error)) return choice;
    out_ << error << std::endl;
  }
}

} // namespace kvtest::console
