#include "editor/qt/record_change_command.h"

#include "editor/qt/editor_session.h"

namespace kvn::kvfm {

RecordChangeCommand::RecordChangeCommand(EditorSession& session, tables::RecordChange change,
                                         const QString& text)
    : QUndoCommand(text), session_(session), change_(std::move(change)) {}

void RecordChangeCommand::undo() {
  tables::RecordChange reversed = change_.Reversed();
  // A table changed meanwhile by another program is not overwritten: the
  // command leaves the stack instead.
  if (!session_.Reapply(reversed)) setObsolete(true);
}

void RecordChangeCommand::redo() {
  if (alreadyWritten_) {
    alreadyWritten_ = false;
    return;
  }
  if (!session_.Reapply(change_)) setObsolete(true);
}

} // namespace kvn::kvfm
