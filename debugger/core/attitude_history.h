// What the characters thought of one another over the turns the debugger
// keeps: the attitudes of every character toward every other, taken before
// each kept turn, and now. The character panel charts them; the
// relationships view marks what changed in the last turn.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kvtest {

struct AttitudeEntry {
  unsigned short holder = 0;
  unsigned short toward = 0;
  signed char value = 0;
};

// The attitudes as they stood at one moment, with the event counter then.
struct AttitudeSnapshot {
  int eventCounter = 0;
  std::vector<AttitudeEntry> entries; // by holder, then toward
};

// The attitudes of the characters toward the characters of the world now.
AttitudeSnapshot SnapshotAttitudes();

// One character's attitude toward another over time: a value for each
// moment of AttitudesOverTime's `moments`, none while it held none.
struct AttitudeSeries {
  unsigned short toward = 0;
  std::string name;
  std::vector<std::optional<int>> values;
};

struct AttitudeHistory {
  // The event counter before each kept turn, then now.
  std::vector<int> moments;
  // Toward the characters of the world now, in the world's order; only
  // those it held an attitude toward at some moment.
  std::vector<AttitudeSeries> series;
};

AttitudeHistory AttitudesOverTime(unsigned short holder);

// A holder's attitude toward another at that moment; none when it held none.
std::optional<int> AttitudeAt(const AttitudeSnapshot& snapshot, unsigned short holder,
                              unsigned short toward);

// How an attitude that is `now` moved since the snapshot: +1 up, -1 down, 0
// the same; one formed since moved from 0.
int AttitudeChange(const AttitudeSnapshot& before, unsigned short holder, unsigned short toward,
                   int now);

} // namespace kvtest
