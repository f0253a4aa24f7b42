// The structured message view's model: the core's lines grouped by turn and
// by character (the core's outline), filtered as the flat list is, each line
// marked by its kind. Group rows read the character's name and how its step
// ended, so that a collapsed turn still tells its story.
#pragma once

#include <QAbstractItemModel>
#include <cstddef>
#include <string>
#include <vector>

#include "core/message_outline.h"

namespace kvtest::qt {

class MessageTreeModel : public QAbstractItemModel {
  Q_OBJECT

public:
  using QAbstractItemModel::QAbstractItemModel;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The core added a line at the end of its list.
  void LineAdded();
  // The core's list changed as a whole.
  void Refresh();
  void SetFilter(const QString& text);
  void HideIdleScans(bool hidden);

  // The positions in the core's list of the lines in and under a row.
  std::vector<std::size_t> LinePositions(const QModelIndex& index) const;
  // The line a row shows, or the first line of a group.
  std::size_t FirstLine(const QModelIndex& index) const;
  bool IsGroup(const QModelIndex& index) const;

private:
  int NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(int node) const;
  bool Shown(std::size_t position) const;

  MessageOutline outline_;
  std::string filter_;
  bool hideIdleScans_ = false;
};

} // namespace kvtest::qt
