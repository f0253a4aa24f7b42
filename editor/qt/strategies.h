// Strategies: the plans beings follow to reach a goal, step by step. The
// list shows them with the goal of the highlighted one; the form edits a
// strategy with its step list, and each step's target and failure jump in
// the target-assignment window.
#pragma once

#include <functional>

#include "editor/qt/list_definition.h"
#include "editor/qt/record_form.h"
#include "editor/qt/record_list_window.h"
#include "editor/tables/strategy_steps.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTreeWidget;

namespace kvn::kvfm {

class OptionGroup;
class StepActionEditor;
class ReferenceSpin;

class WindowRegistry;

// "Browse the Strategies File".
ListDefinition StrategiesList();

// The strategies list (STR_TAB) and the strategy form.
void RegisterStrategyWindows(WindowRegistry& windows);

// The strategies list, with the description of the highlighted strategy's
// goal below the rows.
class StrategiesListWindow : public RecordListWindow {
  Q_OBJECT

public:
  StrategiesListWindow(EditorSession& session, ListMode mode);

  QLabel* GoalDescription() const { return goal_; }

protected:
  void CurrentRecordChanged() override;

private:
  QLabel* goal_;
};

// "Update the Strategies File".
class StrategyForm : public RecordForm {
  Q_OBJECT

public:
  StrategyForm(EditorSession& session, FormRequest request);

  QLineEdit* Name() const { return name_; }
  QPlainTextEdit* Description() const { return description_; }
  QSpinBox* MaxIntelligence() const { return maxIntelligence_; }
  ReferenceSpin* Goal() const { return goal_; }
  QLabel* GoalDescription() const { return goalDescription_; }
  QSpinBox* GoalImportance() const { return goalImportance_; }
  OptionGroup* Type() const { return type_; }
  QTreeWidget* Steps() const { return steps_; }
  const tables::StepList& StepList() const { return list_; }
  QPushButton* AppendButton() const { return append_; }
  QPushButton* InsertButton() const { return insert_; }
  QPushButton* ChangeButton() const { return change_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* MoveUpButton() const { return moveUp_; }
  QPushButton* MoveDownButton() const { return moveDown_; }
  QPushButton* TargetButton() const { return target_; }
  QCheckBox* AppendContent() const { return appendContent_; }

  // Highlights step `index` of the list.
  void HighlightStep(int index);
  // Room for the step list's four columns.
  QSize sizeHint() const override { return {860, 640}; }
  // Puts the record `chosen` in place of step `index`, as "&Change" does
  // with the record picked from the list.
  void ChangeStepTo(int index, std::uint16_t chosen);

protected:
  void StoreUnbound(unsigned char* record) override;

private:
  QWidget* StepsBox();
  bool Squad() const;
  tables::StepLookup Lookup();
  void ShowSteps(int highlighted);
  void UpdateControls();
  int Highlighted() const;
  void ShowGoal();
  void LookUpGoal();
  void HoldMaxIntelligence();
  void TypeChosen(int type);
  // Opens the list a step is chosen from; `chosen` gets the chosen record's identifier.
  void ChooseStep(std::function<void(std::uint16_t chosen)> chosen);
  void AppendStep();
  void InsertStep();
  void ChangeStep();
  void MoveStep(int direction);
  void DeleteStep();
  void EditTarget();
  // Changes a copy of the steps with `change`, which says where the step
  // changed is then (nothing: refused, with a beep), and keeps the copy unless
  // it breaks a reference and the designer, asked, says no.
  using StepChange = std::function<std::optional<std::size_t>(
      tables::StepList& steps, std::vector<tables::BrokenReference>& broken)>;
  void ChangeSteps(const char* caption, const char* question, const StepChange& change);
  // Whether the designer wants a change that leaves the references
  // `broken`, which the question names.
  bool AskKeeping(const char* caption, const char* question,
                  const std::vector<tables::BrokenReference>& broken);
  QString Describe(const tables::BrokenReference& reference) const;
  QString JumpText(const std::string& failureGoto) const;

  QLineEdit* name_;
  QPlainTextEdit* description_;
  QSpinBox* maxIntelligence_;
  ReferenceSpin* goal_;
  QLabel* goalDescription_;
  QSpinBox* goalImportance_;
  OptionGroup* type_;
  int shownType_ = 0;
  QTreeWidget* steps_;
  QPushButton* append_;
  QPushButton* insert_;
  QPushButton* change_;
  QPushButton* delete_;
  QPushButton* moveUp_;
  QPushButton* moveDown_;
  QPushButton* target_;
  QCheckBox* appendContent_;
  tables::TableSnapshot actions_;
  tables::TableSnapshot strategies_;
  tables::StepList list_;
};

} // namespace kvn::kvfm
