// Actions: the deeds beings perform, with the scores that make them fitting,
// the attitude range in which they are chosen, the attitude change they
// cause, and the host function (calling module and label) that carries them
// out.
#pragma once

#include <map>
#include <string>

#include "editor/qt/list_definition.h"
#include "editor/qt/record_form.h"
#include "editor/qt/record_list_window.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace kvn::kvfm {

class OptionGroup;
class ReferenceSpin;

class WindowRegistry;

// "Browse the Actions File".
ListDefinition ActionsList();

// The actions list (ACT_TAB) and the action form.
void RegisterActionWindows(WindowRegistry& windows);

// The actions list, with the type and the attitude range of the highlighted
// action below the rows and, as a lookup, the "Dummy" choice: no action at
// all (identifier 0), the content a verbal step leaves open.
class ActionsListWindow : public RecordListWindow {
  Q_OBJECT

public:
  ActionsListWindow(EditorSession& session, ListMode mode);

  QPushButton* DummyButton() const { return dummy_; }
  QLabel* TypeName() const { return typeName_; }
  QLabel* AttitudeRange() const { return attitudeRange_; }

protected:
  void CurrentRecordChanged() override;

private:
  QPushButton* dummy_;
  QLabel* typeName_;
  QLabel* attitudeRange_;
};

// "Update the Actions File".
class ActionForm : public RecordForm {
  Q_OBJECT

public:
  ActionForm(EditorSession& session, FormRequest request);

  QLineEdit* Name() const { return name_; }
  QLineEdit* FunctionLabel() const { return functionLabel_; }
  // The spin box or entry of a number field, by its name ("DIFFICULTY").
  QSpinBox* Spin(const char* field) const { return spins_.at(field); }
  OptionGroup* Type() const { return type_; }
  QLabel* ModuleName() const { return moduleName_; }

private:
  QSpinBox* AddNumber(const char* field, const char* tip = nullptr);
  QSpinBox* AddNumber(const char* field, int lowest, int highest, const char* tip = nullptr);
  void ShowModuleName();
  void LookUpModule();

  QLineEdit* name_;
  QLineEdit* functionLabel_;
  OptionGroup* type_;
  QLabel* moduleName_;
  ReferenceSpin* module_ = nullptr;
  std::map<std::string, QSpinBox*> spins_;
};

} // namespace kvn::kvfm
