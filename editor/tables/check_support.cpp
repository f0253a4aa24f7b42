#include "editor/tables/check_support.h"

#include <algorithm>

namespace kvn::tables {

// Slots up to the first empty one count as used, but only the first kEngineSlots get roles. A main
// slot opens a step, and each reported slot attaches to the latest step: first, second, then
// replacing the second. Example: reported, main, reported, reported, reported gives Ignored, Main,
// FirstReported, SecondReported, ReplacesSecond.
StrategySteps StepsOf(const db::StrategyRecord& r) {
  StrategySteps steps;
  const auto listEnd =
      std::find_if(r.ACTIONS.begin(), r.ACTIONS.end(),
                   [](const db::StrategyActionEntry& e) { return e.ACTIONIDS == 0; });
  steps.used = static_cast<std::size_t>(listEnd - r.ACTIONS.begin());
  const std::size_t read = std::min(steps.used, db::StrategyRecord::kEngineSlots);
  for (std::size_t slot = 0; slot < read; ++slot) {
    SlotRole role = SlotRole::kMain;
    if (!r.ACTIONS[slot].IsReported()) {
      steps.main.push_back(MainStep{slot});
    } else if (steps.main.empty()) {
      role = SlotRole::kIgnored;
    } else if (!steps.main.back().reported1) {
      role = SlotRole::kFirstReported;
      steps.main.back().reported1 = true;
    } else {
      role = steps.main.back().reported2 ? SlotRole::kReplacesSecond : SlotRole::kSecondReported;
      steps.main.back().reported2 = true;
    }
    steps.roles.push_back(role);
  }
  return steps;
}

std::size_t ReferencedStep(std::uint8_t reference, const std::vector<MainStep>& steps) {
  // With bit 7 clear, the reference is a plain 1-based step number. With it set, bits 1 to 6 give
  // the step and bit 0 picks its second or first reported action: 0x85 is step 2's second, found
  // only if that step has one.
  if ((reference & 0x80) == 0) return reference <= steps.size() ? reference : 0;
  const std::size_t position = (reference & 0x7E) / 2;
  if (position < 1 || position > steps.size()) return 0;
  const MainStep& step = steps[position - 1];
  return ((reference & 1) ? step.reported2 : step.reported1) ? position : 0;
}

} // namespace kvn::tables
