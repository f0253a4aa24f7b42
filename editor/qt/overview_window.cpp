/*
 * Shows the goals, strategies and steps as one tree in a child window, with buttons to insert,
 * change or delete goals and strategies. Rebuild reads the goals, strategies and actions tables
 * through BuildOverview, opens every branch and highlights the first goal. It runs at
 * construction, on any change to those three tables and after each form or delete. Act picks the
 * goals or strategies list definition by the highlighted node's level and hands the work to the
 * shared form and delete helpers. The frame's insert, change and delete commands go through Act as
 * well.
 */
#include "editor/qt/overview_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <vector>

#include "editor/qt/editor_session.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/record_form.h"
#include "editor/qt/record_list_window.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/overview.h"
#include "editor/tables/record_rules.h"

namespace kvn::kvfm {

namespace {

using tables::OverviewIcon;
using tables::OverviewLevel;

constexpr const char* kTitle = "Database Overview";
constexpr const char* kHelpContext = "~ID_OVERVIEW";
// The "&" marks the letter that Alt reaches through the mnemonic router.
constexpr const char* kInsert = "&Insert";
constexpr const char* kInsertTip = "Insert A New Record";
constexpr const char* kChange = "&Change";
constexpr const char* kChangeTip = "Edit Highlighted Record";
constexpr const char* kDelete = "&Delete";
constexpr const char* kDeleteTip = "Delete Highlighted Record";
constexpr const char* kExpand = "Expand";
constexpr const char* kExpandTip = "Expand All Branches";
constexpr const char* kContract = "Contract";
constexpr const char* kContractTip = "Contract All Branches";
constexpr const char* kClose = "Close";

constexpr int kIconSize = 16;

// Highlighted rows keep the colour of their level.
class LevelColourDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  // Only the highlighted text colour is replaced; rows that are not highlighted take
  // ForegroundRole from the model.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant selected = index.data(OverviewModel::kSelectedColourRole);
    // The colour is missing for an invalid index, and the style's colour then stays.
    if (selected.isValid()) {
      option->palette.setColor(QPalette::HighlightedText, selected.value<QColor>());
    }
  }
};

QPushButton* MakeButton(const char* text, const char* tip) {
  auto* button = new QPushButton(text);
  // A button that is not auto-default does not become the default button, the one Enter presses,
  // when it takes the focus.
  button->setAutoDefault(false);
  if (tip) button->setToolTip(tip);
  return button;
}

} // namespace

OverviewWindow::OverviewWindow(EditorSession& session)
    : ChildWindow(session, kHelpContext),
      model_(this),
      tree_(new QTreeView),
      insert_(MakeButton(kInsert, kInsertTip)),
      change_(MakeButton(kChange, kChangeTip)),
      delete_(MakeButton(kDelete, kDeleteTip)),
      expand_(MakeButton(kExpand, kExpandTip)),
      contract_(MakeButton(kContract, kContractTip)) {
  setWindowTitle(kTitle);
  tree_->setModel(&model_);
  tree_->setHeaderHidden(true);
  // With uniform heights the view does not measure every row, which matters for trees of many
  // thousands of nodes.
  tree_->setUniformRowHeights(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setIconSize(QSize(kIconSize, kIconSize));
  tree_->setItemDelegate(new LevelColourDelegate(tree_));
  tree_->setExpandsOnDoubleClick(true);
  // In the tree, Enter opens or closes the current branch; it never opens a form.
  OnEnterKey(tree_, [this] {
    const QModelIndex current = tree_->currentIndex();
    if (current.isValid()) tree_->setExpanded(current, !tree_->isExpanded(current));
  });

  auto* close = MakeButton(kClose, nullptr);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {insert_, change_, delete_, expand_, contract_}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_);
  layout->addLayout(buttons);

  connect(insert_, &QPushButton::clicked, this, [this] { Act(Request::kInsert); });
  connect(change_, &QPushButton::clicked, this, [this] { Act(Request::kChange); });
  connect(delete_, &QPushButton::clicked, this, [this] { Act(Request::kDelete); });
  // Expand and Contract act on the view alone; the model is not touched.
  connect(expand_, &QPushButton::clicked, tree_, &QTreeView::expandAll);
  connect(contract_, &QPushButton::clicked, tree_, &QTreeView::collapseAll);
  connect(close, &QPushButton::clicked, this, &ChildWindow::CloseWindow);
  // The selection model exists only after setModel, so this connection must come after it.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &OverviewWindow::UpdateButtons);
  // Only these three tables feed the overview; changes to any other table leave it as it is.
  connect(&Session(), &EditorSession::TableChanged, this, [this](tables::TableKind kind) {
    if (kind == tables::TableKind::kGoals || kind == tables::TableKind::kStrategies ||
        kind == tables::TableKind::kActions) {
      Rebuild();
    }
  });
  Rebuild();
}

