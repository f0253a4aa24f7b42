/*
 * Shows one table as a list window in one of two modes: a lookup that offers only Select, or an
 * editing list with Insert, Change, Delete and, for tables other records can refer to, Used By.
 * Reload loads the table, and the tables its reference columns name, from the session into the
 * model, keeping the current record and column. Reload runs again whenever the session reports a
 * change to any of those tables. Insert and Change open a record form prepared by
 * PrepareFormRequest, and Delete asks first through DeleteWithQuestion. In-cell edits come from
 * the model and are committed by CommitEdit as undoable record changes. Closing saves the header
 * layout and, if nothing was chosen, answers the caller with nothing.
 */
#include "editor/qt/record_list_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/qt/cell_editors.h"
#include "editor/qt/editor_session.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/record_form.h"
#include "editor/qt/record_names.h"
#include "editor/qt/remembered.h"
#include "editor/qt/used_by_window.h"
#include "editor/qt/window_host.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kSelect = "&Select";
constexpr const char* kInsert = "&Insert";
constexpr const char* kChange = "&Change";
constexpr const char* kDelete = "&Delete";
constexpr const char* kUsedBy = "Used &By";
constexpr const char* kClose = "Close";
constexpr const char* kFilterPrompt = "Fi&lter:";
constexpr const char* kFilterHint = "Type to show only the rows that contain it";
constexpr const char* kRecordCount = "%1 records";
constexpr const char* kFilteredCount = "%1 of %2 records";
constexpr const char* kDeleteQuestion = "Are you sure?";
constexpr const char* kDeleteCaption = "Delete Record";
constexpr const char* kStillUsedBy = "It is still used by:";
constexpr const char* kLocateCaption = "Locate Record";
constexpr const char* kLocateLabel = "Identifier:";

constexpr const char* kListsGroup = "lists/%1 (%2 columns)";
constexpr const char* kHeaderKey = "header";

// Rows a new list window shows at most before it scrolls; the frame may
// make it smaller still.
constexpr int kFewestShownRows = 5;
constexpr int kMostShownRows = 25;

} // namespace

