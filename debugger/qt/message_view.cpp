/*
 * Hosts two views of the same message lines: a one-column table over MessageListModel and a tree
 * over MessageTreeModel, stacked so that only one shows at a time. Every change from the core and
 * every filter setting goes to both models, so switching pages needs no rebuild. Whichever view is
 * shown answers for the selection and the current line, turning its rows into positions in the
 * core's list. Moving the current row in either view emits LineChosen, and both views offer the
 * same right-click actions.
 */
#include "qt/message_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/line_looks.h"
#include "qt/message_list_model.h"
#include "qt/message_tree_model.h"

namespace kvtest::qt {
namespace {

// Both views select whole rows, several at once, and never edit. The actions added to a view
// become its context menu.
void ShowLines(QAbstractItemView& view) {
  view.setSelectionMode(QAbstractItemView::ExtendedSelection);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setFont(MessageFont());
  view.setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace

MessageView::MessageView(QWidget* parent) : QWidget(parent) {
  setObjectName("MessageView");
  listModel_ = new MessageListModel(this);
  treeModel_ = new MessageTreeModel(this);

  // A table of one column keeps its rows as spans of equal height, so adding
  // a line and scrolling to it stay quick however long the list grows.
  list_ = new QTableView;
  list_->setObjectName("MsgList");
  list_->setModel(listModel_);
  ShowLines(*list_);
  list_->setShowGrid(false);
  list_->setWordWrap(false);
  list_->horizontalHeader()->hide();
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each row is one line of the message font high plus two pixels, and no row can be resized.
  list_->verticalHeader()->setDefaultSectionSize(QFontMetrics(MessageFont()).height() + 2);

  tree_ = new QTreeView;
  tree_->setObjectName("MsgTree");
  tree_->setModel(treeModel_);
  ShowLines(*tree_);
  tree_->setHeaderHidden(true);
  tree_->setUniformRowHeights(true);
  // A new turn opens; its characters stay closed, each row telling how the
  // character's step ended.
  connect(treeModel_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            // Only top-level rows, the turns, are opened; rows inserted under a turn come with a
            // valid parent and stay closed.
            if (parent.isValid()) return;
            for (int row = first; row <= last; ++row) {
              const QModelIndex index = treeModel_->index(row, 0);
              if (treeModel_->IsGroup(index)) tree_->expand(index);
            }
          });
  connect(treeModel_, &QAbstractItemModel::modelReset, this, [this] {
    // A reset rebuilds every row, so each top-level row is opened again.
    for (int row = 0; row < treeModel_->rowCount(); ++row) tree_->expand(treeModel_->index(row, 0));
  });

  pages_ = new QStackedWidget;
  pages_->addWidget(list_);
  pages_->addWidget(tree_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_);

  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) { Chosen(index); });
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) { Chosen(index); });
}

void MessageView::Chosen(const QModelIndex& index) {
  if (!index.isValid()) return;
  // Both views feed this one slot, so the index's model tells which view sent it.
  if (index.model() == listModel_)
    emit LineChosen(listModel_->LinePosition(index.row()));
  else
    emit LineChosen(treeModel_->FirstLine(index));
}

void MessageView::LineAdded() {
  listModel_->LineAdded();
  treeModel_->LineAdded();
}

void MessageView::Refresh() {
  listModel_->Refresh();
  treeModel_->Refresh();
}

void MessageView::ShowLatest(bool reveal) {
  QAbstractItemView& view = ShownView();
  if (Grouped() && reveal) {
    QModelIndex last;
    // Takes the last child at each level until it reaches a row without children, so last ends as
    // the newest line, under the last character of the last turn.
    for (QModelIndex parent; treeModel_->rowCount(parent) > 0;) {
      last = treeModel_->index(treeModel_->rowCount(parent) - 1, 0, parent);
      parent = last;
    }
    if (last.isValid()) {
      // Opening the parent shows the line's group; scrollTo then brings the line into view.
      tree_->expand(last.parent());
      tree_->scrollTo(last);
    }
  } else {
    view.scrollToBottom();
  }
  // repaint draws at once instead of waiting for the event loop to schedule an update.
  view.viewport()->repaint();
}

void MessageView::SetFilter(const QString& text) {
  listModel_->SetFilter(text);
  treeModel_->SetFilter(text);
}

void MessageView::HideIdleScans(bool hidden) {
  listModel_->HideIdleScans(hidden);
  treeModel_->HideIdleScans(hidden);
}

void MessageView::GroupByTurn(bool grouped) {
  pages_->setCurrentWidget(grouped ? static_cast<QWidget*>(tree_) : list_);
  // After the switch, the newly shown view starts at its newest lines.
  ShownView().scrollToBottom();
}

bool MessageView::Grouped() const { return pages_->currentWidget() == tree_; }

QAbstractItemView& MessageView::ShownView() const {
  return Grouped() ? static_cast<QAbstractItemView&>(*tree_) : *list_;
}

std::vector<std::size_t> MessageView::SelectedPositions() const {
  std::vector<std::size_t> positions;
  if (Grouped()) {
    // A selected group gives every line under it, so a turn and one of its own lines can give the
    // same position twice.
    for (const QModelIndex& index : tree_->selectionModel()->selectedRows())
      for (std::size_t position : treeModel_->LinePositions(index)) positions.push_back(position);
  } else {
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
      positions.push_back(listModel_->LinePosition(index.row()));
  }
  // Sorting and then dropping neighbouring duplicates leaves each position once, in list order.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

std::optional<std::size_t> MessageView::CurrentPosition() const {
  const QModelIndex index = ShownView().currentIndex();
  if (!index.isValid()) return std::nullopt;
  // On a group, the current position is the group's first line.
  if (Grouped()) return treeModel_->FirstLine(index);
  return listModel_->LinePosition(index.row());
}

void MessageView::AddLineAction(QAction* action) {
  list_->addAction(action);
  tree_->addAction(action);
}

} // namespace kvtest::qt
