/*
 * Finds the controls of a child window that carry an "&" letter and lets Alt and that letter reach
 * them ahead of the frame's menus. MnemonicRouter is an event filter. For each Alt key in a widget
 * under `area_`, it finds the ChildWindow holding that widget and scans the window's mnemonics
 * again, so controls shown, hidden, enabled or disabled since the last key count as they are now.
 * Both sides of the match are lower case. The first matching control in creation order wins.
 */
#include "editor/qt/mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>

#include "editor/qt/child_window.h"

namespace kvn::kvfm {

namespace {

// The letter after the "&" of a control's text ("&&" is a plain "&").
std::optional<QChar> LetterOf(const QString& text) {
  // Stops one short of the end, so a trailing "&" carries no letter; only the first marked letter
  // counts. Example: "Save && &Quit" skips the pair at 5 and 6 and returns 'q' from position 9.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return std::nullopt;
}

// Both Qt checks also look at the ancestors, so a control inside a hidden page or a disabled frame
// is not reachable.
bool Reachable(const QWidget* control) { return control->isVisible() && control->isEnabled(); }

// The window of the frame that `widget` lies in.
ChildWindow* WindowOf(QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (auto* window = qobject_cast<ChildWindow*>(widget)) return window;
  }
  return nullptr;
}

std::optional<QChar> TypedLetter(const QKeyEvent& key) {
  // Apart from Shift, Alt must be the only modifier: Alt+Shift+D passes, while Ctrl+Alt+D and
  // keypad digits (which carry the keypad modifier) do not.
  if ((key.modifiers() & ~Qt::ShiftModifier) != Qt::AltModifier) return std::nullopt;
  const int code = key.key();
  // Qt's key codes for A to Z and 0 to 9 equal their ASCII upper-case letters and digits, so the
  // code converts straight to a character.
  if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)) {
    return QChar(code).toLower();
  }
  return std::nullopt;
}

} // namespace

std::vector<Mnemonic> MnemonicsOf(QWidget* window) {
  std::vector<Mnemonic> found;
  // findChildren searches the whole subtree, so controls inside nested groups and pages are found
  // too.
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (!Reachable(control)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      if (auto letter = LetterOf(button->text())) found.push_back({button, *letter});
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      // A label counts only through its buddy; a label with no buddy, or whose buddy cannot be
      // reached, offers nothing.
      if (!label->buddy() || !Reachable(label->buddy())) continue;
      if (auto letter = LetterOf(label->text())) found.push_back({label, *letter});
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      if (auto letter = LetterOf(group->title())) found.push_back({group, *letter});
    } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
      // Each shown, enabled page gives an entry of its own, with its index kept for Activate.
      for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!tabs->isTabEnabled(tab) || !tabs->isTabVisible(tab)) continue;
        if (auto letter = LetterOf(tabs->tabText(tab))) found.push_back({tabs, *letter, tab});
      }
    }
  }
  return found;
}

void Activate(const Mnemonic& mnemonic) {
  QWidget* control = mnemonic.control;
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // The button takes the focus before the click only if it would also take it by Tab.
    if (button->focusPolicy() & Qt::TabFocus) button->setFocus(Qt::ShortcutFocusReason);
    button->click();
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->buddy()->setFocus(Qt::ShortcutFocusReason);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    if (group->isCheckable()) {
      group->setChecked(!group->isChecked());
      return;
    }
    // For a plain group, the cursor goes to the first reachable descendant that Tab can reach; if
    // there is none, nothing happens.
    for (QWidget* child : group->findChildren<QWidget*>()) {
      if ((child->focusPolicy() & Qt::TabFocus) && Reachable(child)) {
        child->setFocus(Qt::ShortcutFocusReason);
        return;
      }
    }
  } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
    tabs->setCurrentIndex(mnemonic.tab);
  }
}

MnemonicRouter::MnemonicRouter(QWidget* area, QObject* parent) : QObject(parent), area_(area) {}

bool MnemonicRouter::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends ShortcutOverride before it matches shortcuts. Accepting it keeps the menu shortcut
  // from firing and lets the key arrive as a KeyPress, which then performs the activation.
  const bool override = event->type() == QEvent::ShortcutOverride;
  if (!override && event->type() != QEvent::KeyPress) return false;
  const std::optional<QChar> letter = TypedLetter(*static_cast<QKeyEvent*>(event));
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys typed outside `area_`, such as in the frame's own widgets, pass through untouched.
  if (!letter || !widget || !area_->isAncestorOf(widget)) return false;
  ChildWindow* window = WindowOf(widget);
  if (!window) return false;
  // If no control of the window carries the letter, false is returned and the frame's menu gets
  // the key.
  for (const Mnemonic& mnemonic : MnemonicsOf(window)) {
    if (mnemonic.letter != *letter) continue;
    // Taking the override keeps the key from the frame's menus; the press
    // that follows does what the letter does.
    event->accept();
    if (!override) Activate(mnemonic);
    return true;
  }
  return false;
}

} // namespace kvn::kvfm
