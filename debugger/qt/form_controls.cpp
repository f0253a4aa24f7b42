/*
 * Builds the named buttons and drop-down lists that the forms are made of. The object name is how
 * tests and handlers find each control.
 */
#include "qt/form_controls.h"

#include <QComboBox>
#include <QPushButton>

namespace kvtest::qt {

QPushButton* NewButton(const char* name, const char* caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // Otherwise a focused button would take Return even when it is not the form's default.
  button->setAutoDefault(false);
  return button;
}

QComboBox* NewList(const char* name, int widthInCharacters) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  list->setMinimumContentsLength(widthInCharacters);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return list;
}

} // namespace kvtest::qt
