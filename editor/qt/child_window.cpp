/*
 * Implements the modal chain between child windows. OpenModal disables the opener, remembers which
 * of its widgets had focus and shows the child. When the child emits Closed, the opener is enabled
 * again, reactivated and given back that focus. CommandTarget follows the chain to its innermost
 * window, and closeEvent refuses to close a window that still has a modal child. A lookup is a
 * modal list whose answer callback receives the chosen record.
 */
#include "editor/qt/child_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMessageBox>

#include "editor/qt/editor_session.h"
#include "editor/qt/record_list_window.h"
#include "editor/qt/window_host.h"
#include "editor/qt/window_registry.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kFileErrorCaption = "File Error";

} // namespace

void ShowFileError(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, kFileErrorCaption, message);
}

ChildWindow::ChildWindow(EditorSession& session, QString helpContext)
    : session_(session), helpContext_(std::move(helpContext)) {}

ChildWindow* ChildWindow::CommandTarget() {
  // If A opened B and B opened C, a command given to A goes to C.
  ChildWindow* target = this;
  while (target->modalChild_) target = target->modalChild_;
  return target;
}

void ChildWindow::Navigate(NavigationCommand command) {
  if (command == NavigationCommand::kHelp) session_.Host().ShowHelp(helpContext_);
}

void ChildWindow::OpenModal(ChildWindow* child) {
  modalChild_ = child;
  // The keys go back to where they went before, as they would after a dialog.
  QWidget* focused = QApplication::focusWidget();
  // A focused widget outside this window, such as one in another child, is not remembered; the
  // window's initial focus is used instead, and that may be none.
  QPointer<QWidget> before = focused && isAncestorOf(focused) ? focused : InitialFocus();
  setEnabled(false);
  // The connection has this window as its context, so it goes away if the opener is destroyed
  // first; `before` is checked because the widget may be gone by then.
  connect(child, &ChildWindow::Closed, this, [this, before] {
    modalChild_ = nullptr;
    setEnabled(true);
    session_.Host().ActivateChild(this);
    if (before) before->setFocus(Qt::OtherFocusReason);
  });
  session_.Host().ShowChild(child);
}

void ChildWindow::OpenLookup(const QString& tab, LookupAnswer answer) {
  OpenLookup(session_.Windows().OpenList(session_, tab, ListMode::kLookup, this),
             std::move(answer));
}

void ChildWindow::OpenLookup(RecordListWindow* list, LookupAnswer answer) {
  if (!list) {
    // The answer is still called, with nothing, so the caller hears back even when no list opens.
    answer(std::nullopt);
    return;
  }
  list->SetLookupAnswer(std::move(answer));
  OpenModal(list);
}

void ChildWindow::CloseWindow() {
  // Inside an MDI frame the frame itself is closed, not only this content.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    frame->close();
  } else {
    close();
  }
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  if (modalChild_) {
    // While a modal child is open the close is refused, and the beep plus activating the child
    // point the user to the window that holds the input.
    event->ignore();
    QApplication::beep();
    session_.Host().ActivateChild(modalChild_);
    return;
  }
  QWidget::closeEvent(event);
  emit Closed();
}

} // namespace kvn::kvfm
