// How the editor's windows are made. Each table's module registers its list
// windows by tab name and the forms that edit its records (goals.h,
// actions.h, ...; editor_windows.h registers them all), and the menus, the
// toolbar, the forms' lookups, the overview, "Used By" and the Problems
// panel open windows only through here, so that none of them depends on the
// modules of the other tables.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "editor/qt/list_definition.h"

class QWidget;

namespace kvn::kvfm {

class EditorSession;
class RecordForm;
class RecordListWindow;
enum class ListMode;

inline constexpr const char* kStrategiesTab = "STR_TAB";
inline constexpr const char* kActionsTab = "ACT_TAB";
inline constexpr const char* kGoalsTab = "GOA_TAB";
inline constexpr const char* kCriteriaTab = "CRI_TAB";
inline constexpr const char* kModulesTab = "MOD_TAB";
inline constexpr const char* kMindSetsTab = "MND_TAB";

class WindowRegistry {
public:
  using MakeDefinition = std::function<ListDefinition()>;
  using MakeList = std::function<RecordListWindow*(EditorSession& session, ListMode mode)>;
  // The definition whose form edits a record of the table; nothing when the
  // editor has no form for it.
  using DefinitionOfRecord = std::function<std::optional<ListDefinition>(const unsigned char*)>;

  // The list of `tab`: its definition, and the window that shows it (none:
  // a plain RecordListWindow of the definition).
  void AddList(const char* tab, MakeDefinition definition, MakeList make = {});
  void AddForms(tables::TableKind table, DefinitionOfRecord definitionOf);
  // Every record of `table` has the form of `definition`.
  void AddForm(tables::TableKind table, MakeDefinition definition);
  // The list window of type `Window`, made with the session and the mode.
  template <class Window>
  static MakeList Make() {
    return [](EditorSession& session, ListMode mode) -> RecordListWindow* {
      return new Window(session, mode);
    };
  }

  // Whether `tab` (compared upper-cased) names a list window.
  bool CanOpen(const QString& tab) const;
  // A new list window of `tab`, read from its table and ready to show;
  // nothing when the tab names no list, or when its table cannot be read (the
  // user has then been told, in a message box over `messageParent`). A table
  // that can be read but takes no change is opened, and the user told why.
  RecordListWindow* OpenList(EditorSession& session, const QString& tab, ListMode mode,
                             QWidget* messageParent) const;
  std::optional<ListDefinition> Definition(const QString& tab) const;
  std::optional<ListDefinition> DefinitionOf(tables::TableKind table,
                                             const unsigned char* record) const;

private:
  struct List {
    MakeDefinition definition;
    MakeList make;
  };
  const List* Find(const QString& tab) const;

  std::map<QString, List> lists_;
  std::map<tables::TableKind, DefinitionOfRecord> forms_;
};

// The form that changes record `index` of `table` as the file holds it now.
// Nothing, after a beep, when the record is no longer there (or no longer has
// the identifier `id`, when given) or has no form; nothing, after a message
// over `parent`, when the table cannot be read or changed.
RecordForm* FormForRecord(EditorSession& session, tables::TableKind table, std::size_t index,
                          std::optional<std::uint16_t> id, QWidget* parent);

} // namespace kvn::kvfm