RecordListWindow::RecordListWindow(EditorSession& session, ListDefinition definition, ListMode mode)
    : ChildWindow(session, definition.helpContext),
      definition_(std::move(definition)),
      mode_(mode),
      model_(new RecordListModel(definition_, this)),
      view_(new QTableView),
      filter_(new QLineEdit),
      count_(new QLabel) {
  setWindowTitle(definition_.title);
  // A lookup allows no cell editing, neither in the model nor through edit triggers.
  const bool lookup = mode_ == ListMode::kLookup;
  model_->SetEditable(!lookup);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A double click and Enter open the form; typing or F2 edits the cell.
  view_->setEditTriggers(lookup ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed |
                                      QAbstractItemView::SelectedClicked);
  view_->setItemDelegate(new CellEditors(definition_, view_));
  view_->setAlternatingRowColors(true);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setStretchLastSection(true);
  // Indicator -1 means the definition's order until a header is clicked. Because the indicator is
  // clearable, a further click returns to that order.
  view_->horizontalHeader()->setSortIndicatorClearable(true);
  view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Enabling sorting makes the view call the model's sort with the current indicator, here column
  // -1.
  view_->setSortingEnabled(true);
  OnEnterKey(view_, [this] { RowActivated(); });
  OnDeleteKey(view_, [this] { Delete(); });
  connect(view_, &QTableView::doubleClicked, this, &RecordListWindow::RowActivated);
  connect(model_, &RecordListModel::EditRequested, this,
          [this](std::size_t record, int column, const QVariant& value) {
            // Written once the cell's editor has closed: the rows are read again then.
            QMetaObject::invokeMethod(
                this, [this, record, column, value] { CommitEdit(record, column, value); },
                Qt::QueuedConnection);
          });

  auto* filterRow = new QHBoxLayout;
  auto* filterLabel = new QLabel(kFilterPrompt);
  filterLabel->setBuddy(filter_);
  filter_->setPlaceholderText(kFilterHint);
  filter_->setClearButtonEnabled(true);
  OnFilterKeys(filter_, view_, [this] { RowActivated(); });
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(filter_, 1);
  filterRow->addWidget(count_);
  connect(filter_, &QLineEdit::textChanged, this, &RecordListWindow::Filter);
  // The platform's Find key, usually Ctrl+F, puts the cursor in the filter with its text selected,
  // ready to be replaced.
  auto* find = new QShortcut(QKeySequence::Find, this);
  find->setContext(Qt::WidgetWithChildrenShortcut);
  connect(find, &QShortcut::activated, filter_, [this] {
    filter_->setFocus(Qt::ShortcutFocusReason);
    filter_->selectAll();
  });

  buttonRow_ = new QHBoxLayout;
  const std::pair<Request, const char*> labels[] = {{Request::kSelect, kSelect},
                                                    {Request::kInsert, kInsert},
                                                    {Request::kChange, kChange},
                                                    {Request::kDelete, kDelete}};
  // No button is auto-default, so Enter in the table reaches OnEnterKey instead of clicking a
  // button.
  for (const auto& [request, label] : labels) {
    auto* button = new QPushButton(label);
    button->setAutoDefault(false);
    buttons_[request] = button;
    buttonRow_->addWidget(button);
  }
  usedBy_ = new QPushButton(kUsedBy);
  usedBy_->setAutoDefault(false);
  buttonRow_->addWidget(usedBy_);
  buttonRow_->addStretch();
  close_ = new QPushButton(kClose);
  close_->setAutoDefault(false);
  buttonRow_->addWidget(close_);

  // A lookup offers only the choice; a list opened from the menu only the editing.
  Button(Request::kSelect)->setVisible(lookup);
  Button(Request::kSelect)->setDefault(lookup);
  for (Request request : {Request::kInsert, Request::kChange, Request::kDelete}) {
    Button(request)->setVisible(!lookup);
  }
  // Used By is offered only when editing a table other records can refer to.
  usedBy_->setVisible(!lookup && definition_.referable);

  connect(Button(Request::kSelect), &QPushButton::clicked, this, &RecordListWindow::Select);
  connect(Button(Request::kInsert), &QPushButton::clicked, this, &RecordListWindow::Insert);
  connect(Button(Request::kChange), &QPushButton::clicked, this, &RecordListWindow::Change);
  connect(Button(Request::kDelete), &QPushButton::clicked, this, &RecordListWindow::Delete);
  connect(usedBy_, &QPushButton::clicked, this, &RecordListWindow::ShowUsedBy);
  connect(close_, &QPushButton::clicked, this, &ChildWindow::CloseWindow);
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { CurrentRecordChanged(); });

  above_ = new QVBoxLayout;
  below_ = new QVBoxLayout;
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(above_);
  layout->addLayout(filterRow);
  layout->addWidget(view_, 1);
  layout->addLayout(below_);
  layout->addLayout(buttonRow_);
  view_->setFocus();

  // A change to a referenced table also reloads the list, because the names its reference columns
  // show may have changed.
  connect(&Session(), &EditorSession::TableChanged, this, [this](tables::TableKind kind) {
    const bool named = std::any_of(definition_.columns.begin(), definition_.columns.end(),
                                   [kind](const ListColumn& column) {
                                     return column.reference && column.reference->table == kind;
                                   });
    if (kind == definition_.table || named) Reload();
  });
}

