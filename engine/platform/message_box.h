// Message boxes for fatal situations. The host may install its own handler;
// the default one writes to standard error and answers OK without waiting.
#pragma once

namespace kvn::platform {

int ShowMessageBox(const char* title, const char* text, int buttons, int icon);

// Ends the process at once with the given exit code.
[[noreturn]] void ExitProcess(int code);

} // namespace kvn::platform
