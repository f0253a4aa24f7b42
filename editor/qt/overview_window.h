// "Database Overview": the goals, their strategies and the strategies' steps
// as one tree, rebuilt whenever a table changes. The goal and strategy forms
// open on its goal and strategy nodes; it changes no record itself.
#pragma once

#include "editor/qt/child_window.h"
#include "editor/qt/list_definition.h"
#include "editor/qt/overview_model.h"

class QPushButton;
class QTreeView;

namespace kvn::kvfm {

class OverviewWindow : public ChildWindow {
  Q_OBJECT

public:
  explicit OverviewWindow(EditorSession& session);

  QTreeView* Tree() const { return tree_; }
  OverviewModel* Model() { return &model_; }
  // The "&Insert", "&Change" and "&Delete" buttons.
  QPushButton* Button(Request request) const;
  QPushButton* ExpandButton() const { return expand_; }
  QPushButton* ContractButton() const { return contract_; }

  // Reads the tables again; every branch opens.
  void Rebuild();
  void Navigate(NavigationCommand command) override;
  QSize sizeHint() const override { return {600, 560}; }

private:
  void Act(Request request);
  void UpdateButtons();

  OverviewModel model_;
  QTreeView* tree_;
  QPushButton* insert_;
  QPushButton* change_;
  QPushButton* delete_;
  QPushButton* expand_;
  QPushButton* contract_;
};

} // namespace kvn::kvfm