// A load failure returns before the model is touched, so the list keeps its old rows.
std::optional<QString> RecordListWindow::Reload() {
  tables::TableSnapshot table(definition_.table);
  if (auto failure = Session().Load(definition_.table, table)) return failure;
  std::map<tables::TableKind, tables::TableSnapshot> referenced;
  for (const ListColumn& column : definition_.columns) {
    if (column.reference && !referenced.count(column.reference->table)) {
      // Each referenced table is peeked once, however many columns name it.
      referenced.emplace(column.reference->table, Session().Peek(column.reference->table));
    }
  }
  const std::optional<std::size_t> current = CurrentRecord();
  // If the current record disappears, the cursor stays at the same row number, which GoToRow
  // clamps to the rows left.
  const int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
  const int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
  model_->SetTables(std::move(table), std::move(referenced));
  // Columns are measured once, at the first load with rows, to fix columnsWidth_ for sizeHint. A
  // saved header layout is then restored over the measured widths.
  if (!columnsSized_ && model_->Rows() > 0) {
    // Measured before the last column stretches to the window's width.
    QHeaderView* header = view_->horizontalHeader();
    header->setStretchLastSection(false);
    view_->resizeColumnsToContents();
    columnsWidth_ = header->length();
    header->setStretchLastSection(true);
    columnsSized_ = true;
    const QVariant state = Remembered().value(SettingsKey());
    if (state.isValid()) header->restoreState(state.toByteArray());
  }
  const std::optional<int> again = current ? model_->RowOf(*current) : std::nullopt;
  GoToRow(again.value_or(row));
  // Only a later column is restored, because GoToRow already selects column 0.
  if (view_->currentIndex().isValid() && column > 0) {
    view_->setCurrentIndex(model_->index(view_->currentIndex().row(), column));
  }
  UpdateButtons();
  CurrentRecordChanged();
  return std::nullopt;
}

// The current record stays selected if the filter still keeps it; otherwise the first row is
// selected.
void RecordListWindow::Filter(const QString& text) {
  const std::optional<std::size_t> current = CurrentRecord();
  model_->SetFilter(text);
  const std::optional<int> again = current ? model_->RowOf(*current) : std::nullopt;
  GoToRow(again.value_or(0));
  UpdateButtons();
  CurrentRecordChanged();
}

QString RecordListWindow::SettingsKey() const {
  // For example, "Customers" with 6 columns gives "lists/Customers (6 columns)/header". Putting
  // the column count in the key keeps a saved layout from being applied to a definition with a
  // different number of columns.
  return QString(kListsGroup).arg(definition_.title).arg(definition_.columns.size()) + '/' +
         kHeaderKey;
}

// The model holds a reference to definition_, so it sees the new columns at the reload.
void RecordListWindow::Redefine(ListDefinition definition) {
  definition_ = std::move(definition);
  setWindowTitle(definition_.title);
  if (auto failure = Reload()) ShowFileError(this, *failure);
}

void RecordListWindow::AddButton(QPushButton* button) {
  button->setAutoDefault(false);
  // Before the stretch that keeps Close at the right end.
  buttonRow_->insertWidget(buttonRow_->indexOf(close_) - 1, button);
}

int RecordListWindow::ShownRowsHeight(int rows) const {
  const int rowHeight = view_->verticalHeader()->defaultSectionSize();
  // The height covers the header, `rows` default-height rows, the frame on both sides and room for
  // a horizontal scroll bar.
  return view_->horizontalHeader()->sizeHint().height() + rows * rowHeight +
         2 * view_->frameWidth() + view_->horizontalScrollBar()->sizeHint().height();
}

QSize RecordListWindow::sizeHint() const {
  constexpr int kWidest = 1000;
  const int columns =
      columnsWidth_ + 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width();
  const QMargins margins = layout()->contentsMargins();
  // The width is the measured columns plus frame, vertical scroll bar and margins, at most 1000
  // and never narrower than the base window.
  const int width = std::min(kWidest, columns + margins.left() + margins.right());
  // For example, 3 rows still get room for 5, and 300 rows get room for 25.
  const int rows = std::clamp(model_->Rows(), kFewestShownRows, kMostShownRows);
  // The height of everything besides the table is the layout's hint minus the view's own.
  const int others = layout()->sizeHint().height() - view_->sizeHint().height();
  return {std::max(width, ChildWindow::sizeHint().width()), others + ShownRowsHeight(rows)};
}

