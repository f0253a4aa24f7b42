// Finds what the engine would silently skip or misread in the definition
// tables: references to records that do not exist, step references that lead
// nowhere or to a content step, texts the engine cuts; and, as warnings,
// definitions that lead round in a circle. kvdb check prints these, and the
// editor lists them while the tables are edited.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "editor/tables/definition_set.h"
#include "editor/tables/table_kind.h"

namespace kvn::tables {

struct DefinitionProblem {
  TableKind table;
  // The record concerned, by its position in the file (from 0; the text
  // counts from 1); none: the file itself.
  std::optional<std::size_t> record;
  // Names the table, the record and the field: "kvact.db record 3
  // (ACT:ACTIONID 12): ACT:FUNCTIONMODULE: ...".
  std::string text;
  // Worth a look, but the engine copes with it as the designer may have meant.
  bool warning = false;
};

// Empty when the tables are sound. Failure jumps to a content step, which go
// on with the content's main step, are warnings.
std::vector<DefinitionProblem> CheckDefinitions(const DefinitionSet& set);

// The table files themselves: one that exists but cannot be read (with the
// system's reason), one that is not a whole number of records (the engine
// ignores what follows the last whole one). Part of CheckDefinitions; kvtest
// tells them when it starts.
std::vector<DefinitionProblem> CheckTableFiles(const DefinitionSet& set);

// Live records that share their table's identifier with an earlier one, each
// naming that one: a lookup by identifier finds only one of them. Part of
// CheckDefinitions; kvdb import refuses tables that have any.
std::vector<DefinitionProblem> CheckDuplicateIds(const DefinitionSet& set);

// Definitions that lead round in a circle, which the engine survives but
// which cannot work as meant: failure jumps of a strategy, included goals
// (none of them can ever be met) and squad strategies that contain
// themselves. One warning for each circle, from its smallest member round to it.
std::vector<DefinitionProblem> CheckCycles(const DefinitionSet& set);

} // namespace kvn::tables
