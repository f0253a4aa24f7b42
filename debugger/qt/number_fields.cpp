/*
 * Reads numbers from a form's line edits with the core's parsers. On text that does not parse, it
 * warns over the form, gives the field the focus with its text selected, and returns false so that
 * the caller stops.
 */
#include "qt/number_fields.h"

#include <QLineEdit>
#include <QMessageBox>

#include "core/number_text.h"
#include "qt/window_texts.h"

namespace kvtest::qt {

bool NumberFields::Whole(QLineEdit& edit, const QString& field, long& value) {
  const std::string text = edit.text().toStdString();
  if (ParseInteger(text, value)) return true;
  return Refuse(edit, NotANumberProblem(field.toStdString(), text, NumberKind::kWhole));
}

bool NumberFields::Decimal(QLineEdit& edit, const QString& field, double& value) {
  const std::string text = edit.text().toStdString();
  if (ParseDecimal(text, value)) return true;
  return Refuse(edit, NotANumberProblem(field.toStdString(), text, NumberKind::kDecimal));
}

bool NumberFields::Refuse(QLineEdit& edit, const std::string& problem) {
  QMessageBox::warning(&form_, form_.windowTitle(), Sentence(problem));
  edit.setFocus();
  edit.selectAll();
  return false;
}

QString FieldName(const QString& caption) {
  QString name = caption;
  // Every ampersand goes, so "&Execute:" becomes "Execute".
  name.remove('&');
  if (name.endsWith(':')) name.chop(1);
  return name;
}

} // namespace kvtest::qt
