/*
 * Adapts the core's outline of message lines to Qt's tree model interface. Each index carries its
 * outline node number as its internal id, so index, parent and data look the node up in outline_
 * instead of holding pointers. The outline's top, MessageOutline::kTop, maps to the invalid index.
 * Lines arrive one at a time through LineAdded, or all together through Refresh, which rebuilds
 * the outline from the lines the filter and the idle-scan choice let through.
 */
#include "qt/message_tree_model.h"

#include "core/front_end.h"
#include "core/message_list.h"
#include "qt/line_looks.h"

namespace kvtest::qt {

using Node = MessageOutline::Node;
using NodeKind = MessageOutline::NodeKind;

int MessageTreeModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<int>(index.internalId()) : MessageOutline::kTop;
}

QModelIndex MessageTreeModel::IndexOf(int node) const {
  if (node == MessageOutline::kTop) return {};
  // The row comes from the node, so it has to match the node's place among its parent's children,
  // or a view would not find the index again.
  return createIndex(outline_.At(node).row, 0, static_cast<quintptr>(node));
}

QModelIndex MessageTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  const std::vector<int>& children = outline_.Children(NodeOf(parent));
  // A row past the parent's last child gives the invalid index instead of reading out of range.
  if (static_cast<std::size_t>(row) >= children.size()) return {};
  return createIndex(row, 0, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex MessageTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  return IndexOf(outline_.At(NodeOf(child)).parent);
}

int MessageTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  return static_cast<int>(outline_.Children(NodeOf(parent)).size());
}

int MessageTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant MessageTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int node = NodeOf(index);
  const Node& n = outline_.At(node);
  const std::vector<std::string>& lines = MessageList();
  if (n.kind == NodeKind::kLine) {
    // A line node whose position lies past the end of the core's list shows nothing.
    if (n.line >= lines.size()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(lines[n.line]);
    // Every role but display takes the line's look from its mark.
    return LineLook(MessageMarks()[n.line], role);
  }
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(outline_.Title(node));
    case Qt::FontRole: return MessageFont(true);
    default: return {};
  }
}

bool MessageTreeModel::Shown(std::size_t position) const {
  return LineShown(MessageList()[position], MessageMarks()[position], filter_, hideIdleScans_);
}

void MessageTreeModel::LineAdded() {
  // The core's list already holds the new line when this runs, so its position is the last one.
  const std::size_t position = MessageList().size() - 1;
  if (!Shown(position)) return;
  const LineMark& mark = MessageMarks()[position];
  // The place is asked for before Add so that beginInsertRows can announce the same parent and row
  // that Add then fills.
  const MessageOutline::Place place = outline_.NextPlace(mark);
  beginInsertRows(IndexOf(place.parent), place.row, place.row);
  outline_.Add(position, mark);
  endInsertRows();
  // A subject's row tells how its step ended.
  if (mark.kind == LineKind::kResult && place.parent != MessageOutline::kTop &&
      outline_.At(place.parent).kind == NodeKind::kSubject) {
    const QModelIndex subject = IndexOf(place.parent);
    // Only the title text changes, so only the display role is announced.
    emit dataChanged(subject, subject, {Qt::DisplayRole});
  }
}

void MessageTreeModel::Refresh() {
  beginResetModel();
  // Node numbers are rebuilt from scratch, so the reset tells views to drop every index they hold.
  outline_.Clear();
  for (std::size_t position : ShownLines(filter_, hideIdleScans_))
    outline_.Add(position, MessageMarks()[position]);
  endResetModel();
}

void MessageTreeModel::SetFilter(const QString& text) {
  filter_ = text.toStdString();
  Refresh();
}

void MessageTreeModel::HideIdleScans(bool hidden) {
  hideIdleScans_ = hidden;
  Refresh();
}

std::vector<std::size_t> MessageTreeModel::LinePositions(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  return outline_.LinesUnder(NodeOf(index));
}

std::size_t MessageTreeModel::FirstLine(const QModelIndex& index) const {
  return index.isValid() ? outline_.At(NodeOf(index)).line : MessageOutline::kNoLine;
}

bool MessageTreeModel::IsGroup(const QModelIndex& index) const {
  return index.isValid() && outline_.At(NodeOf(index)).kind != NodeKind::kLine;
}

} // namespace kvtest::qt
