// The editors of the cells a list edits in its rows: a text as long as its
// field, a number over the form's range; a flag is the view's own check box.
#pragma once

#include <QStyledItemDelegate>

#include "editor/qt/list_definition.h"

namespace kvn::kvfm {

class CellEditors : public QStyledItemDelegate {
public:
  CellEditors(const ListDefinition& definition, QObject* parent)
      : QStyledItemDelegate(parent), definition_(definition) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

private:
  const std::optional<ColumnEdit>& Edit(const QModelIndex& index) const;

  const ListDefinition& definition_;
};

} // namespace kvn::kvfm
