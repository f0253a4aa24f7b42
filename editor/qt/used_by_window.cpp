/*
 * Finds and shows the records that refer to one record. ReferringRecords takes a snapshot of each
 * referring table from the session and indexes its references. To lists the referrers of a table
 * and id; Referrer and Where turn each reference into the referring record's bytes and a phrase
 * for where the reference stands. UsedByWindow builds a fresh ReferringRecords on every Refresh
 * and fills a read-only table with one row per reference. It keeps references_ in the same row
 * order, so a row number picks its reference when a form is opened. It refreshes when the session
 * reports a change to a referring table and after each opened form finishes.
 */
#include "editor/qt/used_by_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/qt/editor_session.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/record_form.h"
#include "editor/qt/record_list_window.h"
#include "editor/qt/record_names.h"
#include "editor/qt/window_registry.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kTitle = "Used By %1 %2";
constexpr const char* kHelpContext = "~ID_INTERFACE";
constexpr const char* kRecordColumn = "Record";
constexpr const char* kIdColumn = "ID";
constexpr const char* kNameColumn = "Name";
constexpr const char* kWhereColumn = "Refers to it as";
constexpr const char* kNoUsers = "No record refers to it.";
constexpr const char* kOpen = "&Open";
constexpr const char* kClose = "Close";
constexpr const char* kReferrerLine = "%1 %2 \"%3\": %4";

constexpr const char* kStrategyGoal = "goal";
constexpr const char* kStep = "step %1";
constexpr const char* kContentStep = "content step %1";
constexpr const char* kStepCriterion = "target criterion of step %1";
constexpr const char* kIncludedGoal = "included goal";
constexpr const char* kIdentityAction = "action flag";
constexpr const char* kFunctionModule = "function module";

} // namespace

ReferringRecords::ReferringRecords(const EditorSession& session) {
  for (tables::TableKind kind : tables::kReferringTables) {
    // Each snapshot is kept in tables_ so that Referrer can later read a referring record by its
    // index.
    tables_.emplace(kind, session.Peek(kind));
    index_.Add(tables_.at(kind));
  }
}

const unsigned char* ReferringRecords::Referrer(const tables::Reference& reference) const {
  // at throws std::out_of_range when reference.from is not one of the snapshotted tables.
  return tables_.at(reference.from).Record(reference.index);
}

QString ReferringRecords::Where(const tables::Reference& reference) {
  // Steps are counted from 1, as the strategy form shows them.
  const auto step = static_cast<qulonglong>(reference.slot + 1);
  switch (reference.kind) {
    case tables::ReferenceKind::kStrategyGoal: return kStrategyGoal;
    case tables::ReferenceKind::kStepAction:
    // Actions and component strategies both stand in strategy steps, so they read the same.
    case tables::ReferenceKind::kComponentStrategy: return QString(kStep).arg(step);
    case tables::ReferenceKind::kContentStepAction: return QString(kContentStep).arg(step);
    case tables::ReferenceKind::kStepCriterion: return QString(kStepCriterion).arg(step);
    case tables::ReferenceKind::kIncludedGoal: return kIncludedGoal;
    case tables::ReferenceKind::kIdentityAction: return kIdentityAction;
    case tables::ReferenceKind::kFunctionModule: return kFunctionModule;
  }
  // Reached only for a kind outside the cases above, giving empty text.
  return {};
}

QStringList ReferringRecords::Describe(tables::TableKind table, std::uint16_t id) const {
  QStringList lines;
  for (const tables::Reference& reference : To(table, id)) {
    const unsigned char* record = Referrer(reference);
    // The noun and the name come from the referring record's own bytes, and the id from the
    // reference.
    lines << QString(kReferrerLine)
                 .arg(RecordNoun(reference.from, record))
                 .arg(reference.fromId)
                 .arg(RecordName(reference.from, record), Where(reference));
  }
  return lines;
}

UsedByWindow::UsedByWindow(EditorSession& session, tables::TableKind table, std::uint16_t id,
                           const QString& noun)
    : ChildWindow(session, kHelpContext),
      table_(table),
      id_(id),
      view_(new QTableView),
      none_(new QLabel(kNoUsers)),
      open_(new QPushButton(kOpen)) {
  setWindowTitle(QString(kTitle).arg(noun).arg(id));
  view_->setModel(&model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows are read only; records are changed in the form opened from a row.
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setStretchLastSection(true);
  OnEnterKey(view_, [this] { OpenCurrent(); });
  connect(view_, &QTableView::doubleClicked, this, &UsedByWindow::OpenCurrent);

  auto* close = new QPushButton(kClose);
  // Neither button is auto-default, so Enter is left to the view's own Enter handler.
  open_->setAutoDefault(false);
  close->setAutoDefault(false);
  connect(open_, &QPushButton::clicked, this, &UsedByWindow::OpenCurrent);
  connect(close, &QPushButton::clicked, this, &ChildWindow::CloseWindow);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open_);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  layout->addWidget(none_);
  layout->addLayout(buttons);

  connect(&Session(), &EditorSession::TableChanged, this, [this](tables::TableKind kind) {
    const auto& referring = tables::kReferringTables;
    // Changes to tables that cannot refer are ignored; any other change rebuilds the list.
    if (std::find(std::begin(referring), std::end(referring), kind) != std::end(referring)) {
      Refresh();
    }
  });
  Refresh();
  resize(560, 260);
}

void UsedByWindow::Refresh() {
  // A new snapshot of every referring table each time, so the rows follow the files as they now
  // stand.
  const ReferringRecords records(Session());
  references_ = records.To(table_, id_);
  model_.clear();
  // clear() also removes the header labels, so they are set again.
  model_.setHorizontalHeaderLabels({kRecordColumn, kIdColumn, kNameColumn, kWhereColumn});
  for (const tables::Reference& reference : references_) {
    const unsigned char* record = records.Referrer(reference);
    auto* id = new QStandardItem(QString::number(reference.fromId));
    id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model_.appendRow({new QStandardItem(RecordNoun(reference.from, record)), id,
                      new QStandardItem(RecordName(reference.from, record)),
                      new QStandardItem(ReferringRecords::Where(reference))});
  }
  view_->resizeColumnsToContents();
  none_->setVisible(references_.empty());
  // The first row is made current so that Enter or Open works at once.
  if (!references_.empty()) view_->setCurrentIndex(model_.index(0, 0));
}

void UsedByWindow::OpenCurrent() {
  const QModelIndex current = view_->currentIndex();
  // No current row, as when the list is empty: a beep and nothing else.
  if (!current.isValid()) {
    QApplication::beep();
    return;
  }
  // Rows and references_ are built in the same order, so the row number picks the matching
  // reference.
  const tables::Reference reference = references_[static_cast<std::size_t>(current.row())];
  RecordForm* form =
      FormForRecord(Session(), reference.from, reference.index, reference.fromId, this);
  if (!form) {
    // The list is rebuilt to match the files, since the record may be gone.
    Refresh();
    return;
  }
  // The list is rebuilt once the form is done, since the change may have added or removed the
  // reference.
  connect(form, &RecordForm::Finished, this, &UsedByWindow::Refresh);
  OpenModal(form);
}

} // namespace kvn::kvfm
