// Writes small definition tables into a temporary directory and loads them,
// so engine tests run against real table files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbformat/records.h"
#include "kvn.h"

namespace kvn::test {

// A goal record with no bound set (every bound field 129).
db::GoalRecord UnboundGoal(unsigned char id, unsigned char importance);

db::ActionRecord MakeAction(unsigned short id, const std::string& verb, signed char difficulty = 0);

// A strategy whose steps are given as raw entries (reported steps carry 0x8000).
db::StrategyRecord MakeStrategy(unsigned short id, const std::string& name, unsigned char goal,
                                unsigned char importance,
                                const std::vector<db::StrategyActionEntry>& steps);

db::StrategyActionEntry Step(unsigned short id, unsigned char tac = 0, unsigned char takeFrom = 0,
                             unsigned char failureGoto = 0);
db::StrategyActionEntry Reported(unsigned short id, unsigned char tac = 0,
                                 unsigned char takeFrom = 0, unsigned char failureGoto = 0);

db::MindRecord MakeMind(unsigned short id, const std::string& description);

struct DefinitionSet {
  std::vector<db::ParamRecord> params;
  std::vector<db::GoalRecord> goals;
  std::vector<db::ActionRecord> actions;
  std::vector<db::StrategyRecord> strategies;
  std::vector<db::MindRecord> minds;
  bool writeParams = true;
  bool writeGoals = true;
  bool writeActions = true;
  bool writeStrategies = true;
  bool writeMinds = true;

  // Writes the tables into a fresh directory and points the engine at it.
  std::string Write() const;
  // Writes and loads; returns InitActionLib's result.
  int Load(ActionFn defaultAction = nullptr) const;
};

// Releases the loaded definitions, restores the engine's directory and
// removes every directory Write made.
void ReleaseDefinitions();

// Loaded definitions are released and the engine's directory restored after each test.
class DefinitionsTest : public ::testing::Test {
protected:
  void TearDown() override;
};

} // namespace kvn::test
