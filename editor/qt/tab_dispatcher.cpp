#include "editor/qt/tab_dispatcher.h"

#include <iterator>

#include "editor/qt/calling_modules.h"
#include "editor/qt/editor_session.h"
#include "editor/qt/mind_sets.h"

namespace kvn::kvfm {

namespace {

struct TabList {
  const char* tab;
  ListDefinition (*definition)(); // none yet: the tab opens nothing
};

// The goal, criteria, action and strategy lists take their places here as
// their windows are built.
constexpr TabList kTabLists[] = {
    {kStrategiesTab, nullptr},
    {kActionsTab, nullptr},
    {kGoalsTab, nullptr},
    {kCriteriaTab, nullptr},
    {kModulesTab, &CallingModulesList},
    {kMindSetsTab, &MindSetsList},
};

const TabList* FindTab(const QString& startTab) {
  const QString tab = startTab.toUpper();
  for (const TabList& entry : kTabLists) {
    if (tab == QLatin1String(entry.tab)) return entry.definition ? &entry : nullptr;
  }
  return nullptr;
}

} // namespace

bool CanOpenTableList(const QString& startTab) { return FindTab(startTab) != nullptr; }

RecordListWindow* OpenTableList(EditorSession& session, const QString& startTab, ListMode mode,
                                QWidget* messageParent) {
  const TabList* entry = FindTab(startTab);
  if (!entry) return nullptr;
  auto* list = new RecordListWindow(session, entry->definition(), mode);
  if (auto failure = list->Reload()) {
    delete list;
    ShowFileError(messageParent, *failure);
    return nullptr;
  }
  // Browsing such a table is harmless; the user learns at once that it takes no change.
  if (mode == ListMode::kBrowse) {
    if (auto problem = session.CheckWritable(list->Definition().table)) {
      ShowFileError(messageParent, *problem);
    }
  }
  return list;
}

} // namespace kvn::kvfm
