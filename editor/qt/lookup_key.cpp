/*
 * Installs a filter on a field and on every line edit inside it that runs the given callback on an
 * F2 key press or a context-menu request. The filter is parented to the field, so it lives as long
 * as the field does.
 */
#include "editor/qt/lookup_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kvn::kvfm {

namespace {

class LookupKey : public QObject {
public:
  LookupKey(QWidget* field, std::function<void()> open) : QObject(field), open_(std::move(open)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool f2 = event->type() == QEvent::KeyPress &&
                    static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2;
    if (f2 || event->type() == QEvent::ContextMenu) {
      open_();
      // Returning true consumes the event, so neither the default context menu nor the F2 key
      // handling runs.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> open_;
};

} // namespace

void OnLookupKey(QWidget* field, std::function<void()> open) {
  auto* key = new LookupKey(field, std::move(open));
  field->installEventFilter(key);
  // A spin box's entry takes the right click itself.
  for (QLineEdit* entry : field->findChildren<QLineEdit*>()) entry->installEventFilter(key);
}

} // namespace kvn::kvfm
