// Group: the core through which the group is seen and judged as one being.
#include <algorithm>

#include "kvn.h"

namespace {

// Every derived score is held within −100..100.
constexpr int kLowestScore = -100;
constexpr int kHighestScore = 100;

signed char Limited(int value) {
  return static_cast<signed char>(std::clamp(value, kLowestScore, kHighestScore));
}

// The sums are ints, so adding many signed-byte scores cannot wrap before Limited clamps them.
struct ScoreSums {
  int seemedMeanness = 0;
  int meanness = 0;
  int seemedWealth = 0;
  int wealth = 0;
  int beauty = 0;
  int foreignness = 0;
  int seemedIntelligence = 0;
  int courage = 0;
  // Starts at the lowest signed char, so the first member always replaces it.
  signed char highestIntelligence = -128;
};

ScoreSums SumOver(Agent** members, unsigned short count) {
  ScoreSums sums;
  for (unsigned short i = 0; i < count; ++i) {
    const _Core& c = *members[i]->GetCoreAddress();
    sums.seemedMeanness += c.seemedMeanness;
    sums.meanness += c.meanness;
    sums.seemedWealth += c.seemedWealth;
    sums.wealth += c.wealth;
    sums.beauty += c.beauty;
    sums.foreignness += c.foreignness;
    sums.seemedIntelligence += c.seemedIntelligence;
    sums.courage += c.courage;
    // True intelligence is not summed; only the highest is kept, for leaderless groups.
    sums.highestIntelligence = std::max(sums.highestIntelligence, c.intelligence);
  }
  return sums;
}

} // namespace

// Strength and wealth add up in a party; looks, strangeness, apparent wits
// and courage are what an average member shows.
void Group::CalcCore() {
  // An empty group keeps its previous core, which also avoids dividing by zero below.
  if (memberCount == 0) return;
  // The core counts as dead exactly while the group is inactive.
  core.dead = activityMode == KVN_GROUP_INACTIVE ? 1 : 0;

  const ScoreSums sums = SumOver(members, memberCount);
  // The old attitude tree is deleted in every case. A led group then takes a copy of its leader's
  // tree and intelligence, and a leaderless one takes the best member's intelligence but no tree.
  DelAttitudeTree(&core.attitudes);
  if (groupKind == KVN_GROUP_LEADERLESS) {
    core.intelligence = sums.highestIntelligence;
  } else if (Agent* leader = GetLeader()) {
    core.attitudes = CopyAttitudeTree(leader->GetCoreAddress()->attitudes);
    core.intelligence = leader->GetCoreAddress()->intelligence;
  }

  // Example: members with meanness 60 and 70 sum to 130, held at 100, while beauty 20 and 31
  // average to 25 because the division truncates.
  core.seemedMeanness = Limited(sums.seemedMeanness);
  core.meanness = Limited(sums.meanness);
  core.seemedWealth = Limited(sums.seemedWealth);
  core.wealth = Limited(sums.wealth);
  core.beauty = Limited(sums.beauty / memberCount);
  core.foreignness = Limited(sums.foreignness / memberCount);
  core.seemedIntelligence = Limited(sums.seemedIntelligence / memberCount);
  core.courage = Limited(sums.courage / memberCount);
  UpdateOriginalCore();
}
