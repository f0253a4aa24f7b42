#include "editor/qt/field_binding.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>

namespace kvn::kvfm {

namespace {

int TextLength(const tables::Field& field) { return static_cast<int>(field.spec.width) - 1; }

QString ReadLatin1(const unsigned char* record, const tables::Field& field) {
  return QString::fromLatin1(tables::ReadText(record, field));
}

void WriteLatin1(unsigned char* record, const tables::Field& field, const QString& text) {
  tables::WriteText(record, field, text.toLatin1().toStdString());
}

} // namespace

void FieldBinding::Show(const unsigned char* record) {
  ShowValue(record);
  shown_ = Current();
}

void FieldBinding::Store(unsigned char* record) const {
  if (Current() != shown_) Write(record);
}

LineTextBinding::LineTextBinding(tables::Field field, QLineEdit* edit)
    : FieldBinding(field), edit_(edit) {
  edit_->setMaxLength(TextLength(field));
}

QWidget* LineTextBinding::Widget() const { return edit_; }
void LineTextBinding::ShowValue(const unsigned char* record) {
  edit_->setText(ReadLatin1(record, field_));
}
QVariant LineTextBinding::Current() const { return edit_->text(); }
void LineTextBinding::Write(unsigned char* record) const {
  WriteLatin1(record, field_, edit_->text());
}

MultiLineTextBinding::MultiLineTextBinding(tables::Field field, QPlainTextEdit* edit)
    : FieldBinding(field), edit_(edit) {
  QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] { CutToField(); });
}

void MultiLineTextBinding::CutToField() {
  const QString text = edit_->toPlainText();
  if (text.size() <= TextLength(field_)) return;
  edit_->setPlainText(text.left(TextLength(field_)));
  edit_->moveCursor(QTextCursor::End);
}

QWidget* MultiLineTextBinding::Widget() const { return edit_; }
void MultiLineTextBinding::ShowValue(const unsigned char* record) {
  edit_->setPlainText(ReadLatin1(record, field_));
}
QVariant MultiLineTextBinding::Current() const { return edit_->toPlainText(); }
void MultiLineTextBinding::Write(unsigned char* record) const {
  WriteLatin1(record, field_, edit_->toPlainText());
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

} // namespace kvn::kvfm
