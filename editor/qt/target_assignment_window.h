// "Target Assignment For Action No. n In Strategy m": where one step of a
// strategy takes its target from (a target criterion with a restriction, or
// the target of another step) and where the strategy goes on when the step
// cannot be executed.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "editor/qt/child_window.h"
#include "editor/tables/strategy_steps.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kvn::kvfm {

class OptionGroup;
class ReferenceSpin;

// The step's fields that the window edits.
struct TargetAssignment {
  std::uint8_t criterion = 0;
  std::string reference;
  std::string failureGoto;
};

class TargetAssignmentWindow : public ChildWindow {
  Q_OBJECT

public:
  // `answer` gets the edited fields when "&OK" is pressed; Cancel leaves the
  // step as it is. `steps` are the strategy's steps as the form holds them,
  // `index` the one whose target is edited.
  using Answer = std::function<void(const TargetAssignment&)>;
  TargetAssignmentWindow(EditorSession& session, const tables::StepList& steps, std::size_t index,
                         std::uint16_t strategyId, const QString& strategyName, Answer answer);

  OptionGroup* Mode() const { return mode_; }
  ReferenceSpin* Criterion() const { return criterion_; }
  QLabel* CriterionName() const { return criterionName_; }
  QLabel* SourceStepName() const { return sourceName_; }
  QLabel* FailureGotoName() const { return gotoName_; }
  QLabel* Heading() const { return heading_; }
  QLineEdit* SourceStep() const { return source_; }
  OptionGroup* Restrictions() const { return restrictions_; }
  QLineEdit* FailureGoto() const { return goto_; }
  QCheckBox* EndStrategy() const { return endStrategy_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

private:
  void ShowMode();
  void HoldToSteps(QLineEdit* label);
  // The entry of a step label, offering the steps with their names; `name`
  // names the step typed.
  void OfferSteps(QLineEdit* entry, QLabel* name);
  void NameStep(const QString& label, QLabel* name);
  void LookUpCriterion();
  void Ok();

  tables::StepList steps_;
  Answer answer_;
  OptionGroup* mode_;
  ReferenceSpin* criterion_;
  QLabel* criterionName_;
  QLabel* sourceName_;
  QLabel* gotoName_;
  QLabel* heading_;
  QLineEdit* source_;
  OptionGroup* restrictions_;
  QLineEdit* goto_;
  QCheckBox* endStrategy_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

} // namespace kvn::kvfm
