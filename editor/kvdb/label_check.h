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

struct HostCheck {
  std::vector<std::string> problems; // labels the host program does not export
  std::vector<std::string> warnings; // calling modules the host would not find
};

// The same, for the engine as it runs in the host program at `hostPath`: a
// calling module whose name is the host's own (without folder, with or
// without ".exe") is the host, whose exports must then hold its actions'
// labels; any other module must be a file next to the tables, else it is
// loaded only if the system finds it and is warned about.
HostCheck CheckFunctionLabelsInHost(const DefinitionSet& set, const std::string& folder,
                                    const std::string& hostPath);

// Whether kvdb can read the exports of the program at `path`.
bool IsReadableProgram(const std::string& path);

} // namespace kvn::kvdb
