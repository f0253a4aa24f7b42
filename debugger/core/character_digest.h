// What can be told about a character at a glance: its plan, its state, its
// gang and its attitudes, as the windows' character panel and the terminal's
// list show them.
#pragma once

#include <string>
#include <vector>

#include "core/character.h"

namespace kvtest {

// One attitude of a character toward another being.
struct AttitudeRow {
  unsigned short id = 0;
  std::string toward; // the being's name
  int value = 0;
  const char* word = ""; // "hostile" to "loving", as the engine's thoughts say
};

// The character's attitudes (as the engine reads them), highest first; equal
// values in the order of the beings' names.
std::vector<AttitudeRow> AttitudesOf(Character& character);

struct CharacterDigest {
  std::string plan;      // the strategy's name, "one action", or empty without a plan
  std::string nextStep;  // the name of the plan's next action
  std::string objective; // the being that action is aimed at
  int importance = 0;
  int failures = 0;
  std::string thought; // the character's last thought in a turn
  std::string state;   // as StateText
  std::string gang;    // the gang it is a member of
  std::vector<AttitudeRow> attitudes;
};

CharacterDigest DigestOf(Character& character);

// "plan "Rob", next "Take" on Bob", or "no plan".
std::string PlanText(Character& character);
// "awake", "unconscious", "dead", with ", user-controlled" when it is.
std::string StateText(Character& character);

// A character's, or a gang's name for the id of its core; "#id" for a being
// that is not in the world.
std::string BeingName(unsigned short id);

} // namespace kvtest
