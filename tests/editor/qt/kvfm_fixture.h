// What the editor's window tests share: a main frame on a temporary tables
// folder with its own kvfmp.ini, the table files read and written directly,
// the menus and child windows found as a user finds them, and every message
// box answered from a queue so that no test can hang on one.
#pragma once

#include <QAbstractItemView>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <vector>

#include "dbformat/records.h"
#include "editor/qt/main_frame.h"
#include "editor/tables/table_kind.h"

namespace kvn::kvfm::test {

using Bytes = std::vector<unsigned char>;

template <class Record>
Bytes Encoded(const std::vector<Record>& records) {
  Bytes bytes(records.size() * Record::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    Record::Encode(records[i], bytes.data() + i * Record::kLength);
  }
  return bytes;
}

// An action of `type` (4, vital, unless given) chosen at any attitude.
inline db::ActionRecord ActionOf(std::uint16_t id, const char* verb, std::uint8_t type = 4) {
  db::ActionRecord action;
  action.ACTIONID = id;
  action.VERB = verb;
  action.ACTIONTYPE = type;
  action.MINATTITUDE = -100;
  action.MAXATTITUDE = 100;
  return action;
}

inline Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class KvfmFixture : public QObject {
protected:
  // For initTestCase, init and cleanup.
  void StartAnsweringMessageBoxes();
  void OpenFrame();
  void CloseFrame();

  QString TablePath(tables::TableKind kind) const;
  Bytes FileBytes(tables::TableKind kind) const;
  void Put(tables::TableKind kind, const Bytes& bytes) const;
  QAction* MenuItem(const QString& menu, const QString& item) const;
  // Copies the five tables of `folder` (the sample game's, next to kvtest)
  // into the editor's folder.
  void CopyTablesFrom(const QString& folder) const;
  // The lines `kvtest` (at `program`) prints when it runs `script` in its
  // terminal mode on the editor's tables, with a fixed clock and every
  // question answered No; empty when it failed.
  QString RunKvtest(const QString& program, const QByteArray& script) const;
  template <class Window>
  Window* Current() const {
    QMdiSubWindow* frame = frame_->Area()->currentSubWindow();
    return frame ? qobject_cast<Window*>(frame->widget()) : nullptr;
  }
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Types the value into the spin box and enters it.
  static void Type(QSpinBox* spin, int value);
  // Edits the cell of a list as a user does: F2, the text in place of what
  // it holds, Enter.
  static void EditCell(QAbstractItemView* view, int row, int column, const QString& text);

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<QTemporaryDir> config_;
  std::unique_ptr<MainFrame> frame_;
  // The answers to the next message boxes; a box with none queued is closed
  // and counted as unexpected.
  QList<QMessageBox::StandardButton> answers_;
  // Set: a box with no answer queued is closed as with Escape, and not
  // counted as unexpected.
  bool dismissUnexpected_ = false;
  // The text and the informative text of every box answered.
  QStringList shown_;
  QStringList shownDetails_;
  QStringList unexpected_;

private:
  void AnswerMessageBoxes();

  QTimer boxes_;
  // What the lists remember between runs, apart from the user's own.
  QTemporaryDir settings_;
};

} // namespace kvn::kvfm::test
