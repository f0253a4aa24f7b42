/*
 * Builds list columns from field descriptions and serves them to a Qt table view. SetTables takes
 * a new snapshot and builds a name lookup for each reference column. Order then picks the live,
 * shown records into shown_ and sorts them; ApplyFilter copies the matching ones into rows_; and
 * fetched_ counts how many of those rows the view has been told about. Cell text is made on demand
 * from the snapshot's bytes by Text. Edits are not written here but handed out through
 * EditRequested. SetTables, SetFilter and sort each rebuild rows_ between beginResetModel and
 * endResetModel and set fetched_ again.
 */
#include "editor/qt/record_list_model.h"

#include <QColor>
#include <algorithm>

namespace kvn::kvfm {

namespace {

constexpr const char* kNoSuchRecord = "No record has this identifier.";
const QColor kMissingColour(190, 30, 30);

} // namespace

// Pads with zeros to at least `digits` characters without cutting longer numbers. For example, (7,
// 4) gives "0007" and (12345, 4) gives "12345".
QString ZeroFilled(long value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

QString Number(long value) { return QString::number(value); }

QString BlankWhenZero(long value) { return value == 0 ? QString() : Number(value); }

ListColumn TextColumn(const char* header, const tables::Field& field) {
  ListColumn column;
  column.header = header;
  // The field is captured by value, so the column does not depend on the caller's Field object.
  // Having no number function, the column sorts by its text.
  column.text = [field](const unsigned char* r) {
    return QString::fromLatin1(tables::ReadText(r, field));
  };
  column.field = field;
  return column;
}

ListColumn NumberColumn(const char* header, const tables::Field& field,
                        std::function<QString(long)> format) {
  ListColumn column;
  column.header = header;
  // The number function gives the sort key, so 9 sorts before 10, where text order would put "10"
  // first.
  column.text = [field, format](const unsigned char* r) {
    return format(tables::ReadNumber(r, field));
  };
  column.alignment = Qt::AlignRight | Qt::AlignVCenter;
  column.number = [field](const unsigned char* r) { return tables::ReadNumber(r, field); };
  column.field = field;
  return column;
}

// The column has no text function and no field: Text builds the cell from the reference, and
// sorting uses the raw identifier.
ListColumn ReferenceColumn(const char* header, ColumnReference reference) {
  ListColumn column;
  column.header = header;
  const tables::Field field = reference.field;
  column.number = [field](const unsigned char* r) { return tables::ReadNumber(r, field); };
  column.reference = std::move(reference);
  return column;
}

// Requires a column with a field, as TextColumn, NumberColumn and FlagColumn make; otherwise
// value() throws std::bad_optional_access. The range clamps typed numbers when the edit is
// committed, and the rule may change or refuse the edited record.
ListColumn Editable(ListColumn column, long lowest, long highest,
                    std::function<bool(tables::RecordBytes&, QWidget*)> rule) {
  ColumnEdit edit;
  edit.field = column.field.value();
  edit.kind = edit.field.type == tables::FieldType::kText ? ColumnEdit::Kind::kText
                                                          : ColumnEdit::Kind::kNumber;
  edit.lowest = lowest;
  edit.highest = highest;
  edit.rule = std::move(rule);
  column.edit = std::move(edit);
  return column;
}

ListColumn Editable(ListColumn column, std::function<bool(tables::RecordBytes&, QWidget*)> rule) {
  const tables::FieldType type = column.field.value().type;
  const bool text = type == tables::FieldType::kText;
  // A text column gets the range 0 to 0, which is never used for text.
  return Editable(std::move(column), text ? 0 : tables::LowestValue(type),
                  text ? 0 : tables::HighestValue(type), std::move(rule));
}

// The cell is checked when the field equals `on`. lowest and highest both hold `on`, and
// unchecking writes 0. The cell shows no text, only the check box.
ListColumn FlagColumn(const char* header, const tables::Field& field, long on) {
  ListColumn column;
  column.header = header;
  column.alignment = Qt::AlignCenter;
  column.number = [field](const unsigned char* r) { return tables::ReadNumber(r, field); };
  column.field = field;
  ColumnEdit edit;
  edit.field = field;
  edit.kind = ColumnEdit::Kind::kFlag;
  edit.lowest = edit.highest = on;
  column.edit = std::move(edit);
  return column;
}

// The definition is held by reference and must outlive the model. The table starts as an empty
// snapshot of the definition's table.
RecordListModel::RecordListModel(const ListDefinition& definition, QObject* parent)
    : QAbstractTableModel(parent), definition_(definition), table_(definition.table) {}

// Referenced tables are keyed by kind, so several columns naming the same table share one
// snapshot.
void RecordListModel::SetTables(tables::TableSnapshot table,
                                std::map<tables::TableKind, tables::TableSnapshot> referenced) {
  beginResetModel();
  table_ = std::move(table);
  referenced_ = std::move(referenced);
  names_.clear();
  for (const ListColumn& column : definition_.columns) {
    const auto found =
        column.reference ? referenced_.find(column.reference->table) : referenced_.end();
    // names_ has one entry per column, in column order. An entry is null for a non-reference
    // column or for a referenced table missing from the map.
    names_.push_back(found == referenced_.end() ? nullptr
                                                : std::make_unique<tables::RecordNames>(
                                                      found->second, column.reference->counts));
  }
  // Search texts are indexed by record position and made lazily, so every cached text is dropped
  // with the old table.
  search_.assign(table_.Count(), std::nullopt);
  Order();
  ApplyFilter();
  // Only the first batch is announced to the view; for example, 1200 filtered rows start with 500.
  fetched_ = std::min(Rows(), kBatch);
  endResetModel();
}

// Deleted records and those the definition's shows rejects never enter shown_.
void RecordListModel::Order() {
  shown_.clear();
  for (std::size_t i = 0; i < table_.Count(); ++i) {
    if (table_.IsDeleted(i)) continue;
    if (definition_.shows && !definition_.shows(table_.Record(i))) continue;
    shown_.push_back(i);
  }
  if (definition_.orderKey) {
    std::vector<std::pair<long, std::size_t>> keyed;
    keyed.reserve(shown_.size());
    for (std::size_t i : shown_) keyed.emplace_back(definition_.orderKey(table_.Record(i)), i);
    // stable_sort keeps file order among records with equal keys.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) shown_[i] = keyed[i].second;
  }
  // Column -1, or any index out of range, leaves the definition's order.
  if (sortColumn_ < 0 || sortColumn_ >= columnCount()) return;

  const ListColumn& column = definition_.columns[static_cast<std::size_t>(sortColumn_)];
  const bool descending = sortOrder_ == Qt::DescendingOrder;
  if (column.number) {
    std::vector<std::pair<long, std::size_t>> keyed;
    keyed.reserve(shown_.size());
    for (std::size_t i : shown_) keyed.emplace_back(column.number(table_.Record(i)), i);
    // The column sort is stable as well, so rows with equal values keep the definition's order in
    // either direction.
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
      return descending ? b.first < a.first : a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) shown_[i] = keyed[i].second;
    return;
  }
  std::vector<std::pair<QString, std::size_t>> keyed;
  keyed.reserve(shown_.size());
  // Text columns compare their displayed cell text without regard to letter case.
  for (std::size_t i : shown_) keyed.emplace_back(Text(i, sortColumn_), i);
  std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
    const int order = a.first.compare(b.first, Qt::CaseInsensitive);
    return descending ? order > 0 : order < 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) shown_[i] = keyed[i].second;
}

