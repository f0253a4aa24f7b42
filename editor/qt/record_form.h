// What every update form does: show a record through its field bindings,
// write it with OK (in place of the record it changes or of the deleted slot
// it reuses, or appended), leave the table alone with Cancel, and recall a
// field's value from the record the form last wrote ("Previous value",
// Ctrl+'). Each form adds its own fields and rules.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "editor/qt/child_window.h"
#include "editor/qt/field_binding.h"
#include "editor/qt/list_definition.h"

class QBoxLayout;
class QPushButton;
class QSpinBox;

namespace kvn::kvfm {

class ReferenceSpin;

enum class Response { kCompleted = 1, kCancelled = 2 };

struct FormSetup {
  QString title;
  QString helpContext;
  // Forms that name their record in the caption: "  (New)" for an insert,
  // "  (" + this field + ")" for a change. None: the caption stays the title.
  std::optional<tables::Field> captionField;
  // The record's name, which a new record must be given before it is saved.
  std::optional<tables::Field> nameField;
};

class RecordForm : public ChildWindow {
  Q_OBJECT

public:
  RecordForm(EditorSession& session, FormSetup setup, FormRequest request);

  const tables::RecordBytes& Record() const { return record_; }
  // What the form was opened for, with the record as it was then.
  const FormRequest& Requested() const { return request_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  void Navigate(NavigationCommand command) override;
  // The first field.
  QWidget* InitialFocus() const override;
  // Puts the focused field's value from the record this form last wrote.
  void RecallPreviousValue();

signals:
  void Finished(Response response);

protected:
  // Where a form puts its fields, above the OK and Cancel buttons.
  QBoxLayout* Body() const { return body_; }
  // Registers a field for showing, writing and "Previous value".
  template <class Binding, class Widget>
  Widget* Bind(tables::Field field, Widget* widget) {
    bindings_.push_back(std::make_unique<Binding>(field, widget));
    return widget;
  }
  // A spin box bound to a number field. It takes any value of the field's
  // type unless given a narrower range; a value counts once it is entered,
  // not at every digit typed.
  QSpinBox* BindNumber(const tables::Field& field);
  QSpinBox* BindNumber(const tables::Field& field, int lowest, int highest);
  // The same for a field that names another record (reference_spin.h).
  ReferenceSpin* BindReference(const tables::Field& field);
  // Shows the record in every bound field; the form calls it once its fields
  // are bound.
  void ShowRecord();
  // Writes what the form edits beyond its bound fields into `record`.
  virtual void StoreUnbound(unsigned char* /*record*/) {}
  // Checks the record before it is written; false keeps the form open.
  virtual bool Accepts() { return true; }
  // The record has been written (or was already as the form holds it); the
  // form closes after this.
  virtual void Completed() {}
  // Tells why the record is not saved yet: beeps, shows `field` (on its
  // page) with the cursor in it, and `message` beside it.
  void Refuse(QWidget* field, const QString& message);

  void closeEvent(QCloseEvent* event) override;

private:
  void Ok();
  bool HasName();
  bool Write();
  void Finish(Response response);
  QString UndoText() const;

  FormSetup setup_;
  FormRequest request_;
  tables::RecordBytes record_;
  std::vector<std::unique_ptr<FieldBinding>> bindings_;
  QBoxLayout* body_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool finished_ = false;
};

} // namespace kvn::kvfm
