/*
 * Collects the references that live records make, by decoding each record according to its table
 * kind and emitting one Reference per identifier it names. A Collector binds the referring
 * record's table, position and identifier, so each Add call supplies only the kind, the target
 * table, the target identifier and the step slot. ReferenceIndex::Add appends a table's list to
 * the stored one without merging, so adding the same table twice stores its references twice. To
 * scans that whole list for each query and keeps the stored order.
 */
#include "editor/tables/reference_index.h"

#include <algorithm>
#include <iterator>

#include "dbformat/records.h"

namespace kvn::tables {

namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::StrategyActionEntry;
using db::StrategyRecord;

// Identity conditions 1 and 2 name an action; 0 names none.
constexpr std::uint8_t kLastCommittedAction = 1;
constexpr std::uint8_t kLastReceivedAction = 2;

class Collector {
public:
  Collector(const TableSnapshot& table, std::size_t index, std::vector<Reference>& out)
      : table_(table), index_(index), out_(out) {}

  void Add(ReferenceKind kind, TableKind to, std::uint16_t id, std::size_t slot = 0) {
    if (id == 0) return;
    // The referring record's identifier is read from the snapshot for each reference, so every
    // reference from one record carries the same index and fromId.
    out_.push_back(Reference{table_.Kind(), index_, table_.Id(index_), kind, slot, to, id});
  }

private:
  const TableSnapshot& table_;
  std::size_t index_;
  std::vector<Reference>& out_;
};

void AddGoalReferences(const GoalRecord& goal, Collector& add) {
  add.Add(ReferenceKind::kIncludedGoal, TableKind::kGoals, goal.INCGOALID);
  // Only identity conditions 1 and 2 make IDFLAG2 an action identifier; with any other condition
  // the field is not counted as a reference.
  if (goal.IDENTITYFLAG1 == kLastCommittedAction || goal.IDENTITYFLAG1 == kLastReceivedAction) {
    add.Add(ReferenceKind::kIdentityAction, TableKind::kActions, goal.IDFLAG2);
  }
}

void AddStrategyReferences(const StrategyRecord& strategy, Collector& add) {
  add.Add(ReferenceKind::kStrategyGoal, TableKind::kGoals, strategy.GOALITSELF);
  // Squad steps point at strategies and regular steps at actions; the target criterion is a goal
  // reference for both kinds.
  const bool squad = strategy._TYPE == StrategyRecord::kSquad;
  for (std::size_t slot = 0; slot < strategy.ACTIONS.size(); ++slot) {
    const StrategyActionEntry& step = strategy.ACTIONS[slot];
    // The first slot whose ACTIONIDS is 0 ends the list, so later slots are not read even if they
    // hold nonzero values.
    if (step.ACTIONIDS == 0) break;
    if (squad) {
      add.Add(ReferenceKind::kComponentStrategy, TableKind::kStrategies, step.Id(), slot);
    } else {
      // A content step whose identifier is 0 after Id() is dropped by Collector::Add like any
      // other zero.
      add.Add(step.IsReported() ? ReferenceKind::kContentStepAction : ReferenceKind::kStepAction,
              TableKind::kActions, step.Id(), slot);
    }
    add.Add(ReferenceKind::kStepCriterion, TableKind::kGoals, step.TARGETASSIGNMENT, slot);
  }
}

} // namespace

std::vector<Reference> ReferencesFrom(const TableSnapshot& table) {
  std::vector<Reference> references;
  for (std::size_t i = 0; i < table.Count(); ++i) {
    // Deleted records and records of identifier 0 make no references, though other records may
    // still refer to them.
    if (table.IsDeleted(i) || table.Id(i) == 0) continue;
    Collector add(table, i, references);
    switch (table.Kind()) {
      case TableKind::kGoals: AddGoalReferences(GoalRecord::Decode(table.Record(i)), add); break;
      case TableKind::kActions:
        add.Add(ReferenceKind::kFunctionModule, TableKind::kParams,
                ActionRecord::Decode(table.Record(i)).FUNCTIONMODULE);
        break;
      case TableKind::kStrategies:
        AddStrategyReferences(StrategyRecord::Decode(table.Record(i)), add);
        break;
      // These tables make no references, so their records add nothing.
      case TableKind::kParams:
      case TableKind::kMinds: break;
    }
  }
  return references;
}

void ReferenceIndex::Add(const TableSnapshot& table) {
  const std::vector<Reference> found = ReferencesFrom(table);
  references_.insert(references_.end(), found.begin(), found.end());
}

std::vector<Reference> ReferenceIndex::To(TableKind table, std::uint16_t id) const {
  std::vector<Reference> found;
  // Both the table and the identifier must match, so an identifier that is shared by two tables
  // finds only the references to the asked table.
  std::copy_if(references_.begin(), references_.end(), std::back_inserter(found),
               [&](const Reference& r) { return r.to == table && r.toId == id; });
  return found;
}

} // namespace kvn::tables
