/*
 * Builds, fills and reads back the editor widget of a list cell from the column's edit rule in the
 * list definition. A column without a rule, or a flag column, gets the standard delegate's editor.
 * A text column gets a frameless line edit and any other kind gets a frameless spin box.
 * setEditorData and setModelData choose their branch by the widget's type, so they match whatever
 * createEditor made.
 */
#include "editor/qt/cell_editors.h"

#include <QLineEdit>
#include <QSpinBox>

namespace kvn::kvfm {

QWidget* CellEditors::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const std::optional<ColumnEdit>& edit = Edit(index);
  if (!edit || edit->kind == ColumnEdit::Kind::kFlag) {
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  if (edit->kind == ColumnEdit::Kind::kText) {
    auto* line = new QLineEdit(parent);
    // The field's width counts its terminator byte, so a field 21 bytes wide takes at most 20
    // characters.
    line->setMaxLength(static_cast<int>(edit->field.layout.width) - 1);
    line->setFrame(false);
    return line;
  }
  auto* spin = new QSpinBox(parent);
  spin->setRange(static_cast<int>(edit->lowest), static_cast<int>(edit->highest));
  spin->setFrame(false);
  return spin;
}

void CellEditors::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant value = index.data(Qt::EditRole);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(value.toString());
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    spin->setValue(value.toInt());
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void CellEditors::setModelData(QWidget* editor, QAbstractItemModel* model,
                               const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, line->text(), Qt::EditRole);
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    // Takes in digits typed but not yet confirmed, so a number typed without Enter is still
    // written.
    spin->interpretText();
    model->setData(index, spin->value(), Qt::EditRole);
  } else {
    QStyledItemDelegate::setModelData(editor, model, index);
  }
}

const std::optional<ColumnEdit>& CellEditors::Edit(const QModelIndex& index) const {
  // The view's column number is used as an index into the definition's columns, so the model's
  // columns must match the definition's one for one.
  return definition_.columns[static_cast<std::size_t>(index.column())].edit;
}

} // namespace kvn::kvfm
