// A record change on the main window's undo stack: the table, the record's
// position and its bytes before and after.
#pragma once

#include <QUndoCommand>

#include "editor/tables/record_change.h"

namespace kvn::kvfm {

class EditorSession;

class RecordChangeCommand : public QUndoCommand {
public:
  // `change` has been written already; the first redo does nothing.
  RecordChangeCommand(EditorSession& session, tables::RecordChange change, const QString& text);

  void undo() override;
  void redo() override;

private:
  EditorSession& session_;
  tables::RecordChange change_;
  bool alreadyWritten_ = true;
};

} // namespace kvn::kvfm
