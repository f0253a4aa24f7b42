// The function labels of the actions, checked against the exports of their
// calling modules' files: what the engine would not find when it loads them.
// The checks of the tables' own content are editor/tables/definition_check.h.
#pragma once

#include <string>
#include <vector>

#include "definition_set.h"

namespace kvn::kvdb {

// The function labels the engine would not find, for the actions whose
// calling module can be found from `folder` (module 0, the engine library,
// as "libkvn.so" next to the tables): a label that is not the module's own
// export, and a module file that is no module the engine can load. A module
// that cannot be found is not looked into.
std::vector<std::string> CheckFunctionLabels(const DefinitionSet& set, const std::string& folder);

} // namespace kvn::kvdb
