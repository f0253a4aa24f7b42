/*
 * Carries one form field between a record's bytes and its widget, and writes back only what the
 * user changed. Show puts the record's value into the widget and remembers what the widget then
 * shows. Store compares the widget's current value with that snapshot and calls Write only when
 * they differ. Recall fills the widget without taking a new snapshot, so a recalled value counts
 * as a change. The text, number and option bindings supply the reading and writing for their own
 * widgets.
 */
#include "editor/qt/field_binding.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>

#include "editor/qt/option_group.h"

namespace kvn::kvfm {

namespace {

// One byte of the field is its terminator: a width of 31 allows 30 characters.
int TextLength(const tables::Field& field) { return static_cast<int>(field.layout.width) - 1; }

} // namespace

void FieldBinding::Show(const unsigned char* record) {
  ShowValue(record);
  // The snapshot is taken from the widget, not the record. A number clamped by the spin box's
  // range, or a text cut to its length, therefore compares equal until the user edits it, and its
  // bytes stay as stored.
  shown_ = Current();
}

void FieldBinding::Store(unsigned char* record) const {
  if (Current() != shown_) Write(record);
}

TextBinding::TextBinding(tables::Field field, QLineEdit* edit)
    : FieldBinding(field),
      widget_(edit),
      text_([edit] { return edit->text(); }),
      setText_([edit](const QString& text) { edit->setText(text); }) {
  edit->setMaxLength(TextLength(field));
}

TextBinding::TextBinding(tables::Field field, QPlainTextEdit* edit)
    : FieldBinding(field),
      widget_(edit),
      text_([edit] { return edit->toPlainText(); }),
      setText_([edit](const QString& text) { edit->setPlainText(text); }) {
  const int length = TextLength(field);
  // QPlainTextEdit has no maximum length, so an overlong text, typed or pasted, is cut to the
  // field's length and the cursor is put at its end; the textChanged this raises again returns at
  // once.
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, length] {
    if (edit->toPlainText().size() <= length) return;
    edit->setPlainText(edit->toPlainText().left(length));
    edit->moveCursor(QTextCursor::End);
  });
}

void TextBinding::ShowValue(const unsigned char* record) {
  setText_(QString::fromLatin1(tables::ReadText(record, field_)));
}

void TextBinding::Write(unsigned char* record) const {
  tables::WriteText(record, field_, text_().toLatin1().toStdString());
}

NumberBinding::NumberBinding(tables::Field field, QSpinBox* spin)
    : FieldBinding(field), spin_(spin) {}

QWidget* NumberBinding::Widget() const { return spin_; }
void NumberBinding::ShowValue(const unsigned char* record) {
  spin_->setValue(static_cast<int>(tables::ReadNumber(record, field_)));
}
QVariant NumberBinding::Current() const { return spin_->value(); }
void NumberBinding::Write(unsigned char* record) const {
  tables::WriteNumber(record, field_, spin_->value());
}

OptionBinding::OptionBinding(tables::Field field, OptionGroup* options)
    : FieldBinding(field), options_(options) {}

QWidget* OptionBinding::Widget() const { return options_; }
void OptionBinding::ShowValue(const unsigned char* record) {
  options_->SetValue(static_cast<int>(tables::ReadNumber(record, field_)));
}
QVariant OptionBinding::Current() const {
  const std::optional<int> value = options_->Value();
  // With no option chosen this gives a null QVariant, just as Show recorded, so a stored value
  // that matched no option is never written.
  return value ? QVariant(*value) : QVariant();
}
void OptionBinding::Write(unsigned char* record) const {
  // Nothing chosen writes nothing, and the record keeps its bytes.
  if (const std::optional<int> value = options_->Value()) {
    tables::WriteNumber(record, field_, *value);
  }
}

} // namespace kvn::kvfm
