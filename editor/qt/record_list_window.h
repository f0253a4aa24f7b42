// What every list window does: shows the records of its definition; opens
// the definition's form to insert or change a record (keeping its position
// around the form); deletes with a question; and, opened as a lookup from a
// form, hands back the record chosen with "&Select", a double click or Enter.
#pragma once

#include <QPushButton>
#include <QTableView>
#include <map>
#include <optional>

#include "editor/qt/child_window.h"
#include "editor/qt/list_definition.h"
#include "editor/qt/record_list_model.h"

namespace kvn::kvfm {

enum class ListMode { kBrowse, kLookup };

class RecordListWindow : public ChildWindow {
  Q_OBJECT

public:
  RecordListWindow(EditorSession& session, ListDefinition definition, ListMode mode);

  // Reads the table again and returns to the record that was current. Returns
  // the message naming the file when it cannot be read; the list then keeps
  // what it showed.
  std::optional<QString> Reload();
  void SetLookupAnswer(LookupAnswer answer) { answer_ = std::move(answer); }

  void Navigate(NavigationCommand command) override;
  // Wide enough for every column.
  QSize sizeHint() const override;

  const ListDefinition& Definition() const { return definition_; }
  QTableView* View() const { return view_; }
  // The "&Select", "&Insert", "&Change" and "&Delete" buttons.
  QPushButton* Button(Request request) const { return buttons_.at(request); }
  QPushButton* CloseButton() const { return close_; }
  int RowCount() const { return model_->rowCount(); }
  std::optional<std::size_t> CurrentRecord() const;
  void GoToRecord(std::size_t record);

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Insert();
  void Change();
  void Delete();
  void Select();
  void RowActivated();
  void OpenForm(Request request);
  bool Offers(Request request) const;
  bool CanWrite();
  void GoToRow(int row);
  void MoveBy(int rows);
  int PageRows() const;
  void Locate();
  void UpdateButtons();

  ListDefinition definition_;
  ListMode mode_;
  RecordListModel* model_;
  QTableView* view_;
  std::map<Request, QPushButton*> buttons_;
  QPushButton* close_;
  LookupAnswer answer_;
  bool answered_ = false;
  bool columnsSized_ = false;
  int columnsWidth_ = 0;
};

} // namespace kvn::kvfm
