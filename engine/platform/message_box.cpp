/*
 * Routes every message box through one replaceable handler, which by default writes "[title] text"
 * to standard error and answers OK. SetMessageBoxHandler swaps that handler, and ExitProcess ends
 * the process.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <cstdlib>

#include "kvn.h"

namespace kvn::platform {
namespace {

int WriteToStandardError(const char* title, const char* text, int /*buttons*/, int /*icon*/) {
  // A null title or text prints as empty.
  std::fprintf(stderr, "[%s] %s\n", title ? title : "", text ? text : "");
  std::fflush(stderr);
  return KVN_IDOK;
}

KvnMessageBoxFn messageBoxHandler = WriteToStandardError;

} // namespace

int ShowMessageBox(const char* title, const char* text, int buttons, int icon) {
  return messageBoxHandler(title, text, buttons, icon);
}

void ExitProcess(int code) { std::exit(code); }

} // namespace kvn::platform

KvnMessageBoxFn SetMessageBoxHandler(KvnMessageBoxFn handler) {
  using namespace kvn::platform;
  KvnMessageBoxFn previous = messageBoxHandler;
  messageBoxHandler = handler ? handler : WriteToStandardError;
  // Gives back null instead of the built-in default, so passing the returned value back in
  // restores the previous handler, default included.
  return previous == WriteToStandardError ? nullptr : previous;
}
