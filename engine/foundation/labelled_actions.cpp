#include "foundation/labelled_actions.h"

#include <array>
#include <cstring>
#include <utility>

#include "foundation/definition_lists.h"

namespace kvn {
namespace {

struct Registration {
  std::string label; // empty: the slot is free
  KvnLabelledActionFn fn = nullptr;
  void* user = nullptr;
};

std::array<Registration, KVN_MOST_ACTION_LABELS>& Registrations() {
  static std::array<Registration, KVN_MOST_ACTION_LABELS> registrations;
  return registrations;
}

// The engine calls an action function with one pointer, so each slot has a
// function of its own that adds the slot's user pointer. A slot keeps its
// label for the life of the process: plans made earlier hold its function,
// and must never reach another label's.
template <std::size_t Slot>
int CallRegistered(void* param) {
  const Registration& r = Registrations()[Slot];
  if (r.fn) return r.fn(param, r.user);
  ActionFn fallback = Definitions().defaultAction;
  return fallback ? fallback(param) : 0;
}

template <std::size_t... Slots>
constexpr std::array<ActionFn, sizeof...(Slots)> SlotFunctions(std::index_sequence<Slots...>) {
  return {&CallRegistered<Slots>...};
}

constexpr auto kSlotFunctions = SlotFunctions(std::make_index_sequence<KVN_MOST_ACTION_LABELS>());

int FindSlot(const char* label) {
  auto& registrations = Registrations();
  for (std::size_t i = 0; i < registrations.size(); ++i)
    if (registrations[i].label == label) return static_cast<int>(i);
  return -1;
}

int FreeSlot() {
  auto& registrations = Registrations();
  for (std::size_t i = 0; i < registrations.size(); ++i)
    if (registrations[i].label.empty()) return static_cast<int>(i);
  return -1;
}

} // namespace

ActionFn RegisteredActionFunction(const std::string& label) {
  if (label.empty()) return nullptr;
  const int slot = FindSlot(label.c_str());
  if (slot < 0 || !Registrations()[slot].fn) return nullptr;
  return kSlotFunctions[slot];
}

} // namespace kvn

int RegisterActionFunction(const char* label, KvnLabelledActionFn fn, void* user) {
  using namespace kvn;
  if (!label || !*label || !fn) return 0;
  int slot = FindSlot(label);
  if (slot < 0) slot = FreeSlot();
  if (slot < 0) return 0;
  Registration& r = Registrations()[slot];
  r.label = label;
  r.fn = fn;
  r.user = user;
  return 1;
}

int UnregisterActionFunction(const char* label) {
  using namespace kvn;
  if (!label || !*label) return 0;
  const int slot = FindSlot(label);
  if (slot < 0 || !Registrations()[slot].fn) return 0;
  Registrations()[slot].fn = nullptr;
  Registrations()[slot].user = nullptr;
  return 1;
}
