#include "editor/qt/record_list_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editor/qt/editor_session.h"
#include "editor/qt/record_form.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kSelect = "&Select";
constexpr const char* kInsert = "&Insert";
constexpr const char* kChange = "&Change";
constexpr const char* kDelete = "&Delete";
constexpr const char* kClose = "Close";
constexpr const char* kDeleteQuestion = "Are you sure?";
constexpr const char* kDeleteCaption = "Delete Record";
constexpr const char* kDeleteText = "Delete %1 %2";
constexpr const char* kLocateCaption = "Locate Record";
constexpr const char* kLocateLabel = "Identifier:";

} // namespace

RecordListWindow::RecordListWindow(EditorSession& session, ListDefinition definition, ListMode mode)
    : ChildWindow(session, definition.helpContext),
      definition_(std::move(definition)),
      mode_(mode),
      model_(new RecordListModel(definition_, this)),
      view_(new QTableView) {
  setWindowTitle(definition_.title);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setAlternatingRowColors(true);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->installEventFilter(this);
  connect(view_, &QTableView::doubleClicked, this, &RecordListWindow::RowActivated);

  auto* buttons = new QHBoxLayout;
  const std::pair<Request, const char*> labels[] = {{Request::kSelect, kSelect},
                                                    {Request::kInsert, kInsert},
                                                    {Request::kChange, kChange},
                                                    {Request::kDelete, kDelete}};
  for (const auto& [request, label] : labels) {
    auto* button = new QPushButton(label);
    button->setAutoDefault(false);
    buttons_[request] = button;
    buttons->addWidget(button);
  }
  buttons->addStretch();
  close_ = new QPushButton(kClose);
  close_->setAutoDefault(false);
  buttons->addWidget(close_);

  // A lookup offers only the choice; a list opened from the menu only the editing.
  const bool lookup = mode_ == ListMode::kLookup;
  Button(Request::kSelect)->setVisible(lookup);
  Button(Request::kSelect)->setDefault(lookup);
  for (Request request : {Request::kInsert, Request::kChange, Request::kDelete}) {
    Button(request)->setVisible(!lookup);
  }

  connect(Button(Request::kSelect), &QPushButton::clicked, this, &RecordListWindow::Select);
  connect(Button(Request::kInsert), &QPushButton::clicked, this, &RecordListWindow::Insert);
  connect(Button(Request::kChange), &QPushButton::clicked, this, &RecordListWindow::Change);
  connect(Button(Request::kDelete), &QPushButton::clicked, this, &RecordListWindow::Delete);
  connect(close_, &QPushButton::clicked, this, &ChildWindow::CloseWindow);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  layout->addLayout(buttons);

  connect(&Session(), &EditorSession::TableChanged, this, [this](tables::TableKind kind) {
    if (kind == definition_.table) Reload();
  });
}

std::optional<QString> RecordListWindow::Reload() {
  tables::TableSnapshot table(definition_.table);
  if (auto failure = Session().Load(definition_.table, table)) return failure;
  const std::optional<std::size_t> current = CurrentRecord();
  const int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
  model_->SetTable(std::move(table));
  if (!columnsSized_ && model_->rowCount() > 0) {
    // Measured before the last column stretches to the window's width.
    view_->horizontalHeader()->setStretchLastSection(false);
    view_->resizeColumnsToContents();
    columnsWidth_ = view_->horizontalHeader()->length();
    view_->horizontalHeader()->setStretchLastSection(true);
    columnsSized_ = true;
  }
  const std::optional<int> again = current ? model_->RowOf(*current) : std::nullopt;
  GoToRow(again.value_or(row));
  UpdateButtons();
  return std::nullopt;
}

QSize RecordListWindow::sizeHint() const {
  constexpr int kWidest = 900;
  constexpr int kHeight = 360;
  const int columns =
      columnsWidth_ + 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width();
  const QMargins margins = layout()->contentsMargins();
  const int width = std::min(kWidest, columns + margins.left() + margins.right());
  return {std::max(width, ChildWindow::sizeHint().width()), kHeight};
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
  if (model_->rowCount() == 0) return;
  row = std::clamp(row, 0, model_->rowCount() - 1);
  view_->setCurrentIndex(model_->index(row, 0));
  view_->scrollTo(model_->index(row, 0));
}

void RecordListWindow::MoveBy(int rows) {
  if (model_->rowCount() == 0) return;
  const int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
  GoToRow(row + rows);
}

