// Which records refer to which: a strategy to its goal, its steps' actions,
// component strategies and target criteria; a goal to the goal it includes
// and the action of its identity condition; an action to its calling module.
// Deleting a record leaves these references in place, so the editor shows
// them before a delete and on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/tables/table_snapshot.h"

namespace kvn::tables {

enum class ReferenceKind {
  kStrategyGoal,      // STR:GOALITSELF
  kStepAction,        // a main step of a regular strategy
  kContentStepAction, // a content (reported) step of a regular strategy
  kComponentStrategy, // a step of a squad strategy
  kStepCriterion,     // a step's target criterion
  kIncludedGoal,      // GOA:INCGOALID
  kIdentityAction,    // GOA:IDFLAG2, with identity condition 1 or 2
  kFunctionModule,    // ACT:FUNCTIONMODULE
};

struct Reference {
  // The record that refers: its table, position in the file and identifier.
  TableKind from;
  std::size_t index;
  std::uint16_t fromId;
  ReferenceKind kind;
  std::size_t slot; // the step's slot, counting from 0; 0 for the other kinds
  // What it refers to. Calling modules are the group-1 records of the
  // parameters table.
  TableKind to;
  std::uint16_t toId;
};

// Every reference the live records of `table` make, in file order. Steps are
// read up to the end of the step list; a content step of identifier 0 (the
// dummy content) and identifiers 0 elsewhere refer to nothing.
std::vector<Reference> ReferencesFrom(const TableSnapshot& table);

class ReferenceIndex {
public:
  // Adds the references made by the records of `table`.
  void Add(const TableSnapshot& table);

  const std::vector<Reference>& All() const { return references_; }
  // The references to the record of `table` whose identifier is `id`.
  std::vector<Reference> To(TableKind table, std::uint16_t id) const;

private:
  std::vector<Reference> references_;
};

// The tables whose records refer to others.
inline constexpr TableKind kReferringTables[] = {TableKind::kGoals, TableKind::kActions,
                                                 TableKind::kStrategies};

} // namespace kvn::tables
