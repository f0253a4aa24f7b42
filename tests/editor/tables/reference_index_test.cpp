/*
 * Checks that ReferenceIndex, filled by Add with goal, action and strategy snapshots, answers
 * To(table, id) with every live record that refers to that record. Each answer gives the referring
 * table and identifier, the kind of reference, the step slot and the referrer's position in its
 * file. The records are built in memory and encoded into snapshots, so no files are involved.
 */
#include "editor/tables/reference_index.h"

#include <gtest/gtest.h>

#include <tuple>

#include "table_folder.h"

namespace kvn::tables::test {
namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::StrategyActionEntry;
using db::StrategyRecord;

// Encodes each record at i * kLength, back to back. KindOf picks the table from the record type.
template <class Record>
TableSnapshot SnapshotOf(const std::vector<Record>& records) {
  Bytes bytes(records.size() * Record::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    Record::Encode(records[i], bytes.data() + i * Record::kLength);
  }
  return TableSnapshot(KindOf<Record>(), std::move(bytes));
}

// Sets the fields that refer elsewhere: the included goal, an identity flag, and the identity
// condition's action.
GoalRecord Goal(std::uint8_t id, std::uint16_t included, std::uint8_t identityFlag,
                std::uint16_t identityAction) {
  GoalRecord goal;
  goal.ITSELF = id;
  goal.INCGOALID = included;
  goal.IDENTITYFLAG1 = identityFlag;
  goal.IDFLAG2 = identityAction;
  return goal;
}

StrategyRecord Strategy(std::uint16_t id, std::uint8_t goal, std::uint8_t type,
                        std::vector<StrategyActionEntry> steps) {
  StrategyRecord strategy;
  strategy.STRATEGYID = id;
  strategy.GOALITSELF = goal;
  strategy._TYPE = type;
  // Steps fill ACTIONS from slot 0 on. The list must not be longer than ACTIONS.
  std::copy(steps.begin(), steps.end(), strategy.ACTIONS.begin());
  return strategy;
}

constexpr std::uint16_t kContent = StrategyActionEntry::kReportedMarker;

// Who refers: table, identifier, how, step slot.
using Referrer = std::tuple<TableKind, std::uint16_t, ReferenceKind, std::size_t>;

TEST(ReferenceIndex, FindsEveryRecordThatRefersToAnother) {
  GoalRecord deleted = Goal(0, 34, 0, 0);
  deleted.ISDELETED = 1;
  // Slot 0 names action 3 and criterion 31. Slot 1 names content action 13. The dummy content in
  // slot 2 names action 0, which is never a reference. The zero entry in slot 4 ends the list, so
  // action 9 in slot 5 is never read.
  StrategyRecord regular = Strategy(7, 5, StrategyRecord::kRegular,
                                    {{3, 31, 0, 0},
                                     {kContent | 13, 0, 0, 0},
                                     {kContent | 0, 0, 0, 0}, // the dummy content
                                     {8, 0, 1, 255},
                                     {0, 0, 0, 0},
                                     {9, 0, 0, 0}}); // past the end of the list
  ActionRecord withModule;
  withModule.ACTIONID = 3;
  withModule.FUNCTIONMODULE = 1;
  ActionRecord engineAction;
  engineAction.ACTIONID = 4;

  ReferenceIndex index;
  // Goal 5 has identity flag 1 and names action 13. Goal 6 names the same action with flag 0, so
  // it is not counted. The deleted goal still holds 34 but refers to nothing.
  index.Add(SnapshotOf<GoalRecord>({Goal(5, 34, 1, 13), Goal(6, 0, 0, 13), deleted}));
  index.Add(SnapshotOf<ActionRecord>({withModule, engineAction}));
  index.Add(SnapshotOf<StrategyRecord>(
      {regular, Strategy(11, 20, StrategyRecord::kSquad, {{7, 30, 0, 0}})}));

  const auto goals = TableKind::kGoals;
  const auto actions = TableKind::kActions;
  const auto strategies = TableKind::kStrategies;
  struct Case {
    const char* what;
    TableKind table;
    std::uint16_t id;
    std::vector<Referrer> referrers;
  };
  // Referrers are compared in order, for example goal 5 before strategy 7 for action 13. The case
  // with an empty description continues the squad case: the squad's step names criterion 30.
  const Case cases[] = {
      {"an included goal; a deleted record refers to nothing",
       goals,
       34,
       {{goals, 5, ReferenceKind::kIncludedGoal, 0}}},
      {"an action named by an identity condition and by a content step; identity condition 0 "
       "names none",
       actions,
       13,
       {{goals, 5, ReferenceKind::kIdentityAction, 0},
        {strategies, 7, ReferenceKind::kContentStepAction, 1}}},
      {"a main step's action", actions, 3, {{strategies, 7, ReferenceKind::kStepAction, 0}}},
      {"a step's target criterion", goals, 31, {{strategies, 7, ReferenceKind::kStepCriterion, 0}}},
      {"a strategy's goal", goals, 5, {{strategies, 7, ReferenceKind::kStrategyGoal, 0}}},
      {"a squad's component strategy and its criterion",
       strategies,
       7,
       {{strategies, 11, ReferenceKind::kComponentStrategy, 0}}},
      {"", goals, 30, {{strategies, 11, ReferenceKind::kStepCriterion, 0}}},
      {"a calling module",
       TableKind::kParams,
       1,
       {{actions, 3, ReferenceKind::kFunctionModule, 0}}},
      {"nothing is read past the end of a step list", actions, 9, {}},
      {"identifier 0 is never a reference", actions, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Referrer> found;
    for (const Reference& r : index.To(c.table, c.id)) {
      found.emplace_back(r.from, r.fromId, r.kind, r.slot);
    }
    EXPECT_EQ(found, c.referrers);
  }
  // Besides the identifier, each reference gives the referrer's index in its file, here 0 for goal
  // 5.
  const std::vector<Reference> fromGoals = index.To(goals, 34);
  ASSERT_EQ(fromGoals.size(), 1u);
  EXPECT_EQ(fromGoals[0].index, 0u) << "the referring record's position in its file";
}

} // namespace
} // namespace kvn::tables::test
