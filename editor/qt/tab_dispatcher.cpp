/*
 * Maps the tab name of a list to the window that lists its table, and finds the form for one
 * record of a table. kTabLists pairs each tab name with a factory. FindTab matches an upper-cased
 * request against that table, so CanOpenTableList and OpenTableList always agree on which names
 * are known. Every list made here passes through ReadyToShow, which reads it and deletes it again
 * if reading fails. FormForRecord reads the table afresh, checks that the record is still where
 * the caller saw it, picks its definition with DefinitionOf and prepares a change request before
 * building the form.
 */
#include "editor/qt/tab_dispatcher.h"

#include <QApplication>
#include <iterator>

#include "dbformat/records.h"
#include "editor/qt/actions.h"
#include "editor/qt/calling_modules.h"
#include "editor/qt/editor_session.h"
#include "editor/qt/goals.h"
#include "editor/qt/mind_sets.h"
#include "editor/qt/record_form.h"
#include "editor/qt/strategies.h"

namespace kvn::kvfm {

namespace {

using tables::CriteriaGroup;
using tables::CriteriaMode;

// One tab name and the function that builds its list window in the given mode.
struct TabList {
  const char* tab;
  RecordListWindow* (*make)(EditorSession& session, ListMode mode);
};

// Goals and criteria both use GoalsListWindow, told apart by the criteria mode. Calling modules
// and mind sets use the plain RecordListWindow with their own definitions.
constexpr TabList kTabLists[] = {
    {kStrategiesTab,
     [](EditorSession& session, ListMode mode) -> RecordListWindow* {
       return new StrategiesListWindow(session, mode);
     }},
    {kActionsTab,
     [](EditorSession& session, ListMode mode) -> RecordListWindow* {
       return new ActionsListWindow(session, mode);
     }},
    {kGoalsTab,
     [](EditorSession& session, ListMode mode) -> RecordListWindow* {
       return new GoalsListWindow(session, {CriteriaMode::kGoals, CriteriaGroup::kCommon}, mode);
     }},
    {kCriteriaTab,
     [](EditorSession& session, ListMode mode) -> RecordListWindow* {
       return new GoalsListWindow(session, {CriteriaMode::kCriteria, CriteriaGroup::kCommon}, mode);
     }},
    {kModulesTab,
     [](EditorSession& session, ListMode mode) {
       return new RecordListWindow(session, CallingModulesList(), mode);
     }},
    {kMindSetsTab,
     [](EditorSession& session, ListMode mode) {
       return new RecordListWindow(session, MindSetsList(), mode);
     }},
};

const TabList* FindTab(const QString& startTab) {
  // Upper-casing once here makes "str_tab" find the same entry as "STR_TAB", since every tab name
  // in kTabLists is upper case.
  const QString tab = startTab.toUpper();
  for (const TabList& entry : kTabLists) {
    if (tab == QLatin1String(entry.tab)) return &entry;
  }
  return nullptr;
}

} // namespace

bool CanOpenTableList(const QString& startTab) { return FindTab(startTab) != nullptr; }

RecordListWindow* OpenTableList(EditorSession& session, const QString& startTab, ListMode mode,
                                QWidget* messageParent) {
  const TabList* entry = FindTab(startTab);
  if (!entry) return nullptr;
  return ReadyToShow(entry->make(session, mode), mode, messageParent);
}

RecordListWindow* ReadyToShow(RecordListWindow* list, ListMode mode, QWidget* messageParent) {
  // A list whose table cannot be read is deleted here. The caller gets nullptr and must not use
  // the pointer it passed in again.
  if (auto failure = list->Reload()) {
    delete list;
    ShowFileError(messageParent, *failure);
    return nullptr;
  }
  // Browsing such a table is harmless; the user learns at once that it takes no change.
  if (mode == ListMode::kBrowse) {
    // A table that takes no change only produces a message here; the list is still returned and
    // shown.
    if (auto problem = list->Session().CheckWritable(list->Definition().table)) {
      ShowFileError(messageParent, *problem);
    }
  }
  return list;
}

std::optional<ListDefinition> DefinitionOf(tables::TableKind table, const unsigned char* record) {
  switch (table) {
    case tables::TableKind::kParams:
      // Only parameter records of the calling-module group have a form; a parameter record of any
      // other group gives nothing.
      if (tables::ReadNumber(record, tables::FieldOf<db::ParamRecord>("PARAMGROUP")) !=
          db::ParamRecord::kCallingModuleGroup) {
        return std::nullopt;
      }
      return CallingModulesList();
    // Goals and criteria share one table; GoalListModeOf reads from the record which of the two
    // lists edits it.
    case tables::TableKind::kGoals: return GoalsList(GoalListModeOf(record));
    case tables::TableKind::kActions: return ActionsList();
    case tables::TableKind::kStrategies: return StrategiesList();
    case tables::TableKind::kMinds: return MindSetsList();
  }
  // Reached only for a table kind outside the cases above.
  return std::nullopt;
}

RecordForm* FormForRecord(EditorSession& session, tables::TableKind table, std::size_t index,
                          std::optional<std::uint16_t> id, QWidget* parent) {
  tables::TableSnapshot snapshot(table);
  if (auto failure = session.Load(table, snapshot)) {
    ShowFileError(parent, *failure);
    return nullptr;
  }
  // The record may have moved or gone since it was listed.
  const std::optional<ListDefinition> definition =
      index < snapshot.Count() && !snapshot.IsDeleted(index) && (!id || snapshot.Id(index) == *id)
          ? DefinitionOf(table, snapshot.Record(index))
          : std::nullopt;
  // For example, a record listed at index 4 with id 12 gives a beep and nothing when record 4 is
  // now deleted or now carries id 7.
  if (!definition) {
    QApplication::beep();
    return nullptr;
  }
  std::optional<FormRequest> request =
      PrepareFormRequest(session, *definition, Request::kChange, index, parent);
  if (!request) return nullptr;
  // The request is moved into the form, which is built by the function that the definition
  // supplies.
  return definition->makeForm(session, std::move(*request));
}

} // namespace kvn::kvfm
