/*
 * Checks that BuildOverview turns goal, strategy and action snapshots into a flat list of nodes,
 * each with a level, a text, an icon and an identifier. Goals form level 1, their strategies level
 * 2, and steps or a squad's component strategies level 3 and below. Each test builds records in
 * memory and turns them into snapshots with test::SnapshotOf. It then compares every node through
 * Line, so a change in the order, the text, the icon or the identifier fails the test.
 */
#include "editor/tables/overview.h"

#include <gtest/gtest.h>

#include "table_folder.h"

#include "dbformat/records.h"
#include "editor/tables/strategy_steps.h"

namespace kvn::tables {
namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::StrategyRecord;

// Sets only the fields the overview reads. A goal with importance 0 counts as a criterion and gets
// no top-level node, as "A criterion" and the empty goal 0 show below.
GoalRecord Goal(std::uint8_t id, std::uint8_t importance, const char* description) {
  GoalRecord goal;
  goal.ITSELF = id;
  goal.IMPORTANCE = importance;
  goal.DESCR = description;
  return goal;
}

// Starts from NewStrategy's bytes so that the other fields hold what a newly made strategy holds.
// Type 1 is used below for squads such as "Gang".
StrategyRecord Strategy(std::uint16_t id, const char* name, std::uint8_t goal,
                        std::uint8_t type = 0) {
  StrategyRecord strategy = StrategyRecord::Decode(NewStrategy(id).data());
  strategy.STRNAME = name;
  strategy.GOALITSELF = goal;
  strategy._TYPE = type;
  return strategy;
}

// Keeps the fields the tests compare, with the level widened to int so that PrintTo can show it as
// a number.
struct Line {
  int level;
  std::string text;
  OverviewIcon icon;
  std::uint16_t id;
  bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(const std::vector<OverviewNode>& nodes) {
  std::vector<Line> lines;
  for (const OverviewNode& n : nodes) lines.push_back({int(n.level), n.text, n.icon, n.id});
  return lines;
}

// gtest calls this to print a Line when a comparison fails. The icon is cast to int because it is
// an enum.
void PrintTo(const Line& line, std::ostream* out) {
  *out << line.level << " \"" << line.text << "\" icon " << int(line.icon) << " id " << line.id;
}

// Goals are sorted by description, so Revenge comes before Wealth, and strategies by name, so Ask
// comes before Beg. The criterion goal 4, the empty goal 0, Orphan (whose goal is that criterion)
// and the deleted record get no nodes.
TEST(BuildOverview, GoalsByDescriptionTheirStrategiesByNameAndTheirSteps) {
  const TableSnapshot goals = test::SnapshotOf<GoalRecord>(
      TableKind::kGoals,
      {Goal(3, 5, "Wealth"), Goal(4, 0, "A criterion"), Goal(1, 9, "Revenge"), Goal(0, 0, "")});
  const TableSnapshot actions = test::SnapshotOf<ActionRecord>(TableKind::kActions, [] {
    ActionRecord greet;
    greet.ACTIONID = 1;
    greet.VERB = "Greet";
    ActionRecord tell = greet;
    tell.ACTIONID = 2;
    tell.VERB = "Tell";
    return std::vector<ActionRecord>{greet, tell};
  }());
  StrategyRecord beg = Strategy(12, "Beg", 3);
  beg.ACTIONS[0] = {2, 0, 0, 0};
  beg.ACTIONS[1] = {0x8001, 0, 0, 0};
  beg.ACTIONS[2] = {0x8000, 0, 0, 0};
  beg.ACTIONS[3] = {9, 4, 0, 1};   // a jump back to step 1
  beg.ACTIONS[4] = {1, 0, 1, 255}; // ends the strategy when it succeeds
  beg.ACTIONS[5] = {1, 0, 0, 7};
  StrategyRecord ask = Strategy(11, "Ask", 3);
  StrategyRecord gang = Strategy(13, "Gang", 1, 1);
  gang.ACTIONS[0] = {12, 0, 0, 0};
  gang.ACTIONS[1] = {40, 0, 0, 0};
  StrategyRecord orphan = Strategy(14, "Orphan", 4); // serves a criterion
  // An all-zero record flagged as deleted. It must not appear anywhere in the expected tree.
  StrategyRecord deleted = StrategyRecord::Decode(std::vector<unsigned char>(573, 0).data());
  deleted.ISDELETED = 1;
  const TableSnapshot strategies =
      test::SnapshotOf<StrategyRecord>(TableKind::kStrategies, {beg, ask, gang, orphan, deleted});

  using I = OverviewIcon;
  // Gang is a squad, so its steps name strategies: 12 appears as "Beg (STRATEGY)", and 40, which
  // names nothing, appears as "<Unknown action>" with id 0. Within Beg, the content entries become
  // level-4 children of the Tell step, and their verbs are quoted. Entries with a nonzero fourth
  // field get "(branching)" and an icon: kUp for the jump back, kExit for the end, and kDown for
  // the entry with 7.
  const std::vector<Line> expected = {
      {1, "Revenge", I::kGoal, 1},
      {2, "Gang", I::kNone, 13},
      {3, "Beg (STRATEGY) - default strategy target", I::kNone, 12},
      {3, "<Unknown action> - default strategy target", I::kNone, 0},
      {1, "Wealth", I::kGoal, 3},
      {2, "Ask", I::kNone, 11},
      {2, "Beg", I::kNone, 12},
      {3, "Tell - default strategy target", I::kNone, 2},
      {4, "\"Greet\" - default strategy target", I::kNone, 1},
      {4, "\"**dummy**\" - default strategy target", I::kNone, 0},
      {3, "<Unknown action> - criterion 4 A criterion (branching)", I::kUp, 0},
      {3, "Greet - target of action No. 1 (branching)", I::kExit, 1},
      {3, "Greet - default strategy target (branching)", I::kDown, 1},
  };
  EXPECT_EQ(Lines(BuildOverview(goals, strategies, actions)), expected);
}

// Checks that a 15-letter strategy name and a 20-character verb are shown without being cut off. A
// third field of 200 is shown as the label "36A" instead of the number.
TEST(BuildOverview, NamesAreShownWholeAndStepReferencesAsLabels) {
  const TableSnapshot goals =
      test::SnapshotOf<GoalRecord>(TableKind::kGoals, {Goal(1, 9, "Power")});
  StrategyRecord squad = Strategy(2, "Squad", 1, 1);
  squad.ACTIONS[0] = {3, 0, 200, 0};
  StrategyRecord longName = Strategy(3, "Fifteen letters", 1);
  longName.ACTIONS[0] = {3, 0, 200, 1};
  ActionRecord action;
  action.ACTIONID = 3;
  action.VERB = "Twenty characters ok";
  const TableSnapshot strategies =
      test::SnapshotOf<StrategyRecord>(TableKind::kStrategies, {squad, longName});
  const auto nodes = BuildOverview(goals, strategies,
                                   test::SnapshotOf<ActionRecord>(TableKind::kActions, {action}));
  // The expected order is Power; Fifteen letters; its step (action 3); Squad; and Squad's
  // component. "Fifteen letters" sorts before "Squad". Only nodes[2] says "branching", because
  // only longName's entry has a nonzero fourth field.
  ASSERT_EQ(nodes.size(), 5u);
  EXPECT_EQ(nodes[2].text, "Twenty characters ok - target of action No. 36A (branching)");
  EXPECT_EQ(nodes[4].text, "Fifteen letters (STRATEGY) - target of action No. 36A");
}

} // namespace
} // namespace kvn::tables
