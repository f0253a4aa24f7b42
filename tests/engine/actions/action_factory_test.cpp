/*
 * Loads action definitions through DefinitionSet and checks that CreateAction copies a
 * definition's scores, type, attitude limits and linked function into a new action that GlobalFree
 * can release. An identifier with no definition still yields an action, with zero scores,
 * atUndefined and no function. A stored type outside the defined ones becomes atUndefined. Once
 * FreeLibLists has emptied the definitions, CreateAction returns null even for identifiers that
 * were defined before.
 */
#include <gtest/gtest.h>

#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// Handed to Load, which links it to the loaded actions; BuildsFromTheDefinition compares actionFn
// against it.
int DefaultAction(void*) { return 1; }

class ActionFactory : public DefinitionsTest {
protected:
  void SetUp() override {
    db::ActionRecord strike = MakeAction(5, "Strike", 12);
    strike.ACTIONTYPE = atVital;
    strike.WICKEDNESS = 30;
    strike.ANARCHY = -20;
    strike.ATTITUDECHANGE = -15;
    strike.MININTEL = 4;
    strike.REQCOURAGE = 6;
    strike.MINATTITUDE = -90;
    strike.MAXATTITUDE = 20;
    db::ActionRecord odd = MakeAction(6, "Odd");
    // 7 is not a defined type, so CreateAction(6) reports atUndefined.
    odd.ACTIONTYPE = 7;
    odd.WICKEDNESS = 10;
    DefinitionSet set;
    set.actions = {strike, odd};
    ASSERT_EQ(set.Load(DefaultAction), 1);
  }
};

TEST_F(ActionFactory, BuildsFromTheDefinition) {
  Action* action = CreateAction(5);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetID(), 5);
  EXPECT_EQ(action->GetType(), atVital);
  signed char d, w, a, c, intelligence, courage, low, high;
  // The basic scores come back as difficulty, wickedness, anarchy and attitude change: 12, 30, -20
  // and -15 from the Strike record.
  action->GetBasicScores(d, w, a, c);
  action->GetSolidScores(intelligence, courage);
  action->GetAttitudeLimits(low, high);
  EXPECT_EQ(d, 12);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(a, -20);
  EXPECT_EQ(c, -15);
  EXPECT_EQ(intelligence, 4);
  EXPECT_EQ(courage, 6);
  EXPECT_EQ(low, -90);
  EXPECT_EQ(high, 20);
  EXPECT_EQ(action->actionFn, DefaultAction);
  // No targets are set yet, so the fresh action is not ready.
  EXPECT_EQ(action->IsReady(), 0);
  EXPECT_EQ(action->GetInitiator(), nullptr);
  // A null return means the action came from the process-wide heap and has been released.
  EXPECT_EQ(GlobalFree(action), nullptr);
}

TEST_F(ActionFactory, UnknownIdentifierTakesTheInitiatorDefinition) {
  Action* action = CreateAction(77);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetID(), 77);
  signed char d, w, a, c, intelligence, courage;
  action->GetBasicScores(d, w, a, c);
  action->GetSolidScores(intelligence, courage);
  // Zero here, unlike the -127 of a default-constructed Action.
  for (signed char score : {d, w, a, c, intelligence, courage}) EXPECT_EQ(score, 0);
  EXPECT_EQ(action->GetType(), atUndefined);
  EXPECT_EQ(action->actionFn, nullptr);
  GlobalFree(action);
}

TEST_F(ActionFactory, UndefinedTypeIsNeverMadeReady) {
  Action* action = CreateAction(6);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetType(), atUndefined);
  _Core initiator{};
  // An initiator and a wickedness of 10 are given, yet the type 7 still keeps the action unready.
  action->InitTargets(&initiator, nullptr, nullptr);
  action->InitScores(static_cast<ActionType>(7), 0, 10, 0, 0, 0, 0, -100, 100);
  EXPECT_EQ(action->IsReady(), 0);
  GlobalFree(action);
}

// Run under LeakSanitizer: the reported actions, and theirs, go with the action.
TEST_F(ActionFactory, GlobalFreeReleasesTheReportedActions) {
  Action* action = CreateAction(5);
  ASSERT_NE(action, nullptr);
  Action inner(atVerbal, 0, 1, 0, 0, 0, 0, 9, 0, 0, nullptr);
  Action said(atVerbal, 0, 1, 0, 0, 0, 0, 8, 0, 0, nullptr);
  // The same action fills both slots of the created action, and said carries one of its own, so
  // GlobalFree has nested reported actions to release.
  said.SetReported1(&inner);
  action->SetReported1(&said);
  action->SetReported2(&said);
  EXPECT_EQ(GlobalFree(action), nullptr);

  Action own;
  EXPECT_EQ(GlobalFree(&own), &own); // not from the process-wide heap: left alone
}

TEST(ActionFactoryWithoutDefinitions, CreatesNothing) {
  // With definitions loaded, even the unknown 77 produced an action; with none, both identifiers
  // give null.
  FreeLibLists();
  EXPECT_EQ(CreateAction(0), nullptr);
  EXPECT_EQ(CreateAction(5), nullptr);
}

} // namespace
} // namespace kvn::test
