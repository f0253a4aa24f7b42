// Agent identity, construction and the scores a being shows to others.
#include <initializer_list>

#include "agents/alignment.h"
#include "agents/thoughts.h"
#include "agents/working_slots.h"
#include "kvn.h"
#include "personality/seemed_true_pairs.h"

namespace {

// Every agent judges others by their real scores until told otherwise.
constexpr unsigned char kJudgeEverythingByRealScores = 0x7F;
// Marks toggles that were set explicitly rather than left at construction.
constexpr unsigned char kTogglesSet = 0x80;
// A which of 0 selects the seemed half of meanness, wealth and intelligence; any other value
// selects the true half. Beauty and foreignness have a single value and are read or written either
// way.
constexpr int kSeemedHalf = 0;

// Stamps the id on both cores and clears the traces of play on each of them, so a later
// ResetFromOriginal keeps the same identity. It also clears the agent's judging toggles, current
// action, probe flag and coreSet. The reference core in the working slots is shared by every
// agent, and making any agent clears it.
void TakeIdentity(Agent& agent, unsigned short id) {
  for (_Core* c : {&agent.core, &agent.originalCore}) {
    c->id = id;
    c->dead = 0;
    c->lastInitiator = nullptr;
    c->attitudes = nullptr;
    c->environment = KVN_NEUTRAL;
    c->lastReceivedActionId = 0;
    c->lastActionId = 0;
  }
  agent.trueStats = kJudgeEverythingByRealScores;
  agent.attitudeView = KVN_VIEW_VALUE1;
  agent.currentAction = nullptr;
  agent.probeOnly = 0;
  agent.coreSet = 0;
  kvn::Slots().referenceCore = nullptr;
}

} // namespace

// Each constructor raises the counter and then takes the new value as the id. The default
// constructor raises it twice, the other constructor once. Starting from 0, a default-made agent
// gets id 2, and a (wickedness, anarchy) agent made next gets 3. Being an unsigned short, it wraps
// after 65535.
unsigned short Agent::AutoNumber = 0;

Agent::Agent()
    : failureCount(0),
      gotoCount(0),
      core{},
      originalCore{},
      trueStats(kJudgeEverythingByRealScores),
      attitudeView(KVN_VIEW_VALUE1),
      coreSet(0),
      currentAction(nullptr),
      probeOnly(0) {
  // Init must run first. It sets alignment on both cores, and InitType and UpdateSecondaryVars
  // derive the type and factors from it. TakeIdentity then only overwrites identity and play
  // traces.
  Init(0, 0);
  kvn::ClearLastThought();
  ++AutoNumber;
  ++AutoNumber;
  TakeIdentity(*this, AutoNumber);
}

Agent::Agent(signed char wickedness, signed char anarchy)
    : failureCount(0),
      gotoCount(0),
      core{},
      originalCore{},
      trueStats(kJudgeEverythingByRealScores),
      attitudeView(KVN_VIEW_VALUE1),
      coreSet(0),
      currentAction(nullptr),
      probeOnly(0) {
  Init(wickedness, anarchy);
  kvn::ClearLastThought();
  ++AutoNumber;
  TakeIdentity(*this, AutoNumber);
  // With the owner slot empty, CriteriaPlan judges criteria against this agent's own plan.
  kvn::Slots().strategyOwner = nullptr;
}

Agent::~Agent() {
  End();
  DelAttitudeTree(&core.attitudes);
}

// Order matters here: UpdateSecondaryVars reads the type that InitType has just derived, either
// from a mind set or from the alignment grid.
void Agent::Init(signed char wickedness, signed char anarchy) {
  for (_Core* c : {&core, &originalCore}) {
    c->dead = 0;
    c->wickedness = wickedness;
    c->anarchy = anarchy;
  }
  InitType();
  UpdateSecondaryVars();
  failureCount = 0;
}

unsigned short Agent::GetAlType() { return core.type; }
char* Agent::GetAlName() { return kvn::AlignmentName(core.type); }
unsigned short Agent::GetID() { return core.id; }
_Core Agent::GetCore() const { return core; }
_Core* Agent::GetCoreAddress() { return &core; }

void Agent::SetImpression(signed char meanness, signed char wealth, signed char beauty,
                          signed char intelligence, signed char foreignness, int which) {
  const bool seemed = which == kSeemedHalf;
  (seemed ? core.seemedMeanness : core.meanness) = meanness;
  (seemed ? core.seemedWealth : core.wealth) = wealth;
  (seemed ? core.seemedIntelligence : core.intelligence) = intelligence;
  core.beauty = beauty;
  core.foreignness = foreignness;
  kvn::CompleteSeemedTruePairs(core);
}

void Agent::GetImpression(signed char& meanness, signed char& wealth, signed char& beauty,
                          signed char& intelligence, signed char& foreignness, int which) {
  const bool seemed = which == kSeemedHalf;
  meanness = seemed ? core.seemedMeanness : core.meanness;
  wealth = seemed ? core.seemedWealth : core.wealth;
  intelligence = seemed ? core.seemedIntelligence : core.intelligence;
  beauty = core.beauty;
  foreignness = core.foreignness;
}

// Writes the true intelligence, never the seemed one, and does not complete the seemed/true pairs.
void Agent::SetSolidScores(signed char intelligence, signed char courage) {
  core.intelligence = intelligence;
  core.courage = courage;
}

void Agent::GetSolidScores(signed char& intelligence, signed char& courage) {
  intelligence = core.intelligence;
  courage = core.courage;
}

// Clears any earlier toggles. Toggles set this way always carry the 0x80 mark, unlike the
// constructors' 0x7F. For example, (1, 0, 0, v) gives 0x80 | KVN_TRUE_MEANNESS. The view is kept
// as its low byte.
void Agent::SetSeemed_TrueToggles(int meanness, int wealth, int intelligence, int view) {
  trueStats = kTogglesSet;
  if (meanness) trueStats |= KVN_TRUE_MEANNESS;
  if (wealth) trueStats |= KVN_TRUE_WEALTH;
  if (intelligence) trueStats |= KVN_TRUE_INTELLIGENCE;
  attitudeView = static_cast<unsigned char>(view);
}

unsigned char Agent::GetTrueStatsByte() { return trueStats; }

// Both cores die, so that resetting from the original does not revive the being.
void Agent::Die() {
  core.dead = 1;
  originalCore.dead = 1;
}

// Only the current core is consulted.
int Agent::IsDead() { return core.dead != 0 ? 1 : 0; }
