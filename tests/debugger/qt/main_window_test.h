/*
 * Declares the main window test slots that Qt Test runs in their declaration order. A slot ending
 * in _data supplies the rows for the slot of the same name without that suffix. Opening and
 * closing the window, commands and dialog answers come from WindowTest.
 */
#pragma once

#include "window_test.h"

namespace kvtest::test {

class MainWindowTest : public WindowTest {
  Q_OBJECT

private slots:
  void commandsCarryTheirTextsShortcutsAndHints_data();
  void commandsCarryTheirTextsShortcutsAndHints();
  void shortcutsTriggerTheirCommands_data();
  void shortcutsTriggerTheirCommands();
  void theEngineStartsWithTheWindowAndStopsWithIt();
  void aTableCutShortIsToldWhenTheWindowOpens();
  void aTurnShowsEachLineAsItIsPrinted();
  void copyPutsTheSelectedLinesInListOrder();
  void theFilterShowsOnlyTheLinesThatMentionIt();
  void runTurnsShowsProgressAndStopsBetweenTurns();
  void aHundredThousandLinesStayInOneModelList();
  void aCorruptedFileLeavesTheWorldAsItWas_data();
  void aCorruptedFileLeavesTheWorldAsItWas();
  void worldAndLogAreSavedAndOpenedAgain();
  void decisionsAreTracedFromTheFileMenu();
  void aRunReplaysAsInTheTerminal();
  void placeIsRememberedButSettingsAreNot();
};

} // namespace kvtest::test
