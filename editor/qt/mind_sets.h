// The mind sets: named personality templates chosen by alignment, with the
// influences that shape a being's first attitude toward others and items.
#pragma once

#include <map>
#include <string>

#include "editor/qt/list_definition.h"
#include "editor/qt/record_form.h"

class QLineEdit;
class QSpinBox;

namespace kvn::kvfm {

class WindowRegistry;

// "Browse the MindSets File".
ListDefinition MindSetsList();

// The mind-set list (MND_TAB) and the mind-set form.
void RegisterMindSetWindows(WindowRegistry& windows);

// "Update the MindSets File".
class MindSetForm : public RecordForm {
  Q_OBJECT

public:
  MindSetForm(EditorSession& session, FormRequest request);

  QLineEdit* Description() const { return description_; }
  // The spin box of a field of the record, by its name ("LWICK").
  QSpinBox* Spin(const char* field) const;

private:
  QSpinBox* AddSpin(const char* field, int lowest, int highest, const char* tip = nullptr);
  void KeepOrdered(const char* lowField, const char* highField);

  QLineEdit* description_;
  std::map<std::string, QSpinBox*> spins_;
};

} // namespace kvn::kvfm