int RecordListWindow::PageRows() const {
  const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
  return std::max(1, view_->viewport()->height() / rowHeight - 1);
}

void RecordListWindow::UpdateButtons() {
  Button(Request::kSelect)->setEnabled(model_->rowCount() > 0);
}

bool RecordListWindow::Offers(Request request) const {
  if (!Button(request)->isVisibleTo(this)) {
    QApplication::beep();
    return false;
  }
  return true;
}

bool RecordListWindow::CanWrite() {
  if (auto problem = Session().CheckWritable(definition_.table)) {
    ShowFileError(this, *problem);
    return false;
  }
  return true;
}

void RecordListWindow::Insert() { OpenForm(Request::kInsert); }
void RecordListWindow::Change() { OpenForm(Request::kChange); }

void RecordListWindow::OpenForm(Request request) {
  if (!Offers(request)) return;
  const std::optional<std::size_t> current = CurrentRecord();
  if (request != Request::kInsert && !current) {
    QApplication::beep();
    return;
  }
  tables::TableSnapshot table(definition_.table);
  if (auto failure = Session().Load(definition_.table, table)) {
    ShowFileError(this, *failure);
    return;
  }
  if (!CanWrite()) return;

  FormRequest form;
  form.request = request;
  form.table = definition_.table;
  form.recordNoun = definition_.recordNoun;
  if (request == Request::kInsert) {
    const tables::InsertPlan plan = tables::PrepareInsert(table, definition_.counter);
    form.record = definition_.newRecord(plan.identifier);
    if (plan.reusedSlot) {
      form.index = *plan.reusedSlot;
      form.stored = table.CopyOf(*plan.reusedSlot);
    }
  } else {
    // The form reads the record under the cursor from the file as it is now.
    if (*current >= table.Count()) {
      Reload();
      QApplication::beep();
      return;
    }
    form.index = *current;
    form.stored = table.CopyOf(*current);
    form.record = *form.stored;
  }

  RecordForm* editor = definition_.makeForm(Session(), std::move(form));
  connect(editor, &RecordForm::Finished, this, [this, current] {
    Reload();
    if (current) GoToRecord(*current);
  });
  OpenModal(editor);
}

void RecordListWindow::Delete() {
  if (!Offers(Request::kDelete)) return;
  const std::optional<std::size_t> current = CurrentRecord();
  if (!current) {
    QApplication::beep();
    return;
  }
  if (!CanWrite()) return;
  const auto answer = QMessageBox::question(this, kDeleteCaption, kDeleteQuestion,
                                            QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) {
    QApplication::beep();
    return;
  }
  const tables::TableSnapshot& table = model_->Table();
  const tables::RecordChange change{definition_.table, *current, table.CopyOf(*current),
                                    tables::SoftDelete(definition_.table)};
  const QString text = QString(kDeleteText).arg(definition_.recordNoun).arg(table.Id(*current));
  if (auto failure = Session().Commit(change, text)) {
    ShowFileError(this, *failure);
  }
}

void RecordListWindow::Select() {
  if (!Offers(Request::kSelect)) return;
  const std::optional<std::size_t> current = CurrentRecord();
  if (!current) {
    QApplication::beep();
    return;
  }
  answered_ = true;
  if (answer_) answer_(model_->Table().CopyOf(*current));
  CloseWindow();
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
  const int id = QInputDialog::getInt(this, kLocateCaption, kLocateLabel, 0, 0, 65535, 1, &ok);
  if (!ok) return;
  for (int row = 0; row < model_->rowCount(); ++row) {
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
    case NavigationCommand::kLastPage: GoToRow(model_->rowCount() - 1); break;
    case NavigationCommand::kSelect: Select(); break;
    case NavigationCommand::kInsert: Insert(); break;
    case NavigationCommand::kChange: Change(); break;
    case NavigationCommand::kDelete: Delete(); break;
    case NavigationCommand::kPreviousValue: QApplication::beep(); break;
    case NavigationCommand::kHelp: ChildWindow::Navigate(command); break;
  }
}

bool RecordListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      RowActivated();
      return true;
    }
  }
  return ChildWindow::eventFilter(watched, event);
}

void RecordListWindow::closeEvent(QCloseEvent* event) {
  ChildWindow::closeEvent(event);
  if (event->isAccepted() && !answered_) {
    answered_ = true;
    if (answer_) answer_(std::nullopt);
  }
}

} // namespace kvn::kvfm
