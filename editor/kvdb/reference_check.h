// Finds what the engine would silently skip or misread in a definitions
// folder: references to records that do not exist, step references that
// lead nowhere, and texts the engine cuts.
#pragma once

#include <string>
#include <vector>

#include "definition_set.h"

namespace kvn::kvdb {

// One line per problem, naming the table, the record (counted from 0) and
// the field; empty when the folder is clean.
std::vector<std::string> CheckDefinitions(const DefinitionSet& set);

} // namespace kvn::kvdb
