/*
 * Runs an update form from opening to close. The constructor lays out a body above right-aligned
 * OK and Cancel buttons and wires Ctrl+' and Escape; a subclass binds its fields with Bind and
 * then calls ShowRecord. OK copies each binding's widget value into the working copy record_, lets
 * the subclass add unbound bytes and check them, and writes through the session. An insert goes
 * through Session().Insert, a change becomes an undoable RecordChange, and an unchanged record is
 * not written. Finish and closeEvent share finished_, so closing the window after Finish does not
 * emit Finished a second time.
 */
#include "editor/qt/record_form.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "editor/qt/editor_session.h"
#include "editor/qt/record_names.h"
#include "editor/qt/reference_spin.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kOk = "OK";
constexpr const char* kCancel = "Cancel";
constexpr const char* kNewSuffix = "  (New)";
constexpr const char* kNameRequired = "A new %1 needs a name.";
constexpr const char* kRenumbered = "Another program took %1 %2 meanwhile: the new %1 is %3.";

} // namespace

// record_ is built from request_.record after request_ has been moved in. This relies on request_
// being declared before record_, which the header's member order gives.
RecordForm::RecordForm(EditorSession& session, FormSetup setup, FormRequest request)
    : ChildWindow(session, setup.helpContext),
      setup_(std::move(setup)),
      request_(std::move(request)),
      record_(request_.record) {
  auto* layout = new QVBoxLayout(this);
  body_ = new QVBoxLayout;
  layout->addLayout(body_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = new QPushButton(kOk);
  cancel_ = new QPushButton(kCancel);
  ok_->setDefault(true);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &RecordForm::Ok);
  connect(cancel_, &QPushButton::clicked, this, [this] { Finish(Response::kCancelled); });

  // WidgetWithChildrenShortcut makes the key work while the focus is anywhere inside this form and
  // in no other window.
  auto* recall = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Apostrophe), this);
  recall->setContext(Qt::WidgetWithChildrenShortcut);
  connect(recall, &QShortcut::activated, this, &RecordForm::RecallPreviousValue);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  // Escape clicks Cancel, so it takes the same Finish(kCancelled) path as the button.
  connect(escape, &QShortcut::activated, cancel_, &QPushButton::click);
}

// The type's full range is narrowed to int for QSpinBox, which holds no wider values.
QSpinBox* RecordForm::BindNumber(const tables::Field& field) {
  return BindNumber(field, static_cast<int>(tables::LowestValue(field.type)),
                    static_cast<int>(tables::HighestValue(field.type)));
}

QSpinBox* RecordForm::BindNumber(const tables::Field& field, int lowest, int highest) {
  auto* spin = Bind<NumberBinding>(field, new QSpinBox);
  spin->setRange(lowest, highest);
  spin->setKeyboardTracking(false);
  return spin;
}

ReferenceSpin* RecordForm::BindReference(const tables::Field& field) {
  auto* spin = Bind<NumberBinding>(field, new ReferenceSpin);
  spin->setRange(static_cast<int>(tables::LowestValue(field.type)),
                 static_cast<int>(tables::HighestValue(field.type)));
  return spin;
}

// For example, with the title "Customer" and a caption field holding "Smith", a change shows
// "Customer  (Smith)" and an insert shows "Customer  (New)". The text is read from record_, so it
// is the record as currently held, not as it was stored.
void RecordForm::ShowRecord() {
  for (const auto& binding : bindings_) binding->Show(record_.data());
  QString caption = setup_.title;
  if (setup_.captionField) {
    caption += request_.request == Request::kInsert
                   ? QString(kNewSuffix)
                   : QStringLiteral("  (%1)").arg(QString::fromLatin1(
                         tables::ReadText(record_.data(), *setup_.captionField)));
  }
  setWindowTitle(caption);
}

void RecordForm::Navigate(NavigationCommand command) {
  if (command == NavigationCommand::kPreviousValue) {
    RecallPreviousValue();
  } else {
    ChildWindow::Navigate(command);
  }
}

// The record this form last wrote under its title is the source. If it has written none, the
// source is the record as the form was opened.
void RecordForm::RecallPreviousValue() {
  const QWidget* focused = focusWidget();
  const tables::RecordBytes* previous = Session().LastWritten(setup_.title);
  if (!previous) previous = &request_.record;
  // The field nearest the focus: an entry placed inside a group of choices
  // is a field of its own.
  FieldBinding* nearest = nullptr;
  // A binding becomes the nearest when its widget is, or contains, the focused widget. It replaces
  // an earlier match whose widget contains it. For example, a line edit bound inside a bound group
  // box wins over the group box in either order, so the innermost field is recalled.
  for (const auto& binding : bindings_) {
    QWidget* widget = binding->Widget();
    if (!focused || (widget != focused && !widget->isAncestorOf(focused))) continue;
    if (!nearest || nearest->Widget()->isAncestorOf(widget)) nearest = binding.get();
  }
  // There is no focus, or the focus is in no bound field, such as on a button.
  if (!nearest) {
    QApplication::beep();
    return;
  }
  nearest->Recall(previous->data());
}

