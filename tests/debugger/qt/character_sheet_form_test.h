#pragma once

#include "window_test.h"

namespace kvtest::test {

// The character sheet and its item form, opened from Edit, Characters...
class CharacterSheetFormTest : public WindowTest {
  Q_OBJECT

private slots:
  void controlsCarryTheirCaptionsAndHints_data();
  void controlsCarryTheirCaptionsAndHints();
  void userDefinedRowsAreNamedByKvfmpIni();
  void everyOpeningPreparesANewCharacter();
  void alignmentsAndCustomMindSets();
  void aLoadedAlignmentCodeOnlySelectsItsPreset();
  void theCashShowsItsWealthPoints_data();
  void theCashShowsItsWealthPoints();
  void attitudesAreCutToAByteAndLimitedByTheEngine();
  void realAndSeemedScoresAreKept();
  void nextCyclesThroughTheLivingCharacters();
  void deletingCharactersDownToNone();
  void possessionsGoThroughTheItemForm();
  void moneyItemsOnlyBeep();
  void okCommitsAndPrintsTheSheet();
  void aFieldThatIsNotANumberCommitsNothing_data();
  void aFieldThatIsNotANumberCommitsNothing();

private:
  // Opens the sheet from the menu; `work` uses it and closes it.
  void WithSheet(const Answer& work);
};

} // namespace kvtest::test
