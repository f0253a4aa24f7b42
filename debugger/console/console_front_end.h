// The terminal front end: the message list goes to standard output as it is
// printed; questions and player-character choices are answered from queued
// answers, automatically, or on the terminal.
#pragma once

#include <deque>
#include <iosfwd>
#include <map>
#include <random>
#include <string>

#include "console/words.h"
#include "core/front_end.h"

namespace kvtest::console {

enum class AnswerMode { kYes, kNo, kRandom, kAsk };

bool ToAnswerMode(const std::string& word, AnswerMode& mode);

class ConsoleFrontEnd : public FrontEnd {
public:
  // Answers typed by the user are read from `answers`.
  ConsoleFrontEnd(std::ostream& out, std::istream& answers);

  void PrintLine(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  PlayerChoice ChoosePlayerAction(Character& controlled) override;

  void SetAnswerMode(AnswerMode mode) { mode_ = mode; }
  AnswerMode GetAnswerMode() const { return mode_; }
  void Seed(unsigned long seed) { generator_.seed(seed); }

  // Answers for the next questions, before the answer mode is consulted.
  void QueueAnswer(bool yes) { answers_.push_back(yes); }
  std::size_t QueuedAnswers() const { return answers_.size(); }
  // A choice (as words, resolved when the character's turn comes) for the
  // next turn of the character with this core id.
  void QueueChoice(unsigned short characterId, const Words& choice);
  bool HasQueuedChoice(unsigned short characterId) const;

private:
  bool AskOnTerminal(const std::string& text, const std::string& caption);
  PlayerChoice ChooseOnTerminal(Character& controlled);
  void ShowChoiceMenu(Character& controlled);

  std::ostream& out_;
  std::istream& in_;
  AnswerMode mode_ = AnswerMode::kAsk;
  std::mt19937_64 generator_;
  std::deque<bool> answers_;
  std::map<unsigned short, std::deque<Words>> choices_;
};

} // namespace kvtest::console
