// "Used By": the records that refer to one record (the strategies that pursue
// a goal or take an action as a step, the goals that include a goal, the
// actions of a calling module). A double click, Enter or "&Open" opens the
// referring record's form.
#pragma once

#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <map>
#include <optional>
#include <vector>

#include "editor/qt/child_window.h"
#include "editor/tables/reference_index.h"

class QLabel;
class QPushButton;

namespace kvn::kvfm {

// The records of the tables that refer to others, as the files hold them
// now. Missing or unreadable tables refer to nothing; none is created.
class ReferringRecords {
public:
  explicit ReferringRecords(const EditorSession& session);

  std::vector<tables::Reference> To(tables::TableKind table, std::uint16_t id) const {
    return index_.To(table, id);
  }
  // One line for each record that refers: strategy 6 "Murder": step 1.
  QStringList Describe(tables::TableKind table, std::uint16_t id) const;

  const unsigned char* Referrer(const tables::Reference& reference) const;
  // Where in the referring record the reference stands: "step 1".
  static QString Where(const tables::Reference& reference);

private:
  std::map<tables::TableKind, tables::TableSnapshot> tables_;
  tables::ReferenceIndex index_;
};

class UsedByWindow : public ChildWindow {
  Q_OBJECT

public:
  // The records that refer to the record `id` of `table`, which the user
  // knows as a `noun` ("goal").
  UsedByWindow(EditorSession& session, tables::TableKind table, std::uint16_t id,
               const QString& noun);

  QTableView* View() const { return view_; }
  int RowCount() const { return model_.rowCount(); }
  QPushButton* OpenButton() const { return open_; }
  // Opens the form of the referring record of the highlighted row.
  void OpenCurrent();

private:
  void Refresh();

  tables::TableKind table_;
  std::uint16_t id_;
  std::vector<tables::Reference> references_;
  QStandardItemModel model_;
  QTableView* view_;
  QLabel* none_;
  QPushButton* open_;
};

} // namespace kvn::kvfm
