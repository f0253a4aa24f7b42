// Alt and a letter in a window of the frame reach the control of that window
// that carries the letter (a button, the field a label names, a page of tabs,
// a group), before the frame's menus: "&Delete" of a list wins over the
// frame's "&Database". A letter no control of the window carries still opens
// the frame's menu. Without this, the two would share the key and Qt would
// hand it to either, by the order in which they happened to be made.
#pragma once

#include <QObject>
#include <vector>

class QWidget;

namespace kvn::kvfm {

// A control and the letter that reaches it.
struct Mnemonic {
  QWidget* control;
  QChar letter; // lower case
  int tab = -1; // the page of a tab bar
};

// The controls of `window` that Alt and a letter reach now (shown and
// enabled), in the order they were made.
std::vector<Mnemonic> MnemonicsOf(QWidget* window);

// Does what the control's letter does: presses a button or ticks a box,
// puts the cursor into the field a label names, shows a page of tabs.
void Activate(const Mnemonic& mnemonic);

class MnemonicRouter : public QObject {
public:
  // Routes the letters typed in the child windows inside `area`.
  MnemonicRouter(QWidget* area, QObject* parent);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* area_;
};

} // namespace kvn::kvfm
