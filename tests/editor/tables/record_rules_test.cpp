/*
 * Checks how PrepareInsert chooses a new record's identifier and, when there is one, the deleted
 * slot to reuse, under the default rule and under the goal and module counter rules. The fixture's
 * Insert writes the plan through RecordFile the way a form does, so each insert sees the table
 * left by the one before. Also checked are FindRecordById, FindCallingModule, and how GoalKindOf
 * and IsGoal sort goal records into goals and the two criteria groups.
 */
#include "editor/tables/record_rules.h"

#include <gtest/gtest.h>

#include "table_folder.h"

namespace kvn::tables::test {
namespace {

class RecordRules : public TableFolder {
protected:
  // Inserts a record as a form does, through the file; returns its position.
  std::size_t Insert(TableKind kind, const CounterRule& rule = {}) {
    // The plan is made from a snapshot taken just before writing. With no reused slot, the change
    // is an append, and Apply sets its index.
    const TableSnapshot table = Snapshot(kind);
    const InsertPlan plan = PrepareInsert(table, rule);
    RecordChange change{kind, plan.reusedSlot.value_or(0), std::nullopt,
                        MakeRecord(kind, plan.identifier)};
    // A reused slot must be written over with its current bytes as before, or Apply would see a
    // mismatch.
    if (plan.reusedSlot) change.before = table.CopyOf(*plan.reusedSlot);
    EXPECT_EQ(Set().File(kind).Apply(change), std::nullopt);
    return change.index;
  }
  void Delete(TableKind kind, std::size_t index) {
    // Soft deletion replaces the record with SoftDelete's bytes and keeps the slot, so the record
    // count does not change.
    RecordChange change{kind, index, Snapshot(kind).CopyOf(index), SoftDelete(kind)};
    EXPECT_EQ(Set().File(kind).Apply(change), std::nullopt);
  }
  std::uint16_t IdAt(TableKind kind, std::size_t index) { return Snapshot(kind).Id(index); }
};

TEST_F(RecordRules, AnEmptyFolderGetsEmptyTablesNumberedFromOne) {
  // Snapshot creates a table file that does not exist yet. The first insert into the empty table
  // goes to index 0 with identifier 1.
  for (TableKind kind : kAllTables) {
    SCOPED_TRACE(LayoutOf(kind).fileName);
    EXPECT_FALSE(fs::exists(PathOf(kind)));
    EXPECT_EQ(Snapshot(kind).Count(), 0u);
    EXPECT_TRUE(fs::exists(PathOf(kind)));
    EXPECT_EQ(Insert(kind), 0u);
    EXPECT_EQ(FileBytes(kind), MakeRecord(kind, 1));
  }
}

// Three inserts give identifiers 1, 2 and 3. After slot 2 is deleted, the highest live identifier
// is 2, so 3 is handed out again in slot 2. After slot 0 (identifier 1) is deleted, 3 is still
// live, so slot 0 gets 4. After slots 1 and 2 are deleted, only 4 is live, so slot 2 gets 5.
TEST_F(RecordRules, DeletedSlotsAreReusedAndIdentifiersFollowTheHighestLiveOne) {
  const TableKind kind = TableKind::kMinds;
  for (int i = 0; i < 3; ++i) Insert(kind);

  Delete(kind, 2);
  EXPECT_EQ(FileBytes(kind), Joined({MakeRecord(kind, 1), MakeRecord(kind, 2), SoftDelete(kind)}))
      << "a deleted record is all zeros but its deleted flag, which is 1";
  EXPECT_EQ(Insert(kind), 2u) << "the highest identifier, deleted, is given again in its slot";
  EXPECT_EQ(IdAt(kind, 2), 3);

  Delete(kind, 0);
  EXPECT_EQ(Insert(kind), 0u) << "a lower deleted identifier is not given again";
  EXPECT_EQ(IdAt(kind, 0), 4);

  Delete(kind, 1);
  Delete(kind, 2);
  EXPECT_EQ(Insert(kind), 2u) << "of two deleted slots the later one is reused";
  EXPECT_EQ(IdAt(kind, 2), 5);
  EXPECT_EQ(Snapshot(kind).Count(), 3u);
}

TEST_F(RecordRules, CounterRules) {
  const auto goals = TableKind::kGoals;
  const auto params = TableKind::kParams;
  struct Case {
    const char* what;
    TableKind kind;
    std::vector<RecordBytes> records;
    CounterRule rule;
    std::uint16_t identifier;
    std::optional<std::size_t> slot;
  };
  const CounterRule kInventory =
      GoalCounterRule(CriteriaMode::kCriteria, CriteriaGroup::kInventoryRelated);
  const CounterRule kCommon = GoalCounterRule(CriteriaMode::kCriteria, CriteriaGroup::kCommon);
  // Setting the last byte to 1 marks the record deleted while it still carries identifier 9.
  RecordBytes deletedWithId = MakeRecord(goals, 9);
  deletedWithId.back() = 1;
  // Each case gives the expected identifier and, when a slot is reused, its index. Worked
  // examples: inventory criteria take 210 + 1 = 211; common criteria ignore 210 and take 5 + 1 =
  // 6; 255 + 1 and 65535 + 1 both come out as 1.
  const Case cases[] = {
      {"file order does not matter",
       goals,
       {MakeRecord(goals, 5), MakeRecord(goals, 3)},
       {},
       6,
       {}},
      {"a deleted slot that kept its identifier does not count",
       goals,
       {MakeRecord(goals, 1), deletedWithId},
       {},
       2,
       1},
      {"inventory criteria start at 200", goals, {MakeRecord(goals, 5)}, kInventory, 200, {}},
      {"inventory criteria count every identifier",
       goals,
       {MakeRecord(goals, 210), MakeRecord(goals, 5)},
       kInventory,
       211,
       {}},
      {"goals and common criteria count only identifiers below 200",
       goals,
       {MakeRecord(goals, 210), MakeRecord(goals, 5)},
       kCommon,
       6,
       {}},
      {"after 199 a goal gets 200",
       goals,
       {MakeRecord(goals, 199)},
       GoalCounterRule(CriteriaMode::kGoals, CriteriaGroup::kInventoryRelated),
       200,
       {}},
      {"a goal counter of 256 stores 1", goals, {MakeRecord(goals, 255)}, kInventory, 1, {}},
      {"an identifier counter of 65536 stores 1",
       TableKind::kActions,
       {MakeRecord(TableKind::kActions, 65535)},
       {},
       1,
       {}},
      {"modules are numbered within group 1",
       params,
       {MakeRecord(params, 9, 4), MakeRecord(params, 2, 1)},
       ModuleCounterRule(),
       3,
       {}},
      {"the first module is 1 beside records of other groups",
       params,
       {MakeRecord(params, 9, 4), MakeRecord(params, 0)},
       ModuleCounterRule(),
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InsertPlan plan = PrepareInsert(TableSnapshot(c.kind, Joined(c.records)), c.rule);
    EXPECT_EQ(plan.identifier, c.identifier);
    EXPECT_EQ(plan.reusedSlot, c.slot);
  }
}

// Identifiers 7 and 0 each appear twice. The lower index is returned for each.
TEST_F(RecordRules, FindRecordByIdTakesTheFirstMatchInFileOrder) {
  const auto goals = TableKind::kGoals;
  const TableSnapshot table(
      goals, Joined({MakeRecord(goals, 5), MakeRecord(goals, 0), MakeRecord(goals, 7),
                     MakeRecord(goals, 7), MakeRecord(goals, 0)}));
  EXPECT_EQ(FindRecordById(table, 7), 2u);
  EXPECT_EQ(FindRecordById(table, 0), 1u) << "identifier 0 finds the first deleted slot";
  EXPECT_EQ(FindRecordById(table, 9), std::nullopt);
}

// Identifier 9 appears in groups 4 and 1. Only the group-1 record at index 2 is a calling module.
TEST_F(RecordRules, ACallingModuleIsFoundAmongGroupOneRecordsOnly) {
  const auto params = TableKind::kParams;
  const TableSnapshot table(
      params, Joined({MakeRecord(params, 9, 4), MakeRecord(params, 0), MakeRecord(params, 9, 1)}));
  EXPECT_EQ(FindCallingModule(table, 9), 2u);
  EXPECT_EQ(FindCallingModule(table, 0), std::nullopt);
}

// A nonzero importance makes a goal whatever the identifier, even 250. With importance 0,
// identifiers below 200 are common criteria and 200 and above are inventory-related.
TEST(GoalKind, ImportanceMakesAGoalAndTheIdentifierAnInventoryCriterion) {
  struct Case {
    std::uint8_t id;
    std::uint8_t importance;
    GoalKind kind;
  };
  constexpr GoalKind kGoal{CriteriaMode::kGoals, CriteriaGroup::kCommon};
  constexpr GoalKind kCommon{CriteriaMode::kCriteria, CriteriaGroup::kCommon};
  constexpr GoalKind kInventory{CriteriaMode::kCriteria, CriteriaGroup::kInventoryRelated};
  const Case cases[] = {
      {1, 5, kGoal}, {250, 1, kGoal}, {199, 0, kCommon}, {200, 0, kInventory}, {255, 0, kInventory},
  };
  for (const Case& c : cases) {
    RecordBytes goal = MakeRecord(TableKind::kGoals, c.id);
    goal[1] = c.importance; // GOA:IMPORTANCE
    EXPECT_EQ(GoalKindOf(goal.data()), c.kind) << int(c.id) << " " << int(c.importance);
    EXPECT_EQ(IsGoal(goal.data()), c.importance != 0);
  }
}

} // namespace
} // namespace kvn::tables::test
