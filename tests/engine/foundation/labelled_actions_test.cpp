// Action functions registered by label: they bind at loading whatever module
// the action names, take over from a module's exports, change at once when
// registered again and give way to the default action when withdrawn.
#include <gtest/gtest.h>

#include "kvn.h"
#include "tests/engine/support/definition_set.h"

namespace kvn::test {
namespace {

class LabelledActions : public DefinitionsTest {
protected:
  void TearDown() override {
    UnregisterActionFunction("Registered");
    DefinitionsTest::TearDown();
  }
};

int Answer(void* param, void* user) {
  *static_cast<int*>(param) += *static_cast<int*>(user);
  return 1;
}

int DefaultAction(void* param) {
  *static_cast<int*>(param) += 1000;
  return 0;
}

// Module 7 is listed nowhere: a label is bound to a registered function all the same.
DefinitionSet SetNaming(const char* label) {
  DefinitionSet set;
  set.goals = {UnboundGoal(1, 1)};
  db::ActionRecord action = MakeAction(5, "Act");
  action.FUNCTIONMODULE = 7;
  action.FUNCTIONLABEL = label;
  set.actions = {action};
  set.strategies = {MakeStrategy(1, "Plan", 1, 1, {Step(5)})};
  return set;
}

int CallAction(unsigned short id) {
  int param = 0;
  GetActionNode(id)->actionFn(&param);
  return param;
}

TEST_F(LabelledActions, BindAtLoadingAndChangeAtOnce) {
  int one = 1, two = 2;
  ASSERT_EQ(RegisterActionFunction("Registered", Answer, &one), 1);
  ASSERT_EQ(SetNaming("Registered").Load(DefaultAction), 1);
  EXPECT_EQ(GetBindingProblemCount(), 0);
  EXPECT_EQ(CallAction(5), 1);

  ASSERT_EQ(RegisterActionFunction("Registered", Answer, &two), 1);
  EXPECT_EQ(CallAction(5), 2);

  ASSERT_EQ(UnregisterActionFunction("Registered"), 1);
  EXPECT_EQ(CallAction(5), 1000);
  EXPECT_EQ(UnregisterActionFunction("Registered"), 0);
  // Looked for in the modules again: not found, and told.
  ASSERT_EQ(SetNaming("Registered").Load(DefaultAction), 1);
  EXPECT_EQ(GetBindingProblemCount(), 1);
  EXPECT_EQ(CallAction(5), 1000);
}

TEST_F(LabelledActions, RefuseWhatCannotBind) {
  int one = 1;
  EXPECT_EQ(RegisterActionFunction(nullptr, Answer, &one), 0);
  EXPECT_EQ(RegisterActionFunction("", Answer, &one), 0);
  EXPECT_EQ(RegisterActionFunction("Registered", nullptr, &one), 0);
  EXPECT_EQ(UnregisterActionFunction(nullptr), 0);
}

} // namespace
} // namespace kvn::test
