// The one interface through which the debugger's core talks to the user.
// Each front end (console, windows) implements it; tests implement it with
// scripted answers.
#pragma once

#include <string>
#include <vector>

#include "core/player_choice.h"

class Character;

namespace kvtest {

class FrontEnd {
public:
  virtual ~FrontEnd() = default;

  // Shows a new line of the message list at once, even in the middle of a turn.
  virtual void PrintLine(const std::string& text) = 0;
  // A modal question with exactly Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
  // A modal notice with an OK button.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  // The modal player-character choice for a user-controlled character.
  virtual PlayerChoice ChoosePlayerAction(Character& controlled) = 0;
  // The message list was emptied.
  virtual void MessageListCleared() {}
};

// The front end in use; null until one is installed (questions then answer No).
FrontEnd* CurrentFrontEnd();
// Installs a front end and returns the previous one.
FrontEnd* SetFrontEnd(FrontEnd* frontEnd);

// Every line the debugger reports goes through here: it joins the message list
// and is shown by the front end.
void PrintLine(const std::string& text);
bool AskYesNo(const std::string& text, const std::string& caption);
void ShowMessage(const std::string& text, const std::string& caption);

// The message list, oldest line first.
const std::vector<std::string>& MessageList();
void ClearMessageList();

} // namespace kvtest
