// The message list of the main window, shown as a flat list (the core's lines
// as they come) or grouped by turn and character, with the same filter, the
// same marks and the same choice of hiding the scans that gave nothing to
// do. Copying and saving take the lines exactly as they are either way.
#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

class QAbstractItemView;
class QAction;
class QModelIndex;
class QStackedWidget;
class QTableView;
class QTreeView;

namespace kvtest::qt {

class MessageListModel;
class MessageTreeModel;

class MessageView : public QWidget {
  Q_OBJECT

public:
  explicit MessageView(QWidget* parent = nullptr);

  // The core added a line; the core's list changed as a whole.
  void LineAdded();
  void Refresh();
  // Scrolls to the newest line and paints it at once; `reveal` opens its
  // group too, as before a question about it.
  void ShowLatest(bool reveal = false);

  void SetFilter(const QString& text);
  void HideIdleScans(bool hidden);
  void GroupByTurn(bool grouped);
  bool Grouped() const;

  // The positions, in the core's list, of the lines the user selected (a
  // group stands for its lines), in list order.
  std::vector<std::size_t> SelectedPositions() const;
  // The line the user is on, if any.
  std::optional<std::size_t> CurrentPosition() const;
  // Offered on a right click in either view.
  void AddLineAction(QAction* action);
  QAbstractItemView& ShownView() const;

signals:
  // The user moved to the line at this position of the core's list.
  void LineChosen(std::size_t position);

private:
  void Chosen(const QModelIndex& index);

  MessageListModel* listModel_;
  MessageTreeModel* treeModel_;
  QTableView* list_; // a list of lines: one column, no headers
  QTreeView* tree_;
  QStackedWidget* pages_;
};

} // namespace kvtest::qt
