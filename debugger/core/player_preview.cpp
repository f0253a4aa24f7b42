/*
 * Composes the texts the player-character window shows before a choice. One says whether the
 * character follows the chosen action or its own plan. The other dry-runs the chosen action with
 * decision events redirected to a local observer, keeps a refusal event and turns it into a
 * sentence naming the character.
 */
#include "core/player_preview.h"

#include <optional>

#include "core/character.h"
#include "core/character_digest.h"
#include "core/decision_log.h"
#include "core/decision_naming.h"
#include "core/world.h"
#include "kvn.h"
#include "trace/decision_words.h"

namespace kvtest {
namespace {

constexpr const char* kCarriesOutChoice = "carries out the chosen action, as GO FOR IT! does";
constexpr const char* kOwnPlan = "leaves it to %1: ";
constexpr const char* kWouldRefuse = "Ordered, so the checks are skipped; %1 would refuse it: ";

std::string WithName(const char* text, const std::string& name) {
  std::string result = text;
  // Replaces the first "%1" with the name; each template here holds exactly one.
  result.replace(result.find("%1"), 2, name);
  return result;
}

void KeepRefusal(const KvnDecisionEvent* event, void* user) {
  if (event->kind == KVN_DECISION_STEP_REFUSED)
    *static_cast<std::optional<KvnDecisionEvent>*>(user) = *event;
}

} // namespace

std::string CharactersDecisionText(Character& controlled, const PlayerChoice& choice) {
  if (choice.main.action && choice.main.objective) return kCarriesOutChoice;
  return WithName(kOwnPlan, controlled.name) + PlanText(controlled);
}

// The chosen action is probed as the character's own would be: unforced,
// with the meanness the bystanders lend, and its checks leave the character
// as it was.
std::string ForcedCheckText(Character& controlled, const PlayerChoice& choice) {
  Action* action = MakeChosenAction(controlled, choice);
  if (!action) return {};
  std::optional<KvnDecisionEvent> refusal;
  unsigned char result = KVN_EXECUTED;
  ObserveInstead(KeepRefusal, &refusal, [&] {
    Population population = BuildPopulation();
    const signed char meanness =
        controlled.CalcNeutralSideMeanness(population.Agents(), population.Count(), action);
    // The unforced action is executed with the character's true stats and the meanness computed
    // from the current population.
    result = action->Execute(nullptr, 1, controlled.trueStats, meanness);
  });
  GlobalFree(action);
  // There is no text when the action executed, or when it failed without a refusal event being
  // observed.
  if (result == KVN_EXECUTED || !refusal) return {};
  kvn::trace::DecisionRecord record;
  record.event = *refusal;
  record.event.text = record.event.label = nullptr;
  NameDecision(record, {});
  return WithName(kWouldRefuse, controlled.name) + kvn::trace::DescribeRefusal(record, result);
}

} // namespace kvtest
