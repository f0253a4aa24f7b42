// A small world for group tests: a founder, three candidates and a victim,
// definitions written as real tables, and a host whose action function and
// member check count their calls and answer from a script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/settings.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {

// Criterion goals.
inline constexpr unsigned char kAnyone = 20;
inline constexpr unsigned char kWicked = 21; // wickedness 50 and above
inline constexpr unsigned char kNobody = 22;
// Goals that start plans.
inline constexpr unsigned char kRobbery = 50;
inline constexpr unsigned char kHazing = 51;
inline constexpr unsigned char kItemAcquisition = 1;

// Actions.
inline constexpr unsigned short kKnockDown = 3; // wickedness 20
inline constexpr unsigned short kTaunt = 5;
inline constexpr unsigned short kShove = 6;
inline constexpr unsigned short kKick = 7;

// Strategies. Squad steps name strategies by their action ids.
inline constexpr unsigned short kGang = 11;     // three steps of kMugging, enrolling anyone
inline constexpr unsigned short kCrew = 12;     // kTaunting for a wicked member, then kShoving
inline constexpr unsigned short kMugging = 40;  // one knock-down of the plan objective
inline constexpr unsigned short kTaunting = 60; // two taunts
inline constexpr unsigned short kShoving = 61;  // one shove
inline constexpr unsigned short kHopeless = 62; // a kick aimed at nobody

// Answers from a script, one per call; yes when the script ran out.
struct Host {
  std::vector<int> actAnswers;
  std::vector<int> checkAnswers;
  int actCalls = 0;
  int checkCalls = 0;
  // Broken up by the next action, as a host does when a party loses a fight.
  Group* breakUp = nullptr;
};

int HostAct(void* host);
int HostCheck(void* host);

class GroupTest : public DefinitionsTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The standard definitions, plus whatever a test adds before loading.
  static DefinitionSet Definitions();
  void Load(const DefinitionSet& set);

  // A group that has gathered its members and executes in the given mode,
  // without any plan yet.
  Group* MakeActiveGroup(unsigned char actionsMode, const std::vector<Agent*>& members);
  // Gives member i the plan of the strategy, aimed at the victim.
  void GiveMemberPlan(Group& group, unsigned short member, unsigned short strategyId);

  unsigned char Run(Group& group) {
    return group.ExecuteNextAction(&host, population, 5, nullptr, nullptr);
  }
  std::string Thought() { return GetLastThought(); }

  Agent founder, b, c, d, victim;
  Agent* population[5] = {&founder, &b, &c, &d, &victim};
  Host host;
  std::vector<Group*> groups;

private:
  EngineSettings savedSettings_;
};

} // namespace kvn::test
