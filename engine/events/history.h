// The engine's own events registry: the failures and promises it remembers
// across plans. It exists from the moment the library is loaded until it is
// unloaded.
#pragma once

#include "kvn.h"

namespace kvn {

EventsRegistry& History();

} // namespace kvn
