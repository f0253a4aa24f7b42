/*
 * Keeps the rows in step with the core's message list. Unfiltered, row N is line N and only a
 * count is kept; filtered, shown_ maps each row to a line position. LineAdded extends either form
 * by new lines, and a filter change rebuilds both through a model reset.
 */
#include "qt/message_list_model.h"

#include "core/front_end.h"
#include "core/message_list.h"
#include "qt/line_looks.h"

namespace kvtest::qt {

int MessageListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Unfiltered rows come from count_, not the core's size, so lines the view has not yet been told
  // of are never counted.
  return static_cast<int>(Filtering() ? shown_.size() : count_);
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const std::size_t position = LinePosition(index.row());
  const std::vector<std::string>& lines = MessageList();
  // A row past the end of the core's list yields no data.
  if (position >= lines.size()) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(lines[position]);
  return LineLook(MessageMarks()[position], role);
}

void MessageListModel::LineAdded() {
  const std::vector<std::string>& lines = MessageList();
  if (Filtering()) {
    // Only the newest line is tested against the filter.
    const std::size_t position = lines.size() - 1;
    if (!LineShown(lines[position], MessageMarks()[position], filter_, hideIdleScans_)) return;
    const int row = static_cast<int>(shown_.size());
    beginInsertRows({}, row, row);
    shown_.push_back(position);
    endInsertRows();
    return;
  }
  if (lines.size() <= count_) return;
  // With count_ 5 and 7 lines, rows 5 to 6 are announced together.
  beginInsertRows({}, static_cast<int>(count_), static_cast<int>(lines.size() - 1));
  count_ = lines.size();
  endInsertRows();
}

void MessageListModel::Refresh() {
  beginResetModel();
  count_ = MessageList().size();
  shown_.clear();
  if (Filtering()) shown_ = ShownLines(filter_, hideIdleScans_);
  endResetModel();
}

void MessageListModel::SetFilter(const QString& text) {
  filter_ = text.toStdString();
  Refresh();
}

void MessageListModel::HideIdleScans(bool hidden) {
  hideIdleScans_ = hidden;
  Refresh();
}

std::size_t MessageListModel::LinePosition(int row) const {
  // The row must be below rowCount(); shown_ is indexed unchecked.
  return Filtering() ? shown_[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
}

} // namespace kvtest::qt
