/*
 * Lists in a dock what the definition checks find in the session's folder. Refresh loads the
 * definition set, runs CheckDefinitions and then CheckCycles, and rebuilds the list so that row i
 * shows problems_[i]. Each table change restarts a single-shot timer, so a burst of changes ends
 * in one Refresh. OpenCurrent relies on that row order to open the record of the highlighted
 * problem as a child window of the host.
 */
#include "editor/qt/problems_panel.h"

#include <QApplication>
#include <QListWidget>
#include <QStyle>

#include "editor/qt/editor_session.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/record_form.h"
#include "editor/qt/window_host.h"
#include "editor/qt/window_registry.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kTitle = "Problems";
constexpr const char* kNone = "No problems found.";
constexpr const char* kWarningTip = "Worth a look: the engine copes with it";
// Several tables change at once when another program writes them: one check after them.
constexpr int kSettleMilliseconds = 100;

} // namespace

ProblemsPanel::ProblemsPanel(EditorSession& session, QWidget* parent)
    : QDockWidget(kTitle, parent), session_(session), list_(new QListWidget) {
  // QMainWindow's saveState and restoreState tell docks apart by their object name.
  setObjectName(kTitle);
  // Closable and movable but not floatable: the panel cannot leave the main window.
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  list_->setUniformItemSizes(true);
  list_->setWordWrap(false);
  setWidget(list_);
  OnEnterKey(list_, [this] { OpenCurrent(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, &ProblemsPanel::OpenCurrent);
  pending_.setSingleShot(true);
  pending_.setInterval(kSettleMilliseconds);
  connect(&pending_, &QTimer::timeout, this, &ProblemsPanel::Refresh);
  // Each change restarts the 100 ms wait, so the check runs 100 ms after the last change of a
  // burst. qOverload picks the start that uses the set interval.
  connect(&session_, &EditorSession::TableChanged, &pending_, qOverload<>(&QTimer::start));
  Refresh();
}

void ProblemsPanel::Refresh() {
  tables::DefinitionSet set;
  problems_.clear();
  // A folder that cannot be read shows nothing here; the windows that need it say why.
  if (!tables::LoadDefinitionSet(session_.Folder().toStdString(), set)) {
    problems_ = tables::CheckDefinitions(set);
    // Cycle warnings follow the definition problems, and the list keeps that order.
    for (tables::DefinitionProblem& warning : tables::CheckCycles(set)) {
      problems_.push_back(std::move(warning));
    }
  }
  list_->clear();
  const QIcon problem = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (const tables::DefinitionProblem& found : problems_) {
    auto* item =
        new QListWidgetItem(found.warning ? warning : problem, QString::fromStdString(found.text));
    if (found.warning) item->setToolTip(kWarningTip);
    list_->addItem(item);
  }
  // This placeholder row has no problem behind it, so OpenCurrent beeps on it.
  if (problems_.empty()) list_->addItem(kNone);
  // With problems, the title shows their number, such as "Problems (3)".
  setWindowTitle(problems_.empty() ? QString(kTitle)
                                   : QStringLiteral("%1 (%2)").arg(kTitle).arg(problems_.size()));
}

void ProblemsPanel::OpenCurrent() {
  const int row = list_->currentRow();
  // Beeps when no row is current, on the placeholder row, and on a problem that names no record.
  if (row < 0 || static_cast<std::size_t>(row) >= problems_.size() ||
      !problems_[static_cast<std::size_t>(row)].record) {
    QApplication::beep();
    return;
  }
  const tables::DefinitionProblem& chosen = problems_[static_cast<std::size_t>(row)];
  // If FormForRecord makes no form, nothing opens. Otherwise the form is shown as a child window
  // of the host.
  if (RecordForm* form =
          FormForRecord(session_, chosen.table, *chosen.record, std::nullopt, parentWidget())) {
    session_.Host().ShowChild(form);
  }
}

} // namespace kvn::kvfm
