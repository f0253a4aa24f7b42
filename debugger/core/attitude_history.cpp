/*
 * Takes and compares snapshots of the characters' attitudes. SnapshotAttitudes reads every pair
 * from the engine's trees into a sorted list, and AttitudeAt searches such a list, so it depends
 * on that order. AttitudesOverTime lines up the kept snapshots with the live values, giving one
 * series per other character. AttitudeChange compares a live value with a snapshot.
 */
#include "core/attitude_history.h"

#include <algorithm>

#include "core/kept_turns.h"
#include "core/world.h"
#include "kvn.h"

namespace kvtest {
std::optional<int> AttitudeAt(const AttitudeSnapshot& snapshot, unsigned short holder,
                              unsigned short toward) {
  // A missing pair lands on a later entry or on the end, hence the check below.
  const auto found = std::lower_bound(
      snapshot.entries.begin(), snapshot.entries.end(), std::pair{holder, toward},
      [](const AttitudeEntry& e, const std::pair<unsigned short, unsigned short>& key) {
        return std::pair{e.holder, e.toward} < key;
      });
  if (found == snapshot.entries.end() || found->holder != holder || found->toward != toward)
    return std::nullopt;
  return found->value;
}

// The value the engine reads by default (view 1), as the views show it.
AttitudeSnapshot SnapshotAttitudes() {
  AttitudeSnapshot snapshot;
  snapshot.eventCounter = TheWorld().eventCounter;
  for (_CharacterNode* a = TheWorld().characters; a; a = a->next) {
    _Attitude* tree = a->character.GetCoreAddress()->attitudes;
    // A character without an attitude tree gets no entries; attitudes toward oneself are skipped.
    if (!tree) continue;
    for (_CharacterNode* b = TheWorld().characters; b; b = b->next) {
      if (a == b) continue;
      const signed char value = GetAttitude(b->character.GetID(), tree, 1);
      if (value != KVN_NO_VALUE)
        snapshot.entries.push_back({a->character.GetID(), b->character.GetID(), value});
    }
  }
  std::sort(snapshot.entries.begin(), snapshot.entries.end(),
            [](const AttitudeEntry& x, const AttitudeEntry& y) {
              return std::pair{x.holder, x.toward} < std::pair{y.holder, y.toward};
            });
  return snapshot;
}

// "Now" is read from the holder's own tree: the chart follows every step of
// a turn, and the others' attitudes are not needed for it.
AttitudeHistory AttitudesOverTime(unsigned short holder) {
  const std::vector<const AttitudeSnapshot*> kept = KeptAttitudes();
  AttitudeHistory history;
  // There is one moment per kept snapshot plus now, so each series gets as many values as there
  // are moments.
  for (const AttitudeSnapshot* moment : kept) history.moments.push_back(moment->eventCounter);
  history.moments.push_back(TheWorld().eventCounter);
  Character* holding = FindCharacter(holder);
  // An unknown holder reads as none now, while the kept snapshots still supply its past values.
  _Attitude* tree = holding ? holding->GetCoreAddress()->attitudes : nullptr;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
    const unsigned short toward = node->character.GetID();
    if (toward == holder) continue;
    AttitudeSeries series{toward, node->character.name, {}};
    bool held = false;
    for (const AttitudeSnapshot* moment : kept) {
      series.values.push_back(AttitudeAt(*moment, holder, toward));
      held |= series.values.back().has_value();
    }
    const int now = tree ? GetAttitude(toward, tree, 1) : static_cast<int>(KVN_NO_VALUE);
    series.values.push_back(now == KVN_NO_VALUE ? std::nullopt : std::optional<int>(now));
    held |= series.values.back().has_value();
    // A character never held an attitude toward is left out of the chart.
    if (held) history.series.push_back(std::move(series));
  }
  return history;
}

// An attitude formed in the turn moved from indifference: the engine reads
// none as 0.
int AttitudeChange(const AttitudeSnapshot& before, unsigned short holder, unsigned short toward,
                   int now) {
  // E.g. none before and 20 now gives 1; 5 before and 5 now gives 0.
  const int was = AttitudeAt(before, holder, toward).value_or(0);
  return now > was ? 1 : now < was ? -1 : 0;
}

} // namespace kvtest
