/*
 * Owns one folder's tables and routes every write through them, so undo, change signals and file
 * watching stay together. Commit and Insert write first and push an undo command only after the
 * write succeeds. Reapply is the path undo and redo take; it reports a failure through the Problem
 * signal rather than returning a message. Any change on disk, from this editor or another program,
 * restarts a single-shot timer. When the timer fires, the watch list is refreshed and every table
 * is announced as changed.
 */
#include "editor/qt/editor_session.h"

#include "editor/qt/record_change_command.h"
#include "editor/qt/record_names.h"

namespace kvn::kvfm {

namespace {

// Writes come as a temporary file and a rename; one reload after they settle.
constexpr int kSettleMilliseconds = 200;

QString Text(const std::string& text) { return QString::fromStdString(text); }

std::optional<QString> Message(const std::optional<std::string>& failure) {
  if (!failure) return std::nullopt;
  return Text(*failure);
}

} // namespace

EditorSession::EditorSession(const QString& folder, QObject* parent)
    : QObject(parent),
      tables_(folder.toStdString()),
      userParameterNames_(kvfmp::LoadUserParameterNames()) {
  // Each event restarts the timer, so a burst of changes less than 200 ms apart gives one reload,
  // 200 ms after the last of them.
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &EditorSession::TablesChangedOnDisk);
  // qOverload<> selects start() without arguments, so the interval set above is used.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
  connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
  WatchFolder();
}

void EditorSession::WatchFolder() {
  QStringList paths{Folder()};
  for (tables::TableKind kind : tables::kAllTables) {
    const tables::RecordFile file = tables_.File(kind);
    // Only files that exist are watched; a table file created later is added when the folder's
    // change leads back here.
    if (file.Exists()) paths << Text(file.Path());
  }
  const QStringList watched = watcher_.files() + watcher_.directories();
  for (const QString& path : paths) {
    // Only paths not already watched are added, so the refresh after every change can re-add
    // replaced files without adding the rest twice.
    if (!watched.contains(path)) watcher_.addPath(path);
  }
}

void EditorSession::TablesChangedOnDisk() {
  WatchFolder();
  // The timer does not carry which path changed, so every table is announced.
  for (tables::TableKind kind : tables::kAllTables) emit TableChanged(kind);
}

std::optional<QString> EditorSession::Load(tables::TableKind kind,
                                           tables::TableSnapshot& snapshot) const {
  // true lets Read create a missing file, as Load promises; Peek passes false.
  return Message(tables_.File(kind).Read(snapshot, true));
}

tables::TableSnapshot EditorSession::Peek(tables::TableKind kind) const {
  tables::TableSnapshot snapshot(kind);
  // On any failure a partly filled snapshot is dropped and a fresh empty one of the same kind is
  // returned.
  if (tables_.File(kind).Read(snapshot, false)) return tables::TableSnapshot(kind);
  return snapshot;
}

std::optional<QString> EditorSession::CheckWritable(tables::TableKind kind) const {
  return Message(tables_.File(kind).CheckWritable());
}

std::optional<QString> EditorSession::Commit(tables::RecordChange change, const QString& text) {
  if (auto failure = Message(tables_.File(change.table).Apply(change))) return failure;
  // Pushed only after the file took the change, so a failed write leaves the stack untouched.
  undoStack_.push(new RecordChangeCommand(*this, change, text));
  emit TableChanged(change.table);
  return std::nullopt;
}

std::optional<QString> EditorSession::Insert(tables::TableKind table, tables::RecordBytes& record,
                                             const tables::CounterRule& counter,
                                             const QString& noun) {
  tables::RecordChange written;
  if (auto failure = Message(tables_.File(table).Insert(record, counter, written))) return failure;
  // The table numbers the record as it writes it, so `record` is refreshed from the written bytes
  // before the undo text is built from its id.
  record = *written.after;
  undoStack_.push(new RecordChangeCommand(
      *this, written, InsertText(noun, tables::RecordId(table, record.data()))));
  emit TableChanged(table);
  return std::nullopt;
}

bool EditorSession::Reapply(tables::RecordChange& change) {
  // Undo and redo have no window waiting for an answer, so the failure goes out through Problem.
  if (auto failure = Message(tables_.File(change.table).Apply(change))) {
    emit Problem(*failure);
    return false;
  }
  emit TableChanged(change.table);
  return true;
}

void EditorSession::ReloadUserParameterNames() {
  userParameterNames_ = kvfmp::LoadUserParameterNames();
}

std::optional<QString> EditorSession::SaveUserParameterNames(
    const kvfmp::UserParameterNames& names) {
  if (auto failure = Message(kvfmp::SaveUserParameterNames(names))) return failure;
  // Reloaded after saving, so the names held match what the file now holds.
  ReloadUserParameterNames();
  return std::nullopt;
}

const tables::RecordBytes* EditorSession::LastWritten(const QString& form) const {
  const auto found = lastWritten_.find(form);
  // The pointer points into the map; a later RememberWritten for the same form changes what it
  // points at.
  return found == lastWritten_.end() ? nullptr : &found->second;
}

void EditorSession::RememberWritten(const QString& form, const tables::RecordBytes& record) {
  lastWritten_[form] = record;
}

} // namespace kvn::kvfm
