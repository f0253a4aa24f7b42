// The actions InitActionLib could not bind to their functions, kept for the
// host to ask about after loading (GetBindingProblemCount).
#pragma once

#include <string>

#include "kvn.h"

namespace kvn {

// Records the problem and reports it to the decision observer.
void NoteBindingProblem(KvnBindingProblemKind kind, unsigned short actionId,
                        unsigned short moduleId, const std::string& module,
                        const std::string& label, const std::string& reason);

// Forgets every problem: the definitions they were found in are gone.
void ForgetBindingProblems();

} // namespace kvn
