// The one notice that the world changed. Every command that changes the world
// (a turn and each of its steps, opening, clearing, going back, editing) tells
// it once it is done; the views of the world and what the core keeps of it
// turn by turn listen, instead of each command refreshing each view.
#pragma once

#include <functional>

namespace kvtest {

enum class WorldChange {
  kTurnBegun, // the header is printed and the scan pass, if due, is over
  kActed,     // one character or gang took its step
  kTurnEnded,
  kReplaced, // opened, cleared, or the engine stopped: another world
  kWentBack, // the world as it was before the last turn
  kEdited,   // characters made, changed or deleted outside a turn
};

using WorldListener = std::function<void(WorldChange)>;

// Listens while it lives. Listeners are told in the order they began to
// listen; one may stop listening (or another start) while it is told.
class WorldWatch {
public:
  explicit WorldWatch(WorldListener listener);
  ~WorldWatch();
  WorldWatch(const WorldWatch&) = delete;
  WorldWatch& operator=(const WorldWatch&) = delete;

private:
  int id_;
};

void NotifyWorldChanged(WorldChange change);

} // namespace kvtest
