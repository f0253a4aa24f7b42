// The user guide (docs/editor.md, kept next to the program as editor.md),
// opened at the part that belongs to the window the user asked from.
#pragma once

#include <QLineEdit>
#include <QTextBrowser>
#include <QWidget>

namespace kvn::kvfm {

class HelpWindow : public QWidget {
  Q_OBJECT

public:
  explicit HelpWindow(QWidget* parent);

  // `context` is a window's help context ("~ID_MINDSET"); an unknown or empty
  // one shows the guide from its beginning.
  void ShowContext(const QString& context);
  // Shows the guide with the search field ready.
  void ShowSearch();

  QTextBrowser* Text() const { return text_; }

private:
  void Find();
  void ScrollTo(const QString& heading);

  QTextBrowser* text_;
  QLineEdit* find_;
};

} // namespace kvn::kvfm
