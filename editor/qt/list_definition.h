// What one list window shows and which form edits its records. Every list of
// the editor is a RecordListWindow made from one of these.
#pragma once

#include <QString>
#include <Qt>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editor/tables/record_fields.h"
#include "editor/tables/record_rules.h"

class QWidget;

namespace kvn::kvfm {

class EditorSession;
class RecordForm;

// What a list asks of the form it opens, or of itself.
enum class Request { kInsert = 1, kChange = 2, kDelete = 3, kSelect = 4, kCopy = 5 };

// What a form starts from: the record it shows, and what the file holds where
// the record will be written.
struct FormRequest {
  Request request = Request::kInsert;
  tables::TableKind table = tables::TableKind::kParams;
  QString recordNoun; // as the list names its records
  std::size_t index = 0;
  // The record in the file at `index` (the one changed, or the deleted slot
  // an insert reuses); nothing when an insert appends.
  std::optional<tables::RecordBytes> stored;
  tables::RecordBytes record;
  // How an insert is numbered when it is written.
  tables::CounterRule counter;
};

// How a column's cells are edited in the list itself, with the form's limits
// and rules, through the same table layer and undo stack as the form.
struct ColumnEdit {
  enum class Kind { kText, kNumber, kFlag };
  tables::Field field;
  Kind kind = Kind::kText;
  // A number's range, as the form's spin box takes it; a flag's value when
  // checked (unchecked is 0).
  long lowest = 0;
  long highest = 0;
  // The form's rule, applied once the record holds the new value: it may
  // change other fields, or tell the user and refuse (false: nothing is written).
  std::function<bool(tables::RecordBytes& record, QWidget* parent)> rule;
  // What the form tells the user once such a change is saved.
  std::function<void(const tables::RecordBytes& before, const tables::RecordBytes& after,
                     QWidget* parent)>
      saved;
};

// A column that names another record: its identifier and, beside it, its name.
struct ColumnReference {
  tables::TableKind table;
  tables::Field field; // of the record shown, holding the identifier
  int digits = 0;      // the identifier zero-filled to this width; 0: as it is
  // Which records of `table` may be named (all when empty: calling modules
  // are the group-1 parameters).
  std::function<bool(const unsigned char* record)> counts;
  // Shown for identifier 0, which names no record; empty: a blank cell.
  QString none;
};

struct ListColumn {
  QString header;
  std::function<QString(const unsigned char* record)> text;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  // The value a number column sorts by; none: the column sorts by its text.
  std::function<long(const unsigned char* record)> number;
  // The field the column shows, when it shows one as it is.
  std::optional<tables::Field> field;
  std::optional<ColumnEdit> edit;
  std::optional<ColumnReference> reference;
};

struct ListDefinition {
  QString title;
  QString helpContext;
  QString recordNoun; // names a record in the undo texts: "mind set"
  tables::TableKind table = tables::TableKind::kParams;
  // Which live records the list shows; empty: all of them.
  std::function<bool(const unsigned char* record)> shows;
  // The order of the rows; empty: file order.
  std::function<long(const unsigned char* record)> orderKey;
  std::vector<ListColumn> columns;
  tables::CounterRule counter;
  // A new record with the form's defaults and the identifier given.
  std::function<tables::RecordBytes(std::uint16_t identifier)> newRecord;
  std::function<RecordForm*(EditorSession& session, FormRequest request)> makeForm;
  // Other records refer to these by identifier: the list offers "Used By".
  bool referable = false;
};

// Column texts shared by the lists.
QString ZeroFilled(long value, int digits);
QString Number(long value);
QString BlankWhenZero(long value);

// A column showing a text field.
ListColumn TextColumn(const char* header, const tables::Field& field);
// A column showing a number field as `format` writes it, sorted by value.
ListColumn NumberColumn(const char* header, const tables::Field& field,
                        std::function<QString(long)> format = Number);
// A column showing a reference field: the identifier and the record's name.
ListColumn ReferenceColumn(const char* header, ColumnReference reference);

// The column of a field, edited in the list: a text as long as its field
// takes, or a number in `lowest` to `highest` (the field's range when not
// given), kept by `rule` as the form keeps it.
ListColumn Editable(ListColumn column,
                    std::function<bool(tables::RecordBytes&, QWidget*)> rule = {});
ListColumn Editable(ListColumn column, long lowest, long highest,
                    std::function<bool(tables::RecordBytes&, QWidget*)> rule = {});
// A flag column: a check box, checked when the field holds `on`.
ListColumn FlagColumn(const char* header, const tables::Field& field, long on = 1);

} // namespace kvn::kvfm
