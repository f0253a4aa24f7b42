// The engine's decisions as the debugger keeps them: every event the engine
// reports, kept from the start of the last scan pass on, and written to a
// trace file while the user traces. Keeping them changes nothing the engine
// decides.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "trace/decision_record.h"

namespace kvtest {

// Starts and stops listening to the engine (StartEngine and StopEngine do).
void StartDecisionLog();
void StopDecisionLog();

// Where in the game the next events come from: the turn whose header shows
// `turn`, and its scan or act pass. A scan pass starts the kept decisions
// afresh.
void SetDecisionPhase(long turn, kvn::trace::Phase phase);

// Hands every decision from now on, named as it comes, to `listener` too
// (an empty one stops): a host keeps a whole game's decisions so.
void SetDecisionListener(std::function<void(const kvn::trace::DecisionRecord&)> listener);

// Forgets the kept decisions: the world they were taken in is gone.
void ForgetDecisions();

// The kept decisions, oldest first, named as the world names them now.
std::vector<kvn::trace::DecisionRecord> KeptDecisions();
// Whether decisions were left out since the last scan pass began: a world so
// large that its pass would not fit in memory keeps only the first ones.
bool KeptDecisionsCut();

// The file a trace named so is written to: ".jsonl" is added to a name
// without an extension, as the other files of the debugger get theirs.
std::string TraceFilePath(const std::string& path);

// Writes every decision from now on to the file as a line of JSON, with the
// names the debugger knows. False (with the system's reason) when the file
// cannot be written; a trace already open is closed first.
bool StartTrace(const std::string& path, std::string& error);
// Closes the trace file; what it says when the trace could not be written
// to the end, else empty.
std::string StopTrace();
bool Tracing();
const std::string& TracePath();

} // namespace kvtest
