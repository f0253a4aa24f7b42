// The rows of a list window: the live records of a table that the list shows,
// each row knowing the position of its record in the file. The rows come in
// the definition's order or sorted by a column, narrowed by a filter text
// over every shown column, and are handed to the view a batch at a time as it
// scrolls; a cell's text is made only when the view shows it.
#pragma once

#include <QAbstractTableModel>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "editor/qt/list_definition.h"
#include "editor/tables/record_index.h"
#include "editor/tables/table_snapshot.h"

namespace kvn::kvfm {

class RecordListModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // Rows the view gets at a time.
  static constexpr int kBatch = 500;

  RecordListModel(const ListDefinition& definition, QObject* parent);

  // The table shown, and the tables its reference columns name records of.
  void SetTables(tables::TableSnapshot table,
                 std::map<tables::TableKind, tables::TableSnapshot> referenced);
  const tables::TableSnapshot& Table() const { return table_; }
  // Rows of the filtered list, whether the view has them yet or not.
  int Rows() const { return static_cast<int>(rows_.size()); }
  // Records the list shows before the filter.
  int Shown() const { return static_cast<int>(shown_.size()); }
  std::size_t RecordAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  std::optional<int> RowOf(std::size_t record) const;
  // Hands the view the rows up to `row`.
  void FetchTo(int row);

  // Keeps the rows whose shown texts contain `text` (any letter case).
  void SetFilter(const QString& text);
  const QString& Filter() const { return filter_; }
  // Whether cells of editable columns may be edited (not in a lookup).
  void SetEditable(bool editable) { editable_ = editable; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Asks for the change (EditRequested); the table itself changes when it
  // has been written, and the rows are read again.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // Column -1: the definition's order.
  void sort(int column, Qt::SortOrder order) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // The text of a cell, whether shown or not.
  QString Text(std::size_t record, int column) const;
  // The number or text an editor starts from.
  QVariant EditValue(std::size_t record, int column) const;

signals:
  // The user entered `value` in the cell of `record` and `column`.
  void EditRequested(std::size_t record, int column, const QVariant& value);

private:
  void Order();
  void ApplyFilter();
  const QString& SearchText(std::size_t record) const;
  std::optional<QString> ReferencedName(const ListColumn& column, int index,
                                        const unsigned char* record) const;

  const ListDefinition& definition_;
  tables::TableSnapshot table_;
  std::map<tables::TableKind, tables::TableSnapshot> referenced_;
  // One for each column, the names of a reference column's records.
  std::vector<std::unique_ptr<tables::RecordNames>> names_;
  std::vector<std::size_t> shown_; // every record the list shows, in order
  std::vector<std::size_t> rows_;  // those the filter keeps
  int fetched_ = 0;
  QString filter_;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool editable_ = false;
  // The lower-case texts of a record's cells, made at the first filter.
  mutable std::vector<std::optional<QString>> search_;
};

} // namespace kvn::kvfm
