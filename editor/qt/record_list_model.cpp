#include "editor/qt/record_list_model.h"

#include <algorithm>

namespace kvn::kvfm {

QString ZeroFilled(long value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

QString Number(long value) { return QString::number(value); }

QString BlankWhenZero(long value) { return value == 0 ? QString() : Number(value); }

RecordListModel::RecordListModel(const ListDefinition& definition, QObject* parent)
    : QAbstractTableModel(parent), definition_(definition), table_(definition.table) {}

void RecordListModel::SetTable(tables::TableSnapshot table) {
  beginResetModel();
  table_ = std::move(table);
  rows_.clear();
  for (std::size_t i = 0; i < table_.Count(); ++i) {
    if (table_.IsDeleted(i)) continue;
    if (definition_.shows && !definition_.shows(table_.Record(i))) continue;
    rows_.push_back(i);
  }
  if (definition_.orderKey) {
    std::stable_sort(rows_.begin(), rows_.end(), [this](std::size_t a, std::size_t b) {
      return definition_.orderKey(table_.Record(a)) < definition_.orderKey(table_.Record(b));
    });
  }
  endResetModel();
}

std::optional<int> RecordListModel::RowOf(std::size_t record) const {
  const auto found = std::find(rows_.begin(), rows_.end(), record);
  if (found == rows_.end()) return std::nullopt;
  return static_cast<int>(found - rows_.begin());
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(definition_.columns.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const ListColumn& column = definition_.columns[static_cast<std::size_t>(index.column())];
  if (role == Qt::DisplayRole) return column.text(table_.Record(RecordAt(index.row())));
  if (role == Qt::TextAlignmentRole) return static_cast<int>(column.alignment);
  return {};
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return definition_.columns[static_cast<std::size_t>(section)].header;
}

} // namespace kvn::kvfm