QWidget* RecordListWindow::InitialFocus() const {
  // A lookup starts in the filter, so typing narrows the list at once.
  if (mode_ == ListMode::kLookup) return filter_;
  return view_;
}

std::optional<std::size_t> RecordListWindow::CurrentRecord() const {
  const QModelIndex index = view_->currentIndex();
  if (!index.isValid()) return std::nullopt;
  return model_->RecordAt(index.row());
}

void RecordListWindow::GoToRecord(std::size_t record) {
  if (const auto row = model_->RowOf(record)) GoToRow(*row);
}

void RecordListWindow::GoToRow(int row) {
  if (model_->Rows() == 0) return;
  // The row is clamped and fetched before it is selected, so its index exists in the view. For
  // example, row 900 with 500 fetched fetches up to 1000.
  row = std::clamp(row, 0, model_->Rows() - 1);
  model_->FetchTo(row);
  view_->setCurrentIndex(model_->index(row, 0));
  view_->scrollTo(model_->index(row, 0));
}

void RecordListWindow::MoveBy(int rows) {
  if (model_->Rows() == 0) return;
  const int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
  GoToRow(row + rows);
}

int RecordListWindow::PageRows() const {
  // One row less than the viewport holds, so one row stays visible across a page step. At least 1
  // row, and the height floor of 1 keeps the division defined.
  const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
  return std::max(1, view_->viewport()->height() / rowHeight - 1);
}

void RecordListWindow::UpdateButtons() {
  Button(Request::kSelect)->setEnabled(model_->Rows() > 0);
  // For example, "12 of 340 records" while filtering, and "340 records" otherwise.
  count_->setText(model_->Filter().isEmpty()
                      ? QString(kRecordCount).arg(model_->Shown())
                      : QString(kFilteredCount).arg(model_->Rows()).arg(model_->Shown()));
}

bool RecordListWindow::Offers(Request request) const {
  // A hidden button also blocks its keyboard command from Navigate, for example Delete in a
  // lookup.
  if (!Button(request)->isVisibleTo(this)) {
    QApplication::beep();
    return false;
  }
  return true;
}

void RecordListWindow::Insert() { OpenForm(Request::kInsert); }
void RecordListWindow::Change() { OpenForm(Request::kChange); }

std::optional<FormRequest> PrepareFormRequest(EditorSession& session,
                                              const ListDefinition& definition, Request request,
                                              std::size_t index, QWidget* parent) {
  // A fresh snapshot is loaded, not the model's, so the form starts from the file as it is now.
  tables::TableSnapshot table(definition.table);
  if (auto failure = session.Load(definition.table, table)) {
    ShowFileError(parent, *failure);
    return std::nullopt;
  }
  if (auto problem = session.CheckWritable(definition.table)) {
    ShowFileError(parent, *problem);
    return std::nullopt;
  }
  FormRequest form;
  form.request = request;
  form.table = definition.table;
  form.recordNoun = definition.recordNoun;
  form.counter = definition.counter;
  if (request == Request::kInsert) {
    // PrepareInsert gives the new identifier and possibly a deleted slot to reuse. With a slot,
    // stored holds the deleted bytes that the write replaces; without one, index and stored keep
    // their defaults and the record is appended.
    const tables::InsertPlan plan = tables::PrepareInsert(table, definition.counter);
    form.record = definition.newRecord(plan.identifier);
    if (plan.reusedSlot) {
      form.index = *plan.reusedSlot;
      form.stored = table.CopyOf(*plan.reusedSlot);
    }
    return form;
  }
  // The form reads the record from the file as it is now.
  if (index >= table.Count()) {
    QApplication::beep();
    return std::nullopt;
  }
  form.index = index;
  form.stored = table.CopyOf(index);
  form.record = *form.stored;
  return form;
}

