// Responses: how a being answers what another being did to it.
#include <algorithm>
#include <cstdlib>

#include "agents/goal_criteria.h"
#include "agents/strategy_choice.h"
#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "foundation/definition_lists.h"
#include "foundation/errors.h"
#include "foundation/observer.h"
#include "foundation/settings.h"
#include "kvn.h"
#include "personality/attitude_tree.h"

namespace {

constexpr int kDeltaLimit = 200;
constexpr int kAttitudeLimit = 100;
// Changes up to this size are taken in silence.
constexpr int kNoticeableChange = 10;
constexpr int kCertainRoll = 100;

int LimitAttitude(int attitude) { return std::clamp(attitude, -kAttitudeLimit, kAttitudeLimit); }

// The evaluator-attitude bound marks the goals that answer a change of attitude.
bool IsResponseGoal(const _GoalDefNode& goal) { return goal.low.initialAttitude != KVN_NO_VALUE; }

// What the criteria test sees of the initiator: how the agent now feels about
// it, how it feels about the agent, and where and whether it lives.
_Core ResponseCandidate(const _Core& initiator, int attitudeAfter, signed char theirAttitude) {
  _Core candidate{};
  candidate.dead = initiator.dead;
  candidate.environment = initiator.environment;
  candidate.initialAttitude = static_cast<signed char>(attitudeAfter);
  candidate.attitudeChangeUnit = theirAttitude == KVN_NO_VALUE ? 0 : theirAttitude;
  return candidate;
}

} // namespace

namespace kvn {
namespace {

void ReportResponse(Agent& agent, const Action& action, const _Core& initiator, int before,
                    int after, const _StrategyDefNode* adopted, KvnResponseOutcome outcome) {
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_RESPONSE);
  event.purpose = KVN_PURPOSE_RESPONSE;
  event.agent = agent.GetID();
  event.other = initiator.id;
  event.action = action.id;
  event.strategy = adopted ? adopted->id : 0;
  event.result = adopted ? 1 : 0;
  event.reason = outcome;
  event.previous = before;
  event.value = after;
  Report(event);
}

} // namespace
} // namespace kvn

int Agent::CalcResponse(Action& action) {
  kvn::SetLastKVErrorCode(KVN_OK);
  _Core* initiator = action.GetInitiator();
  if (!initiator || initiator == &core || initiator->id == core.id) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  const kvn::ObservedAgent observed(GetID());
  const kvn::ObservedPurpose purpose(KVN_PURPOSE_RESPONSE);

  signed char difficulty, wickedness, anarchy, attitudeChange;
  action.GetActualScores(difficulty, wickedness, anarchy, attitudeChange);
  const int delta = std::clamp(core.attitudeChangeUnit * attitudeChange, -kDeltaLimit, kDeltaLimit);

  int before = AttitudeTo(*initiator);
  if (before == KVN_NO_VALUE) {
    CreateNewAttitude(*initiator);
    before = GetAttitude(initiator->id, core.attitudes, KVN_VIEW_VALUE1);
  }
  ModifyAttitude(initiator->id, static_cast<short>(delta), core.attitudes, KVN_ATTITUDE_BOTH);

  int after = LimitAttitude(before + delta);
  const int roll = kvn::Settings().suddenChangeUse ? Random(0, kCertainRoll) : kCertainRoll;
  // A sudden change doubles the feeling, though the tree keeps the single change.
  if (roll <= core.suddenChangeProb) after = LimitAttitude(after + delta);
  const _Core candidate = ResponseCandidate(
      *initiator, after, GetAttitude(core.id, initiator->attitudes, KVN_VIEW_VALUE1));

  const int change = after - before;
  if (std::abs(change) > kNoticeableChange) {
    for (_GoalDefNode* goal = kvn::Definitions().goals; goal; goal = goal->next) {
      if (!IsResponseGoal(*goal)) continue;
      // Each goal gets its own copy: relative criteria rewrite the copy they test.
      _Core tested = candidate;
      if (!kvn::VerifyCriteriaOf(*this, goal, &tested, nullptr, 0, initiator->id)) continue;
      const _StrategyDefNode* adopted = kvn::AdoptFirstServing(*this, goal->id, initiator, nullptr,
                                                               kvn::ImportanceTest::kIgnored);
      if (!adopted) continue;
      kvn::SetLastThought(kvn::kThoughtRespond, adopted->name);
      if (kvn::Observing())
        kvn::ReportResponse(*this, action, *initiator, before, after, adopted,
                            KVN_RESPONSE_PLAN_ADOPTED);
      return 1;
    }
  }

  const char* word = kvn::AttitudeWord(static_cast<signed char>(after));
  KvnResponseOutcome outcome = KVN_RESPONSE_NOTED;
  if (std::abs(change) <= kNoticeableChange) {
    kvn::SetLastThought(kvn::kThoughtCurrentFeeling, word);
  } else if (change < 0) {
    kvn::SetLastThought(kvn::kThoughtAttitudeWorse, word);
    outcome = KVN_RESPONSE_WORSE;
  } else {
    kvn::SetLastThought(kvn::kThoughtAttitudeImproved, word);
    outcome = KVN_RESPONSE_IMPROVED;
  }
  if (kvn::Observing())
    kvn::ReportResponse(*this, action, *initiator, before, after, nullptr, outcome);
  return 0;
}
