/*
 * Registers the windows of the five tables (modules, mind sets, goals, actions and strategies)
 * with one registry, calling each module's own register function in turn.
 */
#include "editor/qt/editor_windows.h"

#include "editor/qt/actions.h"
#include "editor/qt/calling_modules.h"
#include "editor/qt/goals.h"
#include "editor/qt/mind_sets.h"
#include "editor/qt/strategies.h"

namespace kvn::kvfm {

void RegisterEditorWindows(WindowRegistry& windows) {
  RegisterModuleWindows(windows);
  RegisterMindSetWindows(windows);
  RegisterGoalWindows(windows);
  RegisterActionWindows(windows);
  RegisterStrategyWindows(windows);
}

} // namespace kvn::kvfm
