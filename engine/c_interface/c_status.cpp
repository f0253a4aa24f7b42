/*
 * Keeps one shared record of the C interface's latest reported status and its message. Fail and
 * its helpers overwrite it and return the status, and kvn_last_error and kvn_last_status read it
 * back.
 */
#include "c_interface/c_status.h"

namespace kvn::c {
namespace {

struct LastStatus {
  kvn_status status = KVN_STATUS_OK;
  std::string text;
};

LastStatus& Last() {
  static LastStatus last;
  return last;
}

} // namespace

kvn_status Fail(kvn_status status, const std::string& text) {
  Last() = LastStatus{status, text};
  return status;
}

kvn_status NullHandle(const char* what) {
  return Fail(KVN_STATUS_NULL_HANDLE, std::string(what) + " is null");
}

bool InRange(int value, int low, int high, const char* what, kvn_status& status) {
  if (value >= low && value <= high) return true;
  status = Fail(KVN_STATUS_INVALID_ARGUMENT, std::string(what) + " is " + std::to_string(value) +
                                                 ", outside " + std::to_string(low) + ".." +
                                                 std::to_string(high));
  return false;
}

} // namespace kvn::c

// The pointer stays valid only until the next Fail replaces the text.
const char* kvn_last_error(void) { return kvn::c::Last().text.c_str(); }

kvn_status kvn_last_status(void) { return kvn::c::Last().status; }
