/*
 * Gives each window test a fresh main frame on a temporary tables folder, lets it read and write
 * the table files directly, and finds menu items by their visible text. A 20 ms timer answers
 * message boxes from the answers_ queue and records their texts. StartAnsweringMessageBoxes runs
 * once before any frame opens, and OpenFrame and CloseFrame bracket each test. CloseFrame fails
 * the test if a box came unasked or a queued answer went unused.
 */
#include "kvfm_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>

#include "dbformat/table_file.h"
#include "editor/qt/remembered.h"

namespace kvn::kvfm::test {

// A message box runs its own modal loop, so the test's next line cannot answer it. The timer keeps
// firing inside that loop.
void KvfmFixture::StartAnsweringMessageBoxes() {
  connect(&boxes_, &QTimer::timeout, this, &KvfmFixture::AnswerMessageBoxes);
  boxes_.start(20);
  // The lists' remembered state goes to the temporary settings_ folder instead of the user's own
  // settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
}

// The queues and Remembered() are emptied and new folders made before the frame is built. This way
// no state carries over from the previous test.
void KvfmFixture::OpenFrame() {
  folder_ = std::make_unique<QTemporaryDir>();
  config_ = std::make_unique<QTemporaryDir>();
  qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
  answers_.clear();
  dismissUnexpected_ = false;
  Remembered().clear();
  shown_.clear();
  shownDetails_.clear();
  unexpected_.clear();
  frame_ = std::make_unique<MainFrame>(folder_->path());
  frame_->show();
  QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
}

void KvfmFixture::CloseFrame() {
  frame_.reset();
  QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join(" | ")));
  QVERIFY2(answers_.isEmpty(), "a message box that was to come did not");
}

QString KvfmFixture::TablePath(tables::TableKind kind) const {
  return folder_->filePath(tables::LayoutOf(kind).fileName);
}

Bytes KvfmFixture::FileBytes(tables::TableKind kind) const {
  // A missing or unreadable file reads as empty bytes, so an absent table compares equal to
  // Bytes{}.
  return db::ReadFileBytes(TablePath(kind).toStdString()).value_or(Bytes{});
}

void KvfmFixture::Put(tables::TableKind kind, const Bytes& bytes) const {
  // A failing QVERIFY returns from this helper only, and the calling test goes on.
  QVERIFY(db::WriteFileAtomically(TablePath(kind).toStdString(), bytes));
}

// Both texts must match exactly, ampersands included, as in "&Database" and "&Mindsets...". Null
// is returned when no match is found.
QAction* KvfmFixture::MenuItem(const QString& menu, const QString& item) const {
  for (QAction* top : frame_->menuBar()->actions()) {
    if (top->text() != menu) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->text() == item) return action;
    }
  }
  return nullptr;
}

void KvfmFixture::CopyTablesFrom(const QString& folder) const {
  // QFile::copy does not overwrite, so each table must not yet exist in the editor's folder.
  for (tables::TableKind kind : tables::kAllTables) {
    const QString name = tables::LayoutOf(kind).fileName;
    QVERIFY(QFile::copy(folder + "/" + name, TablePath(kind)));
  }
}

QString KvfmFixture::RunKvtest(const QString& program, const QByteArray& script) const {
  QFile file(folder_->filePath("world.kvs"));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(script);
  file.close();
  QProcess kvtest;
  kvtest.start(program, {"--console", "--definitions", folder_->path(), "--script", file.fileName(),
                         "--answers", "no", "--clock", "1000"});
  // A timeout after 60 seconds or a nonzero exit gives an empty string. Only standard output is
  // returned.
  if (!kvtest.waitForFinished(60000) || kvtest.exitCode() != 0) return {};
  return QString::fromUtf8(kvtest.readAllStandardOutput());
}

// Selecting all first makes the typed digits replace the value rather than join it.
void KvfmFixture::Type(QSpinBox* spin, int value) {
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(value));
  QTest::keyClick(spin, Qt::Key_Return);
}

void KvfmFixture::EditCell(QAbstractItemView* view, int row, int column, const QString& text) {
  // The offscreen platform lets the frame go inactive as an editor closes.
  view->window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(view->window()));
  view->setCurrentIndex(view->model()->index(row, column));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor && editor != view);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  // The editor hands its value over once it has closed, and the list writes it after that.
  for (int round = 0; round < 3; ++round) QApplication::processEvents();
}

// Each tick handles at most one visible modal QMessageBox. With answers queued, the first answer
// is clicked; for example, {No, Yes} answers two delete confirmations in turn. With none queued,
// the box is cancelled and its text goes to shown_ if dismissUnexpected_ is set, otherwise to
// unexpected_.
void KvfmFixture::AnswerMessageBoxes() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  if (answers_.isEmpty()) {
    if (dismissUnexpected_) {
      shown_ << box->text();
    } else {
      unexpected_ << box->text();
    }
    box->done(QMessageBox::Cancel);
    return;
  }
  shown_ << box->text();
  shownDetails_ << box->informativeText();
  box->button(answers_.takeFirst())->click();
}

} // namespace kvn::kvfm::test
