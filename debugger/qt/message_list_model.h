// The message list as the window shows it: the core's lines, all of them or
// only those that mention the filter text (and, when asked, without the
// scans that gave nothing to do), each marked by its kind. A model over the
// core's list, so that a list of any length stays quick.
#pragma once

#include <QAbstractListModel>
#include <cstddef>
#include <string>
#include <vector>

namespace kvtest::qt {

class MessageListModel : public QAbstractListModel {
  Q_OBJECT

public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The core added a line at the end of its list.
  void LineAdded();
  // The core's list changed as a whole.
  void Refresh();
  // Shows only the lines that mention the text; the empty text shows all.
  void SetFilter(const QString& text);
  void HideIdleScans(bool hidden);
  // The position in the core's list of a row shown.
  std::size_t LinePosition(int row) const;

private:
  bool Filtering() const { return !filter_.empty() || hideIdleScans_; }

  std::string filter_;
  bool hideIdleScans_ = false;
  std::size_t count_ = 0;          // rows shown while not filtering
  std::vector<std::size_t> shown_; // line positions shown while filtering
};

} // namespace kvtest::qt
