// The checks kvdb check prints and the editor's Problems panel lists: each
// names the record it concerns, so that the editor can open it.
#include "editor/tables/definition_check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "editor/tables/strategy_steps.h"
#include "table_folder.h"

namespace kvn::tables {
namespace {

using db::StrategyRecord;

class DefinitionCheck : public test::TableFolder {};

RecordBytes Strategy(std::uint16_t id, std::uint8_t type,
                     std::vector<db::StrategyActionEntry> steps) {
  RecordBytes bytes = NewStrategy(id);
  StrategyRecord strategy = StrategyRecord::Decode(bytes.data());
  strategy._TYPE = type;
  strategy.GOALITSELF = 1;
  for (std::size_t i = 0; i < steps.size(); ++i) strategy.ACTIONS[i] = steps[i];
  StrategyRecord::Encode(strategy, bytes.data());
  return bytes;
}

TEST_F(DefinitionCheck, ProblemsAndCirclesNameTheirRecords) {
  Put(TableKind::kGoals, {test::MakeRecord(TableKind::kGoals, 1)});
  Put(TableKind::kActions, {test::MakeRecord(TableKind::kActions, 4)});
  Put(TableKind::kStrategies, {Strategy(2, 0, {{4, 0, 0, 0}, {0x8004, 0, 0, 0}, {9, 0, 0, 0x82}}),
                               test::MakeRecord(TableKind::kStrategies, 0),
                               Strategy(5, 1, {{6, 0, 0, 0}}), Strategy(6, 1, {{5, 0, 0, 0}})});
  DefinitionSet set;
  ASSERT_EQ(LoadDefinitionSet(folder_.string(), set), std::nullopt);

  struct Found {
    std::optional<std::size_t> record;
    std::string text;
    bool warning;
    bool operator==(const Found&) const = default;
  };
  std::vector<Found> found;
  for (const DefinitionProblem& p : CheckDefinitions(set)) {
    EXPECT_EQ(p.table, TableKind::kStrategies) << p.text;
    found.push_back({p.record, p.text, p.warning});
  }
  const std::vector<Found> expected = {
      {0, "kvstr.db record 1 (STR:STRATEGYID 2): STR:ACTIONS[2]: action 9 does not exist", false},
      {0,
       "kvstr.db record 1 (STR:STRATEGYID 2): STR:ACTIONS[2]: STR:CONDITIONALGOTO 130 jumps to "
       "the first reported action of step 1, a content step; the strategy goes on with step 1 "
       "itself",
       true},
  };
  EXPECT_EQ(found, expected);

  const std::vector<DefinitionProblem> circles = CheckCycles(set);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].table, TableKind::kStrategies);
  EXPECT_EQ(circles[0].record, 2u);
  EXPECT_TRUE(circles[0].warning);
  EXPECT_NE(circles[0].text.find("squad strategies contain themselves: strategy 5 -> strategy 6 "
                                 "-> strategy 5"),
            std::string::npos)
      << circles[0].text;
}

std::vector<std::pair<std::optional<std::size_t>, std::string>> Found(const DefinitionSet& set) {
  std::vector<std::pair<std::optional<std::size_t>, std::string>> found;
  for (const DefinitionProblem& p : CheckDefinitions(set)) found.emplace_back(p.record, p.text);
  return found;
}

// A table that exists but cannot be read is a problem of its own, with the
// system's reason; nothing is said to be missing from it, since what it
// holds is not known.
TEST_F(DefinitionCheck, ATableThatCannotBeReadIsOneProblem) {
  Put(TableKind::kGoals, {test::MakeRecord(TableKind::kGoals, 1)});
  Put(TableKind::kStrategies, {Strategy(2, 0, {{4, 0, 0, 0}})});
  std::filesystem::create_directory(PathOf(TableKind::kActions));
  DefinitionSet set;
  ASSERT_EQ(LoadDefinitionSet(folder_.string(), set), std::nullopt);
  ASSERT_TRUE(set.goals && set.strategies && !set.actions);
  EXPECT_EQ(Found(set),
            (decltype(Found(set)){{std::nullopt, std::string("kvact.db: cannot be read: ") +
                                                     std::strerror(EISDIR)}}));
  EXPECT_EQ(CheckTableFiles(set).size(), 1u);
}

// Records the engine never takes, and two that share an identifier, are
// named by their record numbers, so that the editor opens them.
TEST_F(DefinitionCheck, RecordsTheEngineSkipsOrCannotTellApartAreNamed) {
  RecordBytes blankAction = BlankRecord(TableKind::kActions);
  Put(TableKind::kGoals, {test::MakeRecord(TableKind::kGoals, 1)});
  Put(TableKind::kActions,
      {test::MakeRecord(TableKind::kActions, 4), blankAction,
       test::MakeRecord(TableKind::kActions, 0), test::MakeRecord(TableKind::kActions, 4)});
  Put(TableKind::kStrategies, {Strategy(2, 0, {{4, 0, 0, 0}}), Strategy(3, 0, {})});
  DefinitionSet set;
  ASSERT_EQ(LoadDefinitionSet(folder_.string(), set), std::nullopt);
  EXPECT_EQ(Found(set),
            (decltype(Found(set)){
                {1,
                 "kvact.db record 2 (ACT:ACTIONID 0): ACT:ACTIONID is 0: the engine skips the "
                 "record"},
                {1,
                 "kvstr.db record 2 (STR:STRATEGYID 3): STR:ACTIONS: no main step; the engine "
                 "makes no plan of it"},
                {3,
                 "kvact.db record 4 (ACT:ACTIONID 4): ACT:ACTIONID 4 is also record 1's; a "
                 "lookup by identifier finds only one of them"}}));
}

} // namespace
} // namespace kvn::tables
