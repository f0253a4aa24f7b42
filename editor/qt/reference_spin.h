// A form's field that names another record by its identifier (a target
// criterion, an included goal, a step's action, a calling module): typed as
// a number or picked by name. While the designer types, a list under the
// field offers the records whose number or name contains what is typed, and
// the label beside the field names the record of the number typed so far,
// or says at once that no record has it. The records are read from the
// table when the field is made and again whenever the table changes.
#pragma once

#include <QSpinBox>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/tables/record_index.h"
#include "editor/tables/table_snapshot.h"

class QCompleter;
class QLabel;
class QStandardItemModel;

namespace kvn::kvfm {

class EditorSession;

// Where a reference field's records come from.
struct ReferenceSource {
  tables::TableKind table;
  // The live records the list offers; empty: all of them.
  std::function<bool(const unsigned char* record)> offered;
  // The records a number names (FindRecordById's, or calling modules only);
  // empty: any record.
  std::function<bool(const unsigned char* record)> named;
  int digits = 3; // the numbers in the list, zero-filled
  // What identifier 0 stands for, offered in the list; empty: nothing.
  QString zero;
};

class ReferenceSpin : public QSpinBox {
  Q_OBJECT

public:
  explicit ReferenceSpin(QWidget* parent = nullptr);

  // Offers the records of `source`; `label` (none: no label) names them.
  void Offer(EditorSession& session, ReferenceSource source, QLabel* label);
  QCompleter* Completer() const { return completer_; }

  // The name of the record `id` names; nothing when no record has it (or
  // for identifier 0, when it stands for nothing).
  std::optional<QString> NameOf(int id) const;
  // Names, in the label, the record of the number shown now.
  void ShowName();

protected:
  QValidator::State validate(QString& text, int& position) const override;
  int valueFromText(const QString& text) const override;

private:
  void Read();
  void NameTyped(const QString& text);
  std::optional<int> ChoiceNamed(const QString& text) const;

  EditorSession* session_ = nullptr;
  ReferenceSource source_;
  QLabel* label_ = nullptr;
  QCompleter* completer_;
  QStandardItemModel* choices_;
  tables::TableSnapshot table_;
  std::unique_ptr<tables::RecordNames> names_;
};

// Marks the label of a reference field: a name, or no record at all.
void ShowReferenceName(QLabel* label, const std::optional<QString>& name);

} // namespace kvn::kvfm
