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
};

struct ListColumn {
  QString header;
  std::function<QString(const unsigned char* record)> text;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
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

} // namespace kvn::kvfm
