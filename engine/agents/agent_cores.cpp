// The agent's two cores: the current one that drifts during play and the
// original one it is reset from, with the values derived from both.
#include <algorithm>

#include "agents/alignment.h"
#include "kvn.h"
#include "personality/seemed_true_pairs.h"

namespace {

constexpr signed char kBaseWickednessFactor = 10;
constexpr signed char kBaseChangeUnit = 10;
constexpr signed char kLawfulSuddenChangeProb = 6;
constexpr int kInitialAttitudeFloor = -90;
constexpr int kInitialAttitudeCeiling = 70;

void TakeMindSetValues(_Core& core, const _MindDefNode& mind) {
  core.initialAttitude = mind.initialAttitude;
  core.attitudeChangeUnit = mind.attitudeChangeUnit;
  core.suddenChangeProb = mind.suddenChangeProb;
}

void CopyPersonality(const _Core& from, _Core& to) {
  to.seemedMeanness = from.seemedMeanness;
  to.meanness = from.meanness;
  to.seemedWealth = from.seemedWealth;
  to.wealth = from.wealth;
  to.beauty = from.beauty;
  to.foreignness = from.foreignness;
  to.seemedIntelligence = from.seemedIntelligence;
  to.intelligence = from.intelligence;
  to.courage = from.courage;
}

void CopyUserScores(const _Core& from, _Core& to) {
  to.user1 = from.user1;
  to.user2 = from.user2;
  to.user3 = from.user3;
}

void CopyAlignment(const _Core& from, _Core& to) {
  to.wickedness = from.wickedness;
  to.anarchy = from.anarchy;
}

// Evil beings meet strangers with hostility and good ones with friendliness,
// the more so the further they lean, within fixed limits.
signed char InitialAttitudeFor(signed char wickedness) {
  const int attitude = static_cast<int>(-wickedness * 4.0 / 7.0);
  return static_cast<signed char>(
      std::clamp(attitude, kInitialAttitudeFloor, kInitialAttitudeCeiling));
}

// Chaotic beings change their minds more readily and more suddenly.
signed char ChaosScaled(signed char anarchy, signed char lawfulValue) {
  return anarchy > 0 ? static_cast<signed char>(anarchy / 3 + 10) : lawfulValue;
}

} // namespace

void Agent::InitType() {
  if (_MindDefNode* mind = kvn::MindSetOf(core.type)) {
    TakeMindSetValues(core, *mind);
    if (!coreSet) TakeMindSetValues(originalCore, *mind);
    return;
  }
  core.type = kvn::AlignmentTypeFromGrid(core.wickedness, core.anarchy, core.type);
  // Once a core was set, the original core's type is the host's to keep.
  if (!coreSet)
    originalCore.type = kvn::AlignmentTypeFromGrid(originalCore.wickedness, originalCore.anarchy,
                                                   originalCore.type);
}

void Agent::UpdateSecondaryVars() {
  core.wickednessFactor =
      core.wickedness > 0 && core.anarchy > 0
          ? static_cast<signed char>(kBaseWickednessFactor + core.wickedness / 4)
          : kBaseWickednessFactor;
  if (_MindDefNode* mind = kvn::MindSetOf(core.type)) {
    TakeMindSetValues(core, *mind);
  } else {
    core.suddenChangeProb = ChaosScaled(core.anarchy, kLawfulSuddenChangeProb);
    core.attitudeChangeUnit = ChaosScaled(core.anarchy, kBaseChangeUnit);
    core.initialAttitude = InitialAttitudeFor(core.wickedness);
  }
  kvn::CompleteSeemedTruePairs(core);

  originalCore.wickednessFactor = core.wickednessFactor;
  originalCore.suddenChangeProb = core.suddenChangeProb;
  originalCore.attitudeChangeUnit = core.attitudeChangeUnit;
  originalCore.initialAttitude = core.initialAttitude;
  kvn::CompleteSeemedTruePairs(originalCore);
}

void Agent::SetCore(_Core& source) {
  if (!coreSet) {
    SetOriginalCore(source);
    coreSet = 1;
  }
  CopyAlignment(source, core);
  core.type = source.type;
  InitType();
  CopyPersonality(source, core);
  CopyUserScores(source, core);
  // The agent's own attitudes outlive a change of personality.
  if (core.attitudes == nullptr) core.attitudes = source.attitudes;
  UpdateSecondaryVars();
}

_Core Agent::GetOriginalCore() const { return originalCore; }

void Agent::SetOriginalCore(_Core& source) {
  CopyAlignment(source, originalCore);
  InitType();
  CopyPersonality(source, originalCore);
  CopyUserScores(source, originalCore);
  UpdateSecondaryVars();
}

// Attitudes, user scores, identity and the traces of recent actions are the
// being's history, not its personality, and survive the reset.
void Agent::ResetFromOriginal() {
  CopyAlignment(originalCore, core);
  InitType();
  CopyPersonality(originalCore, core);
  core.dead = originalCore.dead;
  UpdateSecondaryVars();
}

void Agent::UpdateOriginalCore() {
  CopyAlignment(core, originalCore);
  CopyPersonality(core, originalCore);
  originalCore.dead = core.dead;
}
