// Finds what the engine would silently skip or misread in a definitions
// folder: references to records that do not exist, step references that
// lead nowhere, texts the engine cuts and function labels it would not find;
// and, as warnings, definitions that lead round in a circle.
#pragma once

#include <string>
#include <vector>

#include "definition_set.h"

namespace kvn::kvdb {

// One line per problem, naming the table, the record (counted from 0) and
// the field; empty when the folder is clean.
std::vector<std::string> CheckDefinitions(const DefinitionSet& set);

// The function labels the engine would not find, for the actions whose
// calling module can be found from `folder` (module 0, the engine library,
// as "libkvn.so" next to the tables): a label that is not the module's own
// export, and a module file that is no module the engine can load. A module
// that cannot be found is not looked into.
std::vector<std::string> CheckFunctionLabels(const DefinitionSet& set, const std::string& folder);

// Definitions that lead round in a circle, which the engine survives but
// which cannot work as meant: failure jumps of a strategy, included goals
// (none of them can ever be met) and squad strategies that contain
// themselves. One line per circle, from its smallest member round to it.
std::vector<std::string> CheckCycles(const DefinitionSet& set);

} // namespace kvn::kvdb
