#include "core/world_changes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kvtest {
namespace {

struct Listener {
  int id;
  WorldListener listener;
};

struct Listeners {
  int nextId = 1;
  std::vector<Listener> all;
};

// Never destroyed: watches held by other objects of static storage may end
// after it would have been.
Listeners& TheListeners() {
  static Listeners* listeners = new Listeners;
  return *listeners;
}

} // namespace

WorldWatch::WorldWatch(WorldListener listener) : id_(TheListeners().nextId++) {
  TheListeners().all.push_back({id_, std::move(listener)});
}

WorldWatch::~WorldWatch() {
  std::erase_if(TheListeners().all, [this](const Listener& l) { return l.id == id_; });
}

// A listener may end a watch, or start one, while it is told: the list is
// walked by id, never by a position that could move.
void NotifyWorldChanged(WorldChange change) {
  std::vector<int> ids;
  for (const Listener& l : TheListeners().all) ids.push_back(l.id);
  for (int id : ids) {
    const auto& all = TheListeners().all;
    const auto found =
        std::find_if(all.begin(), all.end(), [id](const Listener& l) { return l.id == id; });
    if (found == all.end()) continue;
    const WorldListener listener = found->listener;
    listener(change);
  }
}

} // namespace kvtest
