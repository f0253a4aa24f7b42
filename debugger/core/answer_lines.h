// How a front end that answers by itself (the terminal, a script, a Python
// world) shows what it answered, and how it draws a random answer: every
// such front end tells a run alike, so that one seed replays it anywhere.
#pragma once

#include <random>
#include <string>

#include "core/player_choice.h"

class Character;

namespace kvtest {

// "? [caption] question -> Yes"
std::string AnsweredQuestionLine(const std::string& text, const std::string& caption, bool yes);
// "! [caption] text"
std::string ShownMessageLine(const std::string& text, const std::string& caption);
// "? [player character NAME] what was chosen"
std::string PlayerChoiceLine(const Character& controlled, const PlayerChoice& choice);

// A yes or a no, drawn as every front end that answers at random draws it.
bool RandomAnswer(std::mt19937_64& generator);

} // namespace kvtest
