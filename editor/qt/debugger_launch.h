// "Try in Debugger": kvtest started on the tables being edited, so that a
// designer sees at once what a change does.
#pragma once

#include <QString>
#include <optional>

namespace kvn::kvfm {

// kvtest in the folder of the running program.
QString DebuggerNextToProgram();

// Starts `program` with the definitions of `folder`, on its own. Returns the
// message to show when it is missing or could not be started.
std::optional<QString> StartDebugger(const QString& program, const QString& folder);

} // namespace kvn::kvfm
