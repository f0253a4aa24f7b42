#pragma once

#include "window_test.h"

namespace kvtest::test {

// The player-character window, as the turn shows it for a user-controlled
// character.
class PlayerCharacterFormTest : public WindowTest {
  Q_OBJECT

private slots:
  void listsShowTheDefinitionsCharactersAndItems();
  void aVerbalActionShowsTheReportedRows();
  void theChoiceIsCarriedOutTheSameTurn_data();
  void theChoiceIsCarriedOutTheSameTurn();
  void actionChoicesAreKeptObjectiveChoicesAreNot();
  void theWindowTellsWhatTheCharacterWouldDo();

private:
  // Ann (controlled by the user), Bob with a ring, Cid who is dead.
  void MakeWorld();
  // Runs a turn in which `choose` works on the player-character window.
  void TurnWith(const Answer& choose);
};

} // namespace kvtest::test
