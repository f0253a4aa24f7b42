// The kvtest program run as a user runs it, its output captured.
#pragma once

#include <string>

#include "program_run.h"
#include "support/definition_set.h"

namespace kvtest::test {

using kvn::test::ProgramRun;

inline ProgramRun RunKvtest(const std::string& arguments, const std::string& environment = {}) {
  return kvn::test::RunProgram(KVTEST_PROGRAM, arguments, environment);
}

// Tables whose one action, 7 "Kill", names the function `label` in calling
// module 1, the kvtest program; one strategy of it serves goal 1.
inline kvn::test::DefinitionSet TablesBoundToKvtest(const std::string& label) {
  kvn::test::DefinitionSet set;
  kvn::db::ParamRecord module{};
  module.PARAMGROUP = kvn::db::ParamRecord::kCallingModuleGroup;
  module.PARID = 1;
  module.DESCR = "kvtest";
  set.params = {module};
  set.goals = {kvn::test::UnboundGoal(1, 5)};
  kvn::db::ActionRecord kill = kvn::test::MakeAction(7, "Kill");
  kill.FUNCTIONMODULE = 1;
  kill.FUNCTIONLABEL = label;
  set.actions = {kill};
  set.strategies = {kvn::test::MakeStrategy(1, "Plan", 1, 5, {kvn::test::Step(7)})};
  return set;
}

} // namespace kvtest::test
