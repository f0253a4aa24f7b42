// The C interface's last status and its text, kept for kvn_last_error.
#pragma once

#include <string>

#include "kvn_c.h"

namespace kvn::c {

// Remembers a status other than KVN_STATUS_OK (a failure, or a warning of
// a call that did its work) and returns it: a call ends with `return Fail(...)`.
kvn_status Fail(kvn_status status, const std::string& text);

// The handle named `what` is null.
kvn_status NullHandle(const char* what);

// Whether `value` lies in low..high; otherwise remembers which argument did not.
bool InRange(int value, int low, int high, const char* what, kvn_status& status);

} // namespace kvn::c
