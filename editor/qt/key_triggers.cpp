#include "editor/qt/key_triggers.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace kvn::kvfm {

namespace {

// Calls its function at the events `wanted` picks, which go no further.
class KeyTrigger : public QObject {
public:
  KeyTrigger(QWidget* owner, std::function<bool(QEvent*)> wanted, std::function<void()> call)
      : QObject(owner), wanted_(std::move(wanted)), call_(std::move(call)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!wanted_(event)) return QObject::eventFilter(watched, event);
    call_();
    return true;
  }

private:
  std::function<bool(QEvent*)> wanted_;
  std::function<void()> call_;
};

bool IsKey(QEvent* event, std::initializer_list<int> keys) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Escape clears the filter; the arrow and page keys go on to the rows, and
// Enter acts on the row under the cursor.
class FilterKeys : public QObject {
public:
  FilterKeys(QLineEdit* filter, QAbstractItemView* view, std::function<void()> activate)
      : QObject(filter), filter_(filter), view_(view), activate_(std::move(activate)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
      case Qt::Key_Escape:
        if (filter_->text().isEmpty()) return false;
        filter_->clear();
        return true;
      case Qt::Key_Down:
      case Qt::Key_Up:
      case Qt::Key_PageDown:
      case Qt::Key_PageUp:
        view_->setFocus();
        QCoreApplication::sendEvent(view_, event);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (view_->currentIndex().isValid()) activate_();
        return true;
      default: return QObject::eventFilter(watched, event);
    }
  }

private:
  QLineEdit* filter_;
  QAbstractItemView* view_;
  std::function<void()> activate_;
};

} // namespace

void OnLookupKey(QWidget* field, std::function<void()> open) {
  auto* trigger = new KeyTrigger(
      field,
      [](QEvent* event) {
        return IsKey(event, {Qt::Key_F2}) || event->type() == QEvent::ContextMenu;
      },
      std::move(open));
  field->installEventFilter(trigger);
  // A spin box's entry takes the right click itself.
  for (QLineEdit* entry : field->findChildren<QLineEdit*>()) entry->installEventFilter(trigger);
}

// A key typed in a cell's editor and left to its view is no key of the view.
bool OnViewItself(const QWidget* view, QEvent* event, std::initializer_list<int> keys) {
  return IsKey(event, keys) && view->hasFocus();
}

void OnEnterKey(QWidget* view, std::function<void()> activate) {
  view->installEventFilter(new KeyTrigger(
      view,
      [view](QEvent* event) {
        return OnViewItself(view, event, {Qt::Key_Return, Qt::Key_Enter});
      },
      std::move(activate)));
}

void OnDeleteKey(QWidget* view, std::function<void()> remove) {
  view->installEventFilter(new KeyTrigger(
      view, [view](QEvent* event) { return OnViewItself(view, event, {Qt::Key_Delete}); },
      std::move(remove)));
}

void OnFilterKeys(QLineEdit* filter, QAbstractItemView* view, std::function<void()> activate) {
  filter->installEventFilter(new FilterKeys(filter, view, std::move(activate)));
}

} // namespace kvn::kvfm
