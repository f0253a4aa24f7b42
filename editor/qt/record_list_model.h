// The rows of a list window: the live records of a table that the list shows,
// in its order, each row knowing the position of its record in the file.
#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "editor/qt/list_definition.h"
#include "editor/tables/table_snapshot.h"

namespace kvn::kvfm {

class RecordListModel : public QAbstractTableModel {
  Q_OBJECT

public:
  RecordListModel(const ListDefinition& definition, QObject* parent);

  void SetTable(tables::TableSnapshot table);
  const tables::TableSnapshot& Table() const { return table_; }
  std::size_t RecordAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  std::optional<int> RowOf(std::size_t record) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const ListDefinition& definition_;
  tables::TableSnapshot table_;
  std::vector<std::size_t> rows_;
};

} // namespace kvn::kvfm
