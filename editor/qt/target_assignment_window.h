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

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kvn::kvfm {

class OptionGroup;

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
  // step as it is. `steps` is the number of steps in the list.
  using Answer = std::function<void(const TargetAssignment&)>;
  TargetAssignmentWindow(EditorSession& session, const TargetAssignment& step,
                         const QString& stepLabel, std::uint16_t strategyId, std::size_t steps,
                         Answer answer);

  OptionGroup* Mode() const { return mode_; }
  QSpinBox* Criterion() const { return criterion_; }
  QLineEdit* SourceStep() const { return source_; }
  OptionGroup* Restrictions() const { return restrictions_; }
  QLineEdit* FailureGoto() const { return goto_; }
  QCheckBox* EndStrategy() const { return endStrategy_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

private:
  void ShowMode();
  void HoldToSteps(QLineEdit* label);
  void LookUpCriterion();
  void Ok();

  std::size_t steps_;
  Answer answer_;
  OptionGroup* mode_;
  QSpinBox* criterion_;
  QLineEdit* source_;
  OptionGroup* restrictions_;
  QLineEdit* goto_;
  QCheckBox* endStrategy_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

} // namespace kvn::kvfm