void RecordForm::Ok() {
  // A number typed but not yet taken by its spin box counts.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focusWidget())) spin->interpretText();
  // All bindings are stored before StoreUnbound, so a subclass can overwrite bytes that a binding
  // also wrote.
  for (const auto& binding : bindings_) binding->Store(record_.data());
  StoreUnbound(record_.data());
  // The checks short-circuit in order: name, subclass rules, write. Any false leaves the form open
  // with its edits intact.
  if (!HasName() || !Accepts() || !Write()) return;
  // This also runs when Write skipped an unchanged record, so Previous value still recalls from
  // it.
  Session().RememberWritten(setup_.title, record_);
  Completed();
  Finish(Response::kCompleted);
}

// Only an insert into a table with a name field is checked. A name made only of spaces counts as
// missing.
bool RecordForm::HasName() {
  if (request_.request != Request::kInsert || !setup_.nameField) return true;
  if (!QString::fromLatin1(tables::ReadText(record_.data(), *setup_.nameField))
           .trimmed()
           .isEmpty()) {
    return true;
  }
  for (const auto& binding : bindings_) {
    // The widget to point at is found by matching the name field's byte offset against each bound
    // field.
    if (binding->BoundField().layout.offset == setup_.nameField->layout.offset) {
      Refuse(binding->Widget(), QString(kNameRequired).arg(request_.recordNoun));
      break;
    }
  }
  return false;
}

// The identifier is read before and after the insert because Session().Insert may give record_
// another one. For example, if 42 was shown but another program took 42 meanwhile and the record
// is written as 43, the notice names both numbers.
bool RecordForm::Write() {
  if (request_.request == Request::kInsert) {
    // The number shown when the form opened may have been taken meanwhile.
    const unsigned shown = tables::RecordId(request_.table, record_.data());
    if (auto failure =
            Session().Insert(request_.table, record_, request_.counter, request_.recordNoun)) {
      ShowFileError(this, *failure);
      return false;
    }
    const unsigned written = tables::RecordId(request_.table, record_.data());
    if (written != shown) {
      emit Session().Notice(QString(kRenumbered).arg(request_.recordNoun).arg(shown).arg(written));
    }
    return true;
  }
  // An unchanged record makes no commit and no undo entry, yet the form still completes.
  if (request_.stored == record_) return true;
  // The change carries request_.stored, the bytes as the form read them, so undoing restores
  // exactly those.
  const tables::RecordChange change{request_.table, request_.index, request_.stored, record_};
  if (auto failure = Session().Commit(change, UndoText())) {
    ShowFileError(this, *failure);
    return false;
  }
  return true;
}

QString RecordForm::UndoText() const {
  // The identifier comes from the edited record, not the stored one.
  return ChangeText(request_.recordNoun, tables::RecordId(request_.table, record_.data()));
}

void RecordForm::Refuse(QWidget* field, const QString& message) {
  QApplication::beep();
  // A field on a page of tabs is shown first.
  for (QWidget* page = field; page; page = page->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs) tabs->setCurrentWidget(page);
  }
  field->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
  // The tip appears just below the field's bottom-left corner.
  QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
}

QWidget* RecordForm::InitialFocus() const {
  // The walk follows the tab order from the form and stops when it returns to the form itself. It
  // returns nullptr if no widget qualifies.
  for (QWidget* widget = nextInFocusChain(); widget && widget != this;
       widget = widget->nextInFocusChain()) {
    if (!isAncestorOf(widget) || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (!widget->isVisibleTo(this) || !widget->isEnabled()) continue;
    // The number the editor gives, the pages and the buttons are no fields.
    auto* line = qobject_cast<QLineEdit*>(widget);
    if ((line && line->isReadOnly()) || qobject_cast<QTabBar*>(widget) ||
        qobject_cast<QTabWidget*>(widget) || qobject_cast<QPushButton*>(widget)) {
      continue;
    }
    // An entry inside a spin box counts as the spin box.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) {
      if (spin->isReadOnly()) continue;
      return spin;
    }
    return widget;
  }
  return nullptr;
}

// finished_ is set before CloseWindow, so the closeEvent that follows does not emit Finished
// again.
void RecordForm::Finish(Response response) {
  finished_ = true;
  emit Finished(response);
  CloseWindow();
}

void RecordForm::closeEvent(QCloseEvent* event) {
  ChildWindow::closeEvent(event);
  // A close the base class accepted without Finish, for example from the window frame, counts as
  // Cancel.
  if (event->isAccepted() && !finished_) {
    finished_ = true;
    emit Finished(Response::kCancelled);
  }
}

} // namespace kvn::kvfm
