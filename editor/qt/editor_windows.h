// The one place that knows every window module of the editor: registers the
// lists and forms of all five tables with a frame's window registry.
#pragma once

namespace kvn::kvfm {

class WindowRegistry;

void RegisterEditorWindows(WindowRegistry& windows);

} // namespace kvn::kvfm
