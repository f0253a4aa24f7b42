// What the windows of one main frame share: the folder's tables, the undo
// stack of every record change, the names of the user-defined scores, and
// the records the forms last wrote.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>
#include <map>
#include <optional>

#include "common/kvfmp_ini.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/record_change.h"
#include "editor/tables/table_set.h"

namespace kvn::kvfm {

class WindowHost;

class EditorSession : public QObject {
  Q_OBJECT

public:
  explicit EditorSession(const QString& folder, QObject* parent = nullptr);

  const tables::TableSet& Tables() const { return tables_; }
  QString Folder() const { return QString::fromStdString(tables_.Folder()); }
  QUndoStack& UndoStack() { return undoStack_; }

  void SetHost(WindowHost* host) { host_ = host; }
  WindowHost& Host() const { return *host_; }
  // The windows the session's frame can open.
  WindowRegistry& Windows() { return windows_; }

  // Reads a whole table, creating its file empty when missing. Returns the
  // message naming the file when it cannot be read.
  std::optional<QString> Load(tables::TableKind kind, tables::TableSnapshot& snapshot) const;
  // Reads a whole table as it is, without creating it: a missing or
  // unreadable table reads as empty.
  tables::TableSnapshot Peek(tables::TableKind kind) const;
  // Why the table cannot take a change now, if it cannot.
  std::optional<QString> CheckWritable(tables::TableKind kind) const;

  // Writes the change and keeps it on the undo stack as `text`. Returns the
  // message naming the file when nothing was written.
  std::optional<QString> Commit(tables::RecordChange change, const QString& text);
  // Writes `record` as a new record of `table`, numbered by `counter`
  // against the table as it is at that moment (another program may have
  // inserted meanwhile), and keeps it on the undo stack, named by `noun`.
  // `record` gets the bytes written. Returns the message naming the file
  // when nothing was written.
  std::optional<QString> Insert(tables::TableKind table, tables::RecordBytes& record,
                                const tables::CounterRule& counter, const QString& noun);
  // Writes an undone or redone change; false (the user has been told) when
  // the table would not take it.
  bool Reapply(tables::RecordChange& change);

  // The names of the user-defined scores, as kvfmp.ini gives them.
  const kvfmp::UserParameterNames& UserParameterNames() const { return userParameterNames_; }
  void ReloadUserParameterNames();
  std::optional<QString> SaveUserParameterNames(const kvfmp::UserParameterNames& names);

  // What the form `form` wrote last in this run, for "Previous value".
  const tables::RecordBytes* LastWritten(const QString& form) const;
  void RememberWritten(const QString& form, const tables::RecordBytes& record);

signals:
  // The table's file changed, through this editor or another program.
  void TableChanged(tables::TableKind kind);
  // Something the user must be told that no window asked for (a failed undo).
  void Problem(const QString& message);
  // Worth a word in the status bar, needing no answer.
  void Notice(const QString& message);

private:
  void WatchFolder();
  void TablesChangedOnDisk();

  tables::TableSet tables_;
  QUndoStack undoStack_;
  WindowHost* host_ = nullptr;
  WindowRegistry windows_;
  kvfmp::UserParameterNames userParameterNames_;
  std::map<QString, tables::RecordBytes> lastWritten_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

} // namespace kvn::kvfm
