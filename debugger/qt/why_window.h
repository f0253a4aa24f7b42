// "Why Not?": for a character and a target, every goal and strategy its last
// scan tried on that being, each with the first reason it failed, as a tree.
// The tree is the core's explanation (the terminal's why tells the same);
// the window only shows it, and shows it again as the world changes.
#pragma once

#include <memory>
#include <vector>

#include "qt/tool_window.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvtest {
class WorldWatch;
}

namespace kvn::trace {
struct Explanation;
}

namespace kvtest::qt {

class TWhyWindow : public ToolWindow {
  Q_OBJECT

public:
  explicit TWhyWindow(QWidget* parent = nullptr);
  ~TWhyWindow() override;

  // Shows the window for this character and target (0: every being it
  // looked at).
  void Ask(unsigned short who, unsigned short target);
  // The explanation as the world stands now.
  void ShowExplanation();

private:
  void ShowCharacters();
  static void AddChildren(QTreeWidgetItem& item, const kvn::trace::Explanation& node);
  unsigned short Chosen(const QComboBox& list) const;
  void Choose(QComboBox& list, unsigned short id);

  std::unique_ptr<WorldWatch> watch_;
  std::vector<unsigned short> ids_; // as the lists show the characters
  QComboBox* who_;
  QComboBox* target_;
  QTreeWidget* tree_;
};

} // namespace kvtest::qt
