/*
 * Runs as the fallback action function handed to the engine at start-up, so it stands in for any
 * action whose label names no handler. After the shared parameter checks it prints who executes
 * which action on whom, then a fixed block of advice on linking a real handler, and finally lets
 * the objective of the initiator's next action react through Afterthought.
 */
#include "core/default_action.h"

#include "core/front_end.h"
#include "core/interaction_helpers.h"
#include "core/text_format.h"

namespace kvtest {
namespace {

constexpr const char* kExecutes = "%s executes %s on %s...";

// Each entry becomes its own message-list line, printed in this order right after the line that
// names the executed action.
constexpr const char* kLinkingAdvice[] = {
    "//Unfortunately, function handling this action is not linked to Korvane Behavior Engine.",
    "//<Now executing default function>",
    "//To link your action handler, follow these steps:",
    "//(1) Write the function. It can receive any parameter (but only one), and return integer.",
    "//(If you don't want to use this prototype, write a \"wrapper\" function.)",
    "//(2) Obtain export pattern of your function (string specified in your .DEF file)",
    "//(3) Specify this export pattern in Korvane Data Manager - your action's form, where it "
    "says \"Function label\"",
    "//(4) In the same window specify the calling module ID. If your module is not listed, add it "
    "to the list",
    "//through the table of \"Calling modules\"",
    "// NOTE: Alternately, you can write a \"hub\" function",
    "// redirecting to other functions according to global vars",
    "// or your custom object properties, and link it when ",
    "// initializing Korvane KV library (InitActionLib()).",
};

} // namespace

int DefaultAction(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  // CheckInteraction also runs a party's fight when a group acts, so zero here means either the
  // block failed or the party's action was refused.
  if (!CheckInteraction(param)) return 0;
  Character* objective = ObjectiveCharacter(param->action);
  if (!objective) return 0;
  if (!param->initiator) return 1; // a party's fight was all there was to it
  Character& initiator = *param->initiator;
  PrintLine(Format(kExecutes, initiator.name, ActionName(param->action->GetID()).c_str(),
                   objective->name));
  for (const char* line : kLinkingAdvice) PrintLine(line);
  // Returning 1 tells the engine the action took place, even though no real handler ran.
  Afterthought(initiator);
  return 1;
}

} // namespace kvtest
