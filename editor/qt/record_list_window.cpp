#include "editor/qt/record_list_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editor/qt/editor_session.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/record_form.h"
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
constexpr const char* kDeleteQuestion = "Are you sure?";
constexpr const char* kDeleteCaption = "Delete Record";
constexpr const char* kDeleteText = "Delete %1 %2";
constexpr const char* kStillUsedBy = "It is still used by:";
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
  OnEnterKey(view_, [this] { RowActivated(); });
  connect(view_, &QTableView::doubleClicked, this, &RecordListWindow::RowActivated);

  buttonRow_ = new QHBoxLayout;
  const std::pair<Request, const char*> labels[] = {{Request::kSelect, kSelect},
                                                    {Request::kInsert, kInsert},
                                                    {Request::kChange, kChange},
                                                    {Request::kDelete, kDelete}};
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
  const bool lookup = mode_ == ListMode::kLookup;
  Button(Request::kSelect)->setVisible(lookup);
  Button(Request::kSelect)->setDefault(lookup);
  for (Request request : {Request::kInsert, Request::kChange, Request::kDelete}) {
    Button(request)->setVisible(!lookup);
  }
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
  layout->addWidget(view_);
  layout->addLayout(below_);
  layout->addLayout(buttonRow_);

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
  CurrentRecordChanged();
  return std::nullopt;
}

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

void RecordListWindow::Insert() { OpenForm(Request::kInsert); }
void RecordListWindow::Change() { OpenForm(Request::kChange); }

std::optional<FormRequest> PrepareFormRequest(EditorSession& session,
                                              const ListDefinition& definition, Request request,
                                              std::size_t index, QWidget* parent) {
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
  if (request == Request::kInsert) {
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
  if (request != Request::kInsert && !current) {
    QApplication::beep();
    return;
  }
  std::optional<FormRequest> form =
      PrepareFormRequest(Session(), definition_, request, current.value_or(0), this);
  if (!form) {
    Reload();
    return;
  }
  RecordForm* editor = definition_.makeForm(Session(), std::move(*form));
  connect(editor, &RecordForm::Finished, this, [this, current] {
    Reload();
    if (current) GoToRecord(*current);
  });
  OpenModal(editor);
}

RecordListWindow* ReadyToShow(RecordListWindow* list, ListMode mode, QWidget* messageParent) {
  if (auto failure = list->Reload()) {
    delete list;
    ShowFileError(messageParent, *failure);
    return nullptr;
  }
  // Browsing such a table is harmless; the user learns at once that it takes no change.
  if (mode == ListMode::kBrowse) {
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
  if (!users.isEmpty()) question.setInformativeText(kStillUsedBy + ("\n" + users.join('\n')));
  if (question.exec() != QMessageBox::Yes) {
    QApplication::beep();
    return;
  }
  const tables::RecordChange change{definition.table, index, table.CopyOf(index),
                                    tables::SoftDelete(definition.table)};
  const QString text = QString(kDeleteText).arg(definition.recordNoun).arg(table.Id(index));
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

void RecordListWindow::closeEvent(QCloseEvent* event) {
  ChildWindow::closeEvent(event);
  if (event->isAccepted() && !answered_) {
    answered_ = true;
    if (answer_) answer_(std::nullopt);
  }
}

} // namespace kvn::kvfm