// The filter is a lower-cased substring match against each record's search text; an empty filter
// keeps every shown record.
void RecordListModel::ApplyFilter() {
  if (filter_.isEmpty()) {
    rows_ = shown_;
    return;
  }
  const QString wanted = filter_.toLower();
  rows_.clear();
  for (std::size_t i : shown_) {
    if (SearchText(i).contains(wanted)) rows_.push_back(i);
  }
}

const QString& RecordListModel::SearchText(std::size_t record) const {
  std::optional<QString>& text = search_[record];
  if (!text) {
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column) cells << Text(record, column);
    // Cells are joined by newlines, so a match cannot run across the end of one cell into the
    // start of the next.
    text = cells.join('\n').toLower();
  }
  return *text;
}

void RecordListModel::SetFilter(const QString& text) {
  // The same text again causes no reset, so the view keeps its position.
  if (text == filter_) return;
  beginResetModel();
  filter_ = text;
  ApplyFilter();
  fetched_ = std::min(Rows(), kBatch);
  endResetModel();
}

void RecordListModel::sort(int column, Qt::SortOrder order) {
  beginResetModel();
  sortColumn_ = column;
  sortOrder_ = order;
  Order();
  ApplyFilter();
  // The rows the view already had stay fetched, at least one batch and at most the row count. For
  // example, 1200 fetched out of 3000 stays 1200.
  fetched_ = std::min(Rows(), std::max(fetched_, kBatch));
  endResetModel();
}

// Linear search; nullopt when the record is deleted, hidden by the definition or filtered out.
std::optional<int> RecordListModel::RowOf(std::size_t record) const {
  const auto found = std::find(rows_.begin(), rows_.end(), record);
  if (found == rows_.end()) return std::nullopt;
  return static_cast<int>(found - rows_.begin());
}

