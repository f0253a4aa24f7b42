// "Problems": what the engine would skip or misread in the tables being
// edited (the checks kvdb check makes), kept up to date as the tables change.
// A double click or Enter on a problem opens the form of its record.
#pragma once

#include <QDockWidget>
#include <QTimer>
#include <vector>

#include "editor/tables/definition_check.h"

class QListWidget;

namespace kvn::kvfm {

class EditorSession;

class ProblemsPanel : public QDockWidget {
  Q_OBJECT

public:
  ProblemsPanel(EditorSession& session, QWidget* parent);

  QListWidget* List() const { return list_; }
  const std::vector<tables::DefinitionProblem>& Problems() const { return problems_; }
  // Checks the tables again now.
  void Refresh();
  // Opens the form of the highlighted problem's record.
  void OpenCurrent();

private:
  EditorSession& session_;
  QListWidget* list_;
  std::vector<tables::DefinitionProblem> problems_;
  QTimer pending_;
};

} // namespace kvn::kvfm
