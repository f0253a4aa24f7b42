// The function the engine runs for every action whose function label names
// no exported function: it says so and tells how to link a handler.
#pragma once

namespace kvtest {

int DefaultAction(void* param);

} // namespace kvtest
