// Scanning: a mind looks at another being and the items it carries and
// decides whether any goal gives it a plan. An agent and a group scan alike;
// they differ only in the few ways a ScanStyle names.
#pragma once

#include "agents/thought_texts.h"
#include "kvn.h"

namespace kvn {

struct ScanStyle {
  // The mind's own plan choice (Agent::PickStrategy or Group::PickStrategy).
  int (*pickStrategy)(Agent& mind, Goal goal, _Core* objective, ItemScores* item);
  // The goal under which a plan for an item of this importance is sought; a
  // goal id of 0 seeks none.
  Goal (*itemGoal)(Agent& mind, signed char importance);
  // Asked first, with the other as the mind sees it; true ends the scan with
  // 1 (a group has made its move by enrolling). Null: nobody is taken in.
  bool (*takesIn)(Agent& mind, Agent& other, const _Core& seen, void* param) = nullptr;
  // Whether a scan without a goal walks the goals and the other's items.
  // Null: always.
  bool (*looksForPlans)(Agent& mind) = nullptr;
  // Whether some plan could still outrank the one the mind follows; when none
  // can, no goal gives it a plan and the goals need not be tested. Null: one may.
  bool (*mayTakeUpPlan)(Agent& mind) = nullptr;
  const char* nothingToDoThought = kThoughtNothingToDo;
};

// Agent::Scan in the given style; `param` goes to takesIn.
int ScanOther(Agent& mind, Agent* other, ItemScores** items, unsigned short itemCount,
              unsigned short goalId, const ScanStyle& style, void* param);

} // namespace kvn