// Any other request has no button, and the result is null.
QPushButton* OverviewWindow::Button(Request request) const {
  switch (request) {
    case Request::kInsert: return insert_;
    case Request::kChange: return change_;
    case Request::kDelete: return delete_;
    default: return nullptr;
  }
}

void OverviewWindow::Rebuild() {
  model_.SetNodes(tables::BuildOverview(Session().Peek(tables::TableKind::kGoals),
                                        Session().Peek(tables::TableKind::kStrategies),
                                        Session().Peek(tables::TableKind::kActions)));
  // SetNodes resets the model, which drops every branch's open state and the current row, so both
  // are set again here.
  tree_->expandAll();
  // With empty tables there is no current row; UpdateButtons then treats it as a goal.
  if (model_.rowCount() > 0) tree_->setCurrentIndex(model_.index(0, 0));
  UpdateButtons();
}

void OverviewWindow::UpdateButtons() {
  const QModelIndex current = tree_->currentIndex();
  // No current row counts as a goal, so Insert still works on an empty tree.
  const int level = current.isValid() ? current.data(OverviewModel::kLevelRole).toInt() : 1;
  // Only goal and strategy nodes stand for records with forms; on steps all three buttons are
  // disabled.
  const bool record = level <= static_cast<int>(OverviewLevel::kStrategy);
  for (QPushButton* button : {insert_, change_, delete_}) button->setEnabled(record);
}

void OverviewWindow::Act(Request request) {
  const QModelIndex current = tree_->currentIndex();
  const int level = current.isValid() ? current.data(OverviewModel::kLevelRole).toInt()
                                      : static_cast<int>(OverviewLevel::kGoal);
  // A command from the toolbar can arrive while the buttons are disabled, so steps are refused
  // here again, with a beep.
  if (level > static_cast<int>(OverviewLevel::kStrategy)) {
    QApplication::beep();
    return;
  }
  // The node chooses the form; an insert does not link the new record to it.
  const std::optional<ListDefinition> node = Session().Windows().Definition(
      level == static_cast<int>(OverviewLevel::kGoal) ? kGoalsTab : kStrategiesTab);
  // If no list is registered under that tab, nothing happens.
  if (!node) return;
  const ListDefinition& definition = *node;
  // An insert keeps row 0 and opens the form of the chosen table with no link to the node.
  std::size_t index = 0;
  if (request != Request::kInsert) {
    tables::TableSnapshot table = Session().Peek(definition.table);
    // The node's id is narrowed to 16 bits and looked up anew, so a record removed since the last
    // rebuild beeps instead of opening.
    const auto found =
        current.isValid()
            ? tables::FindRecordById(
                  table, static_cast<std::uint16_t>(current.data(OverviewModel::kIdRole).toUInt()))
            : std::nullopt;
    if (!found) {
      QApplication::beep();
      return;
    }
    if (request == Request::kDelete) {
      DeleteWithQuestion(Session(), definition, table, *found, this);
      // The tree is rebuilt whether or not the question was answered yes, and the focus returns to
      // it.
      Rebuild();
      tree_->setFocus();
      return;
    }
    index = *found;
  }
  // An empty result means the helper declined and no form opens.
  std::optional<FormRequest> form = PrepareFormRequest(Session(), definition, request, index, this);
  if (!form) return;
  RecordForm* editor = definition.makeForm(Session(), std::move(*form));
  // The tree is rebuilt whatever the form did, since saving, cancelling and deleting all end in
  // Finished.
  connect(editor, &RecordForm::Finished, this, [this] {
    Rebuild();
    tree_->setFocus();
  });
  OpenModal(editor);
}

void OverviewWindow::Navigate(NavigationCommand command) {
  switch (command) {
    // These three route through Act just like the buttons, beep on steps included.
    case NavigationCommand::kInsert: Act(Request::kInsert); break;
    case NavigationCommand::kChange: Act(Request::kChange); break;
    case NavigationCommand::kDelete: Act(Request::kDelete); break;
    default: ChildWindow::Navigate(command); break;
  }
}

} // namespace kvn::kvfm