void RecordListWindow::OpenForm(Request request) {
  if (!Offers(request)) return;
  const std::optional<std::size_t> current = CurrentRecord();
  // Insert needs no current record; Change does.
  if (request != Request::kInsert && !current) {
    QApplication::beep();
    return;
  }
  std::optional<FormRequest> form =
      PrepareFormRequest(Session(), definition_, request, current.value_or(0), this);
  if (!form) {
    // On failure the list is reloaded, so it shows the file as it is now.
    Reload();
    return;
  }
  RecordForm* editor = definition_.makeForm(Session(), std::move(*form));
  // `current` is captured by value, so after the form finishes the list reloads and returns to
  // that record if it is still shown.
  connect(editor, &RecordForm::Finished, this, [this, current] {
    Reload();
    if (current) GoToRecord(*current);
  });
  OpenModal(editor);
}

// On failure the list is deleted and nullptr is returned.
RecordListWindow* ReadyToShow(RecordListWindow* list, ListMode mode, QWidget* messageParent) {
  if (auto failure = list->Reload()) {
    delete list;
    ShowFileError(messageParent, *failure);
    return nullptr;
  }
  // Browsing such a table is harmless; the user learns at once that it takes no change.
  if (mode == ListMode::kBrowse) {
    // A browse list of a table that takes no change is still shown, after the warning.
    if (auto problem = list->Session().CheckWritable(list->Definition().table)) {
      ShowFileError(messageParent, *problem);
    }
  }
  return list;
}

void RecordListWindow::Delete() {
  if (!Offers(Request::kDelete)) return;
  const std::optional<std::size_t> current = CurrentRecord();
  if (!current) {
    QApplication::beep();
    return;
  }
  // The record's position and bytes come from the model's snapshot.
  DeleteWithQuestion(Session(), definition_, model_->Table(), *current, this);
}

void DeleteWithQuestion(EditorSession& session, const ListDefinition& definition,
                        const tables::TableSnapshot& table, std::size_t index, QWidget* parent) {
  if (auto problem = session.CheckWritable(definition.table)) {
    ShowFileError(parent, *problem);
    return;
  }
  // Deleting stays allowed: the records that refer to this one keep its
  // number, and the user learns which they are before deciding.
  const QStringList users = ReferringRecords(session).Describe(definition.table, table.Id(index));
  QMessageBox question(QMessageBox::Question, kDeleteCaption, kDeleteQuestion,
                       QMessageBox::Yes | QMessageBox::No, parent);
  // Each referring record takes its own line under the heading.
  if (!users.isEmpty()) question.setInformativeText(kStillUsedBy + ("\n" + users.join('\n')));
  // Anything but Yes, including closing the box, beeps and deletes nothing.
  if (question.exec() != QMessageBox::Yes) {
    QApplication::beep();
    return;
  }
  // The change replaces the record with SoftDelete's bytes and keeps the old bytes so the deletion
  // can be undone.
  const tables::RecordChange change{definition.table, index, table.CopyOf(index),
                                    tables::SoftDelete(definition.table)};
  const QString text = DeleteText(definition.recordNoun, table.Id(index));
  if (auto failure = session.Commit(change, text)) ShowFileError(parent, *failure);
}

void RecordListWindow::Select() {
  if (!Offers(Request::kSelect)) return;
  const std::optional<std::size_t> current = CurrentRecord();
  if (!current) {
    QApplication::beep();
    return;
  }
  ChooseRecord(model_->Table().CopyOf(*current));
}

void RecordListWindow::ChooseRecord(tables::RecordBytes record) {
  // answered_ is set before CloseWindow, so closeEvent does not answer a second time with nothing.
  answered_ = true;
  if (answer_) answer_(std::move(record));
  CloseWindow();
}

void RecordListWindow::ShowUsedBy() {
  const std::optional<std::size_t> current = CurrentRecord();
  if (!current) {
    QApplication::beep();
    return;
  }
  const tables::TableSnapshot& table = model_->Table();
  // The Used By window opens as a separate child through the host, not as a modal window.
  Session().Host().ShowChild(
      new UsedByWindow(Session(), definition_.table, table.Id(*current), definition_.recordNoun));
}

void RecordListWindow::RowActivated() {
  if (mode_ == ListMode::kLookup) {
    Select();
  } else {
    Change();
  }
}

