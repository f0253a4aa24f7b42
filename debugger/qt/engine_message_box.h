// The engine's message boxes (Stop, APIError) as windows over the debugger's.
#pragma once

namespace kvtest::qt {

// A message box handler for the engine: the box is modal over the active
// window and answers OK or Cancel as the user chose.
int ShowEngineMessageBox(const char* title, const char* text, int buttons, int icon);

} // namespace kvtest::qt
