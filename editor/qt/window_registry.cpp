/*
 * Keeps two maps, one of list windows by upper-cased tab name and one of form lookups by table
 * kind, and opens windows only through them. AddList fills in a missing window maker with one that
 * builds a plain RecordListWindow from the definition. AddForm turns a fixed definition into a
 * per-record lookup. FormForRecord reads the table again, checks that the record is still there
 * and unchanged, then asks the session's registry for that record's definition and builds its
 * form.
 */
#include "editor/qt/window_registry.h"

#include <QApplication>

#include "editor/qt/editor_session.h"
#include "editor/qt/record_form.h"
#include "editor/qt/record_list_window.h"

namespace kvn::kvfm {

void WindowRegistry::AddList(const char* tab, MakeDefinition definition, MakeList make) {
  if (!make) {
    // The lambda captures its own copy of `definition` before the original is moved into the map
    // below, so both the maker and the entry keep a working definition.
    make = [definition](EditorSession& session, ListMode mode) {
      return new RecordListWindow(session, definition(), mode);
    };
  }
  // Keys are upper-cased, so Find matches "str_tab" and "STR_TAB" alike; registering a tab a
  // second time replaces the earlier entry.
  lists_[QString(tab).toUpper()] = List{std::move(definition), std::move(make)};
}

void WindowRegistry::AddForms(tables::TableKind table, DefinitionOfRecord definitionOf) {
  forms_[table] = std::move(definitionOf);
}

void WindowRegistry::AddForm(tables::TableKind table, MakeDefinition definition) {
  // The record's bytes are ignored, so every record of the table gets the same definition.
  AddForms(table, [definition](const unsigned char*) { return std::optional(definition()); });
}

const WindowRegistry::List* WindowRegistry::Find(const QString& tab) const {
  const auto found = lists_.find(tab.toUpper());
  return found == lists_.end() ? nullptr : &found->second;
}

bool WindowRegistry::CanOpen(const QString& tab) const { return Find(tab) != nullptr; }

RecordListWindow* WindowRegistry::OpenList(EditorSession& session, const QString& tab,
                                           ListMode mode, QWidget* messageParent) const {
  const List* list = Find(tab);
  if (!list) return nullptr;
  return ReadyToShow(list->make(session, mode), mode, messageParent);
}

std::optional<ListDefinition> WindowRegistry::Definition(const QString& tab) const {
  const List* list = Find(tab);
  if (!list) return std::nullopt;
  return list->definition();
}

std::optional<ListDefinition> WindowRegistry::DefinitionOf(tables::TableKind table,
                                                           const unsigned char* record) const {
  const auto found = forms_.find(table);
  if (found == forms_.end()) return std::nullopt;
  // The registered lookup may itself return nothing for a record it has no form for.
  return found->second(record);
}

RecordForm* FormForRecord(EditorSession& session, tables::TableKind table, std::size_t index,
                          std::optional<std::uint16_t> id, QWidget* parent) {
  // The table is read again because the index came from a list that may be stale; a read failure
  // is shown and ends the call here.
  tables::TableSnapshot snapshot(table);
  if (auto failure = session.Load(table, snapshot)) {
    ShowFileError(parent, *failure);
    return nullptr;
  }
  // The record may have moved or gone since it was listed.
  const std::optional<ListDefinition> definition =
      index < snapshot.Count() && !snapshot.IsDeleted(index) && (!id || snapshot.Id(index) == *id)
          ? session.Windows().DefinitionOf(table, snapshot.Record(index))
          : std::nullopt;
  // A beep, not a message, when the record vanished, changed its identifier or has no form.
  if (!definition) {
    QApplication::beep();
    return nullptr;
  }
  std::optional<FormRequest> request =
      PrepareFormRequest(session, *definition, Request::kChange, index, parent);
  // When PrepareFormRequest returns nothing, no form is built.
  if (!request) return nullptr;
  return definition->makeForm(session, std::move(*request));
}

} // namespace kvn::kvfm
