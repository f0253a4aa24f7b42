// What every list window does: shows the records of its definition, sorted
// by any column and narrowed by a filter text; edits the plain fields in the
// rows themselves, with the form's limits and rules and through the same undo
// stack; opens the definition's form to insert or change a record (keeping
// its position around the form); deletes (the button or the Delete key) with
// a question that names the records still referring to the one deleted;
// shows those records ("Used By"); and, opened as a lookup from a form, hands
// back the record chosen with "&Select", a double click or Enter.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <map>
#include <optional>

#include "editor/qt/child_window.h"
#include "editor/qt/list_definition.h"
#include "editor/qt/record_list_model.h"

namespace kvn::kvfm {

enum class ListMode { kBrowse, kLookup };

// Reads the table as it is now and makes the request for the definition's
// form: an insert, numbered by the definition's counter and placed in the
// last deleted slot if there is one, or a change of the record at `index`.
// Nothing when the table cannot be read or take a change (the user has been
// told, over `parent`) or holds no record at `index` (a beep).
std::optional<FormRequest> PrepareFormRequest(EditorSession& session,
                                              const ListDefinition& definition, Request request,
                                              std::size_t index, QWidget* parent);

// Reads the new list `list` from its table so that it can be shown; nothing
// (and `list` deleted) when the table cannot be read, the user told over
// `messageParent`. A table that can be read but takes no change is opened
// for browsing, and the user told why.
RecordListWindow* ReadyToShow(RecordListWindow* list, ListMode mode, QWidget* messageParent);

// Asks whether record `index` of `table` is to be deleted, naming the
// records that still refer to it, and on Yes deletes it.
void DeleteWithQuestion(EditorSession& session, const ListDefinition& definition,
                        const tables::TableSnapshot& table, std::size_t index, QWidget* parent);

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
  // The rows; in a lookup the filter, so that typing finds the record to choose.
  QWidget* InitialFocus() const override;
  // Wide enough for every column.
  QSize sizeHint() const override;

  const ListDefinition& Definition() const { return definition_; }
  QTableView* View() const { return view_; }
  // The "&Select", "&Insert", "&Change" and "&Delete" buttons.
  QPushButton* Button(Request request) const { return buttons_.at(request); }
  QPushButton* CloseButton() const { return close_; }
  QPushButton* UsedByButton() const { return usedBy_; }
  QLineEdit* FilterBox() const { return filter_; }
  // The rows the filter keeps.
  int RowCount() const { return model_->Rows(); }
  std::optional<std::size_t> CurrentRecord() const;
  void GoToRecord(std::size_t record);

protected:
  ListMode Mode() const { return mode_; }
  // The table as the rows show it.
  const tables::TableSnapshot& Table() const { return model_->Table(); }
  // A list's own controls: above or below the rows, or among the buttons.
  void AddAbove(QWidget* widget) { above_->addWidget(widget); }
  void AddBelow(QWidget* widget) { below_->addWidget(widget); }
  void AddButton(QPushButton* button);
  // Shows other records of the table (the user switched the list's filter).
  void Redefine(ListDefinition definition);
  // Hands `record` to the form that opened the lookup, and closes.
  void ChooseRecord(tables::RecordBytes record);
  // The highlighted row moved, or the rows were read again.
  virtual void CurrentRecordChanged() {}

  void closeEvent(QCloseEvent* event) override;

private:
  void Insert();
  void Change();
  void Delete();
  void Select();
  void ShowUsedBy();
  void RowActivated();
  void OpenForm(Request request);
  bool Offers(Request request) const;
  void GoToRow(int row);
  void MoveBy(int rows);
  int PageRows() const;
  void Locate();
  void UpdateButtons();
  void Filter(const QString& text);
  void CommitEdit(std::size_t record, int column, const QVariant& value);
  int ShownRowsHeight(int rows) const;
  QString SettingsKey() const;

  ListDefinition definition_;
  ListMode mode_;
  RecordListModel* model_;
  QTableView* view_;
  std::map<Request, QPushButton*> buttons_;
  QPushButton* usedBy_;
  QPushButton* close_;
  QVBoxLayout* above_;
  QVBoxLayout* below_;
  QHBoxLayout* buttonRow_;
  QLineEdit* filter_;
  QLabel* count_;
  LookupAnswer answer_;
  bool answered_ = false;
  bool columnsSized_ = false;
  int columnsWidth_ = 0;
};

} // namespace kvn::kvfm
