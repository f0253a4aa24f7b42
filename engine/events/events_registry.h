// The events registry: one personal log per initiator, in creation order.
//
// Logs live in one array that is reallocated when a log is added, so a
// PersonalLog* from GetInitiatorLog or AddInitiatorLog stays valid only until
// the next log is added, removed or the registry is cleared.
#pragma once

#include "kvn.h"
