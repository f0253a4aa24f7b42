// Goals and target criteria: one table, one form. A goal (importance above 0)
// is what beings pursue through strategies; a target criterion (importance
// 0) says what the target of a strategy step must be like, a being (a common
// criterion, numbered below 200) or an item (inventory related, from 200).
#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "editor/qt/list_definition.h"
#include "editor/qt/record_form.h"
#include "editor/qt/record_list_window.h"
#include "editor/tables/record_rules.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace kvn::kvfm {

class OptionGroup;
class ReferenceSpin;

class WindowRegistry;

// Which records a goals list shows and how it numbers new ones: goals, or
// criteria of one group. Each list keeps its own; the forms it opens and its
// lookups take it over.
using GoalListMode = tables::GoalKind;

// "Goals Table" or "Criteria Table", with its filter and counter.
ListDefinition GoalsList(GoalListMode mode);

// The goals list (GOA_TAB), the criteria list (CRI_TAB) and the goal form.
void RegisterGoalWindows(WindowRegistry& windows);

// The goals list; in criteria mode with the choice between common and
// inventory-related criteria above the rows.
class GoalsListWindow : public RecordListWindow {
  Q_OBJECT

public:
  GoalsListWindow(EditorSession& session, GoalListMode mode, ListMode listMode);

  // The "Common" / "Inventory Related" choice; none in goal mode.
  OptionGroup* CriteriaGroupChoice() const { return groupChoice_; }

private:
  GoalListMode mode_;
  OptionGroup* groupChoice_ = nullptr;
};

// "Goal / Criteria Update".
class GoalForm : public RecordForm {
  Q_OBJECT

public:
  GoalForm(EditorSession& session, FormRequest request, GoalListMode mode);

  QTabWidget* Tabs() const { return tabs_; }
  QLineEdit* Description() const { return description_; }
  // The spin box or entry of a number field, by its name ("LWICKEDNESS").
  QSpinBox* Spin(const char* field) const { return spins_.at(field); }
  // The choices of an option field ("COMPTYPE", "IDENTITYFLAG1", ...).
  OptionGroup* Options(const char* field) const { return options_.at(field); }
  // The check mark and the clear button of the limit row whose low field is `lowField`.
  QLabel* CheckMark(const char* lowField) const { return checkMarks_.at(lowField); }
  QToolButton* ClearButton(const char* lowField) const { return clearButtons_.at(lowField); }
  QLabel* IncludedGoalDescription() const { return includedDescription_; }
  QLabel* IdentityActionName() const { return identityName_; }
  // The labels of the three user-defined rows.
  QLabel* UserLimitLabel(int index) const {
    return userLabels_.at(static_cast<std::size_t>(index));
  }

protected:
  bool Accepts() override;
  void Completed() override;

private:
  QWidget* GeneralTab();
  QWidget* LimitsTab();
  QWidget* AttitudesTab();
  QWidget* UserLimitsTab();
  // A row of low and high spins with a clear button writing `noLimit`, and a
  // check mark when `marked`.
  void AddLimitRow(QGridLayout* grid, int row, QLabel* label, const char* lowField, long noLimit,
                   bool marked);
  QSpinBox* AddNumber(const char* field);
  ReferenceSpin* AddReference(const char* field);
  OptionGroup* AddOptions(const char* field, OptionGroup* options);
  void UpdateCheckMarks();
  void PlaceIdentityAction();
  void ShowIncludedGoal(bool resetWhenMissing);
  void LookUpIncludedGoal();
  void LookUpIdentityAction();

  GoalListMode mode_;
  QTabWidget* tabs_;
  QLineEdit* description_;
  QSpinBox* importance_ = nullptr;
  ReferenceSpin* identityAction_ = nullptr;
  QLabel* identityName_ = nullptr;
  QWidget* identityBox_ = nullptr;
  ReferenceSpin* includedGoal_ = nullptr;
  QLabel* includedDescription_ = nullptr;
  std::map<std::string, QSpinBox*> spins_;
  std::map<std::string, OptionGroup*> options_;
  std::map<std::string, QLabel*> checkMarks_;
  std::map<std::string, QToolButton*> clearButtons_;
  std::vector<QLabel*> userLabels_;
};

} // namespace kvn::kvfm
