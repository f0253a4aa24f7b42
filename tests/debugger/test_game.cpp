/*
 * Builds the definition sets the tests load. TestGame is a small hand-made game whose actions are
 * bound by label to functions of the running program, linked through one calling-module parameter.
 * KnockDownThenTake swaps its first strategy for a two-step plan. SampleGame reads the built
 * tables and points their calling module at the given program.
 */
#include "test_game.h"

#include <filesystem>

#include "dbformat/table_file.h"

namespace kvtest::test {
namespace {

// The PARID of the calling-module parameter and the FUNCTIONMODULE of each bound action share this
// id, which links every action to the module record.
constexpr unsigned short kProgramModule = 1;

// Starts from a plain test action and adds the module and function label. The type is vital unless
// a verbal type is passed.
kvn::db::ActionRecord Bound(unsigned short id, const char* name, const char* label,
                            unsigned char type = atVital) {
  kvn::db::ActionRecord r = kvn::test::MakeAction(id, name);
  r.FUNCTIONMODULE = kProgramModule;
  r.FUNCTIONLABEL = label;
  r.ACTIONTYPE = type;
  return r;
}

} // namespace

// The calling-module parameter carries `program` as its description, so labels are looked up in
// the running program.
kvn::test::DefinitionSet TestGame(const char* program) {
  kvn::test::DefinitionSet set;
  kvn::db::ParamRecord module{};
  module.PARAMGROUP = kvn::db::ParamRecord::kCallingModuleGroup;
  module.PARID = kProgramModule;
  module.DESCR = program;
  set.params = {module};
  set.goals = {kvn::test::UnboundGoal(1, 5)};
  set.actions = {
      Bound(kTake, "Take", "TakeItem"),
      Bound(kSteal, "Steal", "Steal"),
      Bound(kKnockDown, "Knock down", "NonLethalAttack"),
      Bound(kGive, "Give", "GiveItem"),
      Bound(kLeave, "Leave", "Leave"),
      Bound(kGatherGang, "Gather gang", "GatherGang"),
      Bound(kKill, "Kill", "Attack"),
      Bound(kGroupKnockDown, "Gang beating", "GroupNonLethalAttack"),
      Bound(kTell, "Tell", "Statement", atVerbal),
      Bound(kAsk, "Ask", "Request", atVerbal),
      Bound(kOffer, "Offer", "Deal", atVerbal),
      Bound(kTease, "Tease", "Tease", atVerbal),
      Bound(kThreaten, "Threaten", "Threat", atVerbal),
      Bound(kUnbound, "Dance", "NoSuchFunction"),
  };
  // Strategy 1 serves goal 1 with a single take step. Strategy 11 serves goal 2 with three
  // knock-down steps.
  set.strategies = {
      kvn::test::MakeStrategy(1, "Plan", 1, 5, {kvn::test::Step(kTake)}),
      kvn::test::MakeStrategy(
          11, "Gang", 2, 5,
          {kvn::test::Step(kKnockDown), kvn::test::Step(kKnockDown), kvn::test::Step(kKnockDown)})};
  set.minds = {kvn::test::MakeMind(1, "Stoic")};
  return set;
}

// Replaces element 0, so `game` must already hold at least one strategy, as TestGame's set does.
void KnockDownThenTake(kvn::test::DefinitionSet& game) {
  game.strategies[0] = kvn::test::MakeStrategy(
      1, "Plan", 1, 5, {kvn::test::Step(kKnockDown), kvn::test::Step(kTake)});
}

kvn::test::DefinitionSet SampleGame(const char* program) {
  using namespace kvn::db;
  // The tables are taken from the directory that holds the kvtest program.
  const std::filesystem::path tables = std::filesystem::path(KVTEST_PROGRAM).parent_path();
  kvn::test::DefinitionSet game;
  // value() throws when a table cannot be read, so a missing table stops the test instead of
  // yielding an empty game.
  game.params = ReadTable<ParamRecord>(tables / ParamRecord::kFileName).value();
  game.goals = ReadTable<GoalRecord>(tables / GoalRecord::kFileName).value();
  game.actions = ReadTable<ActionRecord>(tables / ActionRecord::kFileName).value();
  game.strategies = ReadTable<StrategyRecord>(tables / StrategyRecord::kFileName).value();
  game.minds = ReadTable<MindRecord>(tables / MindRecord::kFileName).value();
  // Every calling-module parameter is rewritten, whatever program the tables name.
  for (ParamRecord& param : game.params)
    if (param.PARAMGROUP == ParamRecord::kCallingModuleGroup) param.DESCR = program;
  return game;
}

} // namespace kvtest::test
