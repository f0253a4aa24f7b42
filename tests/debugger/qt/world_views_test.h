#pragma once

#include "window_test.h"

class QGraphicsItem;

namespace kvtest::test {

// Seeing the world at a glance: the relationships view, the character
// panel, and going back a turn.
class WorldViewsTest : public WindowTest {
  Q_OBJECT

private slots:
  void theViewHoldsAnArrowForEveryAttitude();
  void aClickOnACharacterOpensItsSheet();
  void thePanelTellsOfTheChosenCharacter();
  void backOneTurnGivesBackTheWorldBeforeIt();
  void aWorldBuiltInTheWindowsIsPlayedAgainFromATurnBack();

private:
  // Opens the relationships view as a user does.
  void ShowRelationships();
  QList<QGraphicsItem*> Shown(const char* kind) const;
  QStringList Picture() const;
  // Runs a turn; the questions are answered `answer`. Returns the lines the
  // turn added and whether anything was asked.
  QStringList Turn(QMessageBox::StandardButton answer, bool* asked = nullptr);
};

} // namespace kvtest::test
