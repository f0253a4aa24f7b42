// What the user is told when the loaded actions could not all be bound to
// their functions: each such action then runs the default action, which
// does nothing for the debugger.
#pragma once

#include <string>
#include <vector>

namespace kvtest {

// One line for each binding problem of the last load, naming the action, its
// function label and calling module, and why; empty when every action is bound.
std::vector<std::string> BindingWarnings();

} // namespace kvtest
