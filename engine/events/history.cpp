#include "events/history.h"

#include "events/events_registry.h"

namespace kvn {
namespace {

// Namespace scope rather than a local static: it is built while the library
// loads and destroyed, with every log it still holds, when it unloads.
EventsRegistry history;

} // namespace

EventsRegistry& History() { return history; }

} // namespace kvn

EventsRegistry* GetHistoryAddress() { return &kvn::History(); }

int ClearHistory() { return kvn::History().Clear(); }
