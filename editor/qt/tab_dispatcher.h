// The one way the menus, the toolbar and the forms' lookups open list windows:
// by the tab name of the list.
#pragma once

#include <QString>
#include <optional>

#include "editor/qt/record_list_window.h"

class QWidget;

namespace kvn::kvfm {

inline constexpr const char* kStrategiesTab = "STR_TAB";
inline constexpr const char* kActionsTab = "ACT_TAB";
inline constexpr const char* kGoalsTab = "GOA_TAB";
inline constexpr const char* kCriteriaTab = "CRI_TAB";
inline constexpr const char* kModulesTab = "MOD_TAB";
inline constexpr const char* kMindSetsTab = "MND_TAB";

// Whether `startTab` (compared upper-cased) names a list window.
bool CanOpenTableList(const QString& startTab);

// A new list window of `startTab`, read from its table and ready to show;
// nothing when the tab names no list, or when its table cannot be read (the
// user has then been told, in a message box over `messageParent`). A table
// that can be read but takes no change is opened, and the user told why.
RecordListWindow* OpenTableList(EditorSession& session, const QString& startTab, ListMode mode,
                                QWidget* messageParent);
// The same for a list window made by its caller; `list` is deleted when it
// cannot be shown.
RecordListWindow* ReadyToShow(RecordListWindow* list, ListMode mode, QWidget* messageParent);

// The definition whose form edits `record` of `table`: the goal form in goal
// or criteria mode, by the record's importance, and so on. Nothing when the
// editor has no form for it.
std::optional<ListDefinition> DefinitionOf(tables::TableKind table, const unsigned char* record);

class RecordForm;

// The form that changes record `index` of `table` as the file holds it now.
// Nothing, after a beep, when the record is no longer there (or no longer has
// the identifier `id`, when given) or has no form; nothing, after a message
// over `parent`, when the table cannot be read or changed.
RecordForm* FormForRecord(EditorSession& session, tables::TableKind table, std::size_t index,
                          std::optional<std::uint16_t> id, QWidget* parent);

} // namespace kvn::kvfm
