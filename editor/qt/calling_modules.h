// The calling modules: parameter records of group 1, each naming a program or
// library file that exports action functions. Records of other groups are
// never shown but stay in the table.
#pragma once

#include "editor/qt/list_definition.h"
#include "editor/qt/record_form.h"

class QPlainTextEdit;

namespace kvn::kvfm {

class WindowRegistry;

// "Run-Time Modules Table".
ListDefinition CallingModulesList();

// The calling-modules list (MOD_TAB) and the module form, for the records of
// parameter group 1.
void RegisterModuleWindows(WindowRegistry& windows);

// "Module Form": the module's identifier and its file.
class ModuleForm : public RecordForm {
  Q_OBJECT

public:
  ModuleForm(EditorSession& session, FormRequest request);

  QPlainTextEdit* Description() const { return description_; }
  // The "..." button: picks the module's file.
  void ChooseFile();

private:
  QPlainTextEdit* description_;
};

} // namespace kvn::kvfm
