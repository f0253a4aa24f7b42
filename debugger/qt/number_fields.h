// Reading the numbers of a form's fields. A field that does not hold one
// stops the reading: the user is told which field and what it holds, and the
// field gets the focus with its text selected.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace kvtest::qt {

class NumberFields {
public:
  // Problems are shown over `form`, with its title.
  explicit NumberFields(QWidget& form) : form_(form) {}

  // `field` names the field in the message: its caption.
  bool Whole(QLineEdit& edit, const QString& field, long& value);
  bool Decimal(QLineEdit& edit, const QString& field, double& value);

private:
  bool Refuse(QLineEdit& edit, const std::string& problem);

  QWidget& form_;
};

// A control's caption as a message names it: without its accelerator mark
// and its colon.
QString FieldName(const QString& caption);

} // namespace kvtest::qt
