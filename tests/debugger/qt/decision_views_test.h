#pragma once

#include "window_test.h"

namespace kvtest::test {

// The views of decisions on the sample village, as a tester used to AI
// debuggers drives them: the Decisions panel, Why Not?, the structured
// message view, the plan and the attitudes, runs that stop where it matters.
class DecisionViewsTest : public WindowTest {
  Q_OBJECT

private slots:
  void theDecisionsPanelTellsWhyMiraHasNoAction();
  void aLineChosenInTheMessagesChoosesItsCharacterEverywhere();
  void whyNotShowsTheFailedBound();
  void idleScansHideAndTheMessagesGroupByTurn();
  void runTurnsStopsWhereItMatters_data();
  void runTurnsStopsWhereItMatters();
  void stepRunsOneCharacterAtATime();
  void thePanelShowsThePlanAndTheAttitudesOverTime();
  void theRelationshipsMarkChangesAndKeepLabelsApart();

private:
  // The sample game's window, the village opened and the clock fixed.
  void OpenVillage();
  // Turns played with the answers `--answers random --seed 2` gives.
  void PlayTurns(int count);
  QStringList DecisionRows(int column) const;

  std::unique_ptr<ModalAnswers> answers_;
};

} // namespace kvtest::test
