// Action functions a host registered by label: InitActionLib binds an action
// whose label is registered to it before it looks among a module's exports.
#pragma once

#include <string>

#include "kvn.h"

namespace kvn {

// The function that calls what is registered under this label, or null when
// the label was never registered.
ActionFn RegisteredActionFunction(const std::string& label);

} // namespace kvn
