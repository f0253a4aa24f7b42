// "System Parameters": the names of the three user-defined scores, kept in
// kvfmp.ini for the editor and the debugger.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "editor/qt/child_window.h"

namespace kvn::kvfm {

class SystemParametersWindow : public ChildWindow {
  Q_OBJECT

public:
  explicit SystemParametersWindow(EditorSession& session);

  QLineEdit* NameEntry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

private:
  void Save();

  std::array<QLineEdit*, 3> entries_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

} // namespace kvn::kvfm
