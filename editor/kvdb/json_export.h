// Definitions folder to JSON document (the layout is described in json_layout.h).
#pragma once

#include <nlohmann/json.hpp>

#include "definition_set.h"

namespace kvn::kvdb {

nlohmann::ordered_json ExportDefinitions(const DefinitionSet& set);

} // namespace kvn::kvdb