void RecordListWindow::Locate() {
  bool ok = false;
  // Identifiers are asked for in the range 0 to 65535.
  const int id = QInputDialog::getInt(this, kLocateCaption, kLocateLabel, 0, 0, 65535, 1, &ok);
  if (!ok) return;
  // Only the filtered rows are searched, and the first match is selected.
  for (int row = 0; row < model_->Rows(); ++row) {
    if (model_->Table().Id(model_->RecordAt(row)) == id) {
      GoToRow(row);
      return;
    }
  }
  QApplication::beep();
}

void RecordListWindow::Navigate(NavigationCommand command) {
  switch (command) {
    case NavigationCommand::kFirstPage: GoToRow(0); break;
    case NavigationCommand::kPriorPage: MoveBy(-PageRows()); break;
    case NavigationCommand::kPriorRecord: MoveBy(-1); break;
    case NavigationCommand::kLocate: Locate(); break;
    case NavigationCommand::kNextRecord: MoveBy(1); break;
    case NavigationCommand::kNextPage: MoveBy(PageRows()); break;
    case NavigationCommand::kLastPage: GoToRow(model_->Rows() - 1); break;
    case NavigationCommand::kSelect: Select(); break;
    case NavigationCommand::kInsert: Insert(); break;
    case NavigationCommand::kChange: Change(); break;
    case NavigationCommand::kDelete: Delete(); break;
    // There is no form field to recall a value into.
    case NavigationCommand::kPreviousValue: QApplication::beep(); break;
    case NavigationCommand::kHelp: ChildWindow::Navigate(command); break;
  }
}

void RecordListWindow::CommitEdit(std::size_t record, int column, const QVariant& value) {
  const tables::TableSnapshot& table = model_->Table();
  const ColumnEdit& edit = *definition_.columns[static_cast<std::size_t>(column)].edit;
  // The position comes from a queued call, so it is checked against the current table. An
  // unchanged value commits nothing.
  if (record >= table.Count() || value == model_->EditValue(record, column)) return;
  const tables::RecordBytes before = table.CopyOf(record);
  tables::RecordBytes after = before;
  switch (edit.kind) {
    case ColumnEdit::Kind::kText:
      tables::WriteText(after.data(), edit.field, value.toString().toLatin1().toStdString());
      break;
    case ColumnEdit::Kind::kNumber:
      // For example, with a range of 1 to 99, a typed 150 is written as 99.
      tables::WriteNumber(
          after.data(), edit.field,
          std::clamp(static_cast<long>(value.toLongLong()), edit.lowest, edit.highest));
      break;
    case ColumnEdit::Kind::kFlag:
      // Checked writes the column's `on` value, and unchecked writes 0.
      tables::WriteNumber(after.data(), edit.field, value.toInt() == Qt::Checked ? edit.lowest : 0);
      break;
  }
  // The rule sees the edited record and may change it further or refuse it, in which case nothing
  // is written.
  if (edit.rule && !edit.rule(after, this)) return;
  if (after == before) return;
  if (auto problem = Session().CheckWritable(definition_.table)) {
    ShowFileError(this, *problem);
    return;
  }
  const tables::RecordChange change{definition_.table, record, before, after};
  if (auto failure =
          Session().Commit(change, ChangeText(definition_.recordNoun, table.Id(record)))) {
    ShowFileError(this, *failure);
    return;
  }
  // The saved callback runs only after a successful commit and receives both versions of the
  // record.
  if (edit.saved) edit.saved(before, after, this);
}

void RecordListWindow::closeEvent(QCloseEvent* event) {
  // The header layout is saved only once it has been sized, so an empty list stores nothing.
  if (columnsSized_) {
    Remembered().setValue(SettingsKey(), view_->horizontalHeader()->saveState());
  }
  ChildWindow::closeEvent(event);
  if (event->isAccepted() && !answered_) {
    answered_ = true;
    if (answer_) answer_(std::nullopt);
  }
}

} // namespace kvn::kvfm
