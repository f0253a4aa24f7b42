// A small world for tests of plan choice: definitions written as real tables,
// a host action function that counts its calls, and engine settings, history
// and random clock put back after every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/settings.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {

class PlanChoiceTest : public DefinitionsTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the tables with the counting host function as the default action.
  void Load(const DefinitionSet& set);

  // How often the engine called the host's action function.
  static int HostCalls();

private:
  EngineSettings savedSettings_;
};

// An action every agent can probe successfully: a mechanic deed.
db::ActionRecord Deed(unsigned short id, const std::string& verb, signed char difficulty = 0);

// A deed whose probe fails for agents of intelligence below 90.
db::ActionRecord DeedBeyondReach(unsigned short id, const std::string& verb);

// A mind set whose item attitude is exactly the item's beauty when the item's
// beauty factor is 9, and whose first impressions are neutral.
db::MindRecord BeautyLovingMind(unsigned short id);

// Makes the agent follow the mind set: real and seemed scores set to 10, so
// that item attitudes divide by non-zero values.
void GiveMind(Agent& agent, unsigned short mindId);

// An item whose attitude for BeautyLovingMind is `beauty`.
ItemScores ItemOfBeauty(unsigned short id, unsigned short ownerId, signed char beauty);

// Puts a plan of `stepCount` steps into the agent without any definition.
void GivePlan(Agent& agent, unsigned short goalId, unsigned char importance, int stepCount,
              bool progressed);

} // namespace kvn::test