void RecordListModel::FetchTo(int row) {
  if (row < fetched_) return;
  // At least one batch more is fetched. For example, with 500 fetched, row 520 gives 1000 if that
  // many rows exist, and row 1800 gives 1801.
  const int last = std::min(Rows(), std::max(row + 1, fetched_ + kBatch));
  beginInsertRows({}, fetched_, last - 1);
  fetched_ = last;
  endInsertRows();
}

// The model is flat: only the invisible root has rows.
bool RecordListModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && fetched_ < Rows();
}

void RecordListModel::fetchMore(const QModelIndex& parent) {
  if (!parent.isValid()) FetchTo(fetched_);
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : fetched_;
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(definition_.columns.size());
}

std::optional<QString> RecordListModel::ReferencedName(const ListColumn& column, int index,
                                                       const unsigned char* record) const {
  // Identifiers are read as 16-bit values; 0 means the record names nothing.
  const auto id = static_cast<std::uint16_t>(tables::ReadNumber(record, column.reference->field));
  const tables::RecordNames* names = names_[static_cast<std::size_t>(index)].get();
  if (id == 0 || !names) return std::nullopt;
  const std::optional<std::string> name = names->Of(id);
  if (!name) return std::nullopt;
  return QString::fromLatin1(*name);
}

QString RecordListModel::Text(std::size_t record, int index) const {
  const ListColumn& column = definition_.columns[static_cast<std::size_t>(index)];
  const unsigned char* bytes = table_.Record(record);
  if (!column.reference) {
    // A flag column has no text; its check box shows the value.
    if (column.edit && column.edit->kind == ColumnEdit::Kind::kFlag) return {};
    return column.text(bytes);
  }
  const ColumnReference& reference = *column.reference;
  const long id = tables::ReadNumber(bytes, reference.field);
  // An identifier of 0 shows the reference's own text for none.
  if (id == 0) return reference.none;
  const QString number = reference.digits > 0 ? ZeroFilled(id, reference.digits) : Number(id);
  const std::optional<QString> name = ReferencedName(column, index, bytes);
  // For example, identifier 42 with 4 digits and the name "Smith" gives "0042 Smith". An
  // identifier with no known name gives "0042" alone.
  return name ? number + ' ' + *name : number;
}

QVariant RecordListModel::EditValue(std::size_t record, int index) const {
  const ListColumn& column = definition_.columns[static_cast<std::size_t>(index)];
  if (!column.edit) return {};
  const unsigned char* bytes = table_.Record(record);
  if (column.edit->kind == ColumnEdit::Kind::kText) {
    return QString::fromLatin1(tables::ReadText(bytes, column.edit->field));
  }
  // A number editor gets an int; QSpinBox holds no wider values.
  return static_cast<int>(tables::ReadNumber(bytes, column.edit->field));
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const ListColumn& column = definition_.columns[static_cast<std::size_t>(index.column())];
  const std::size_t record = RecordAt(index.row());
  const bool flag = column.edit && column.edit->kind == ColumnEdit::Kind::kFlag;
  switch (role) {
    case Qt::DisplayRole: return Text(record, index.column());
    case Qt::EditRole: return EditValue(record, index.column());
    case Qt::TextAlignmentRole: return static_cast<int>(column.alignment);
    case Qt::CheckStateRole:
      if (!flag) return {};
      // Checked means the field holds the column's `on` value, which FlagColumn stored as lowest.
      return tables::ReadNumber(table_.Record(record), column.edit->field) == column.edit->lowest
                 ? Qt::Checked
                 : Qt::Unchecked;
    case Qt::ForegroundRole:
    case Qt::ToolTipRole: {
      if (!column.reference) return {};
      const unsigned char* bytes = table_.Record(record);
      // Only a nonzero identifier that names no known record is marked, in red with a tip.
      if (tables::ReadNumber(bytes, column.reference->field) == 0 ||
          ReferencedName(column, index.column(), bytes)) {
        return {};
      }
      if (role == Qt::ToolTipRole) return QString(kNoSuchRecord);
      return kMissingColour;
    }
    default: return {};
  }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return definition_.columns[static_cast<std::size_t>(section)].header;
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // When editing is switched off, as in a lookup, no cell is editable or checkable.
  if (!index.isValid() || !editable_) return flags;
  const std::optional<ColumnEdit>& edit =
      definition_.columns[static_cast<std::size_t>(index.column())].edit;
  if (!edit) return flags;
  return flags |
         (edit->kind == ColumnEdit::Kind::kFlag ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

// The snapshot is left unchanged. Returning true only means the request was passed on through
// EditRequested.
bool RecordListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
    return false;
  }
  if (role != Qt::EditRole && role != Qt::CheckStateRole) return false;
  emit EditRequested(RecordAt(index.row()), index.column(), value);
  return true;
}

} // namespace kvn::kvfm
