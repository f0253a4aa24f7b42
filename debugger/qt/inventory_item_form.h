// The item form: one possession as the user enters it. The form only shows
// and reads the fields; the character sheet hands out the numbers of new
// items and turns the fields into an item.
#pragma once

#include <QDialog>

#include "core/item_form.h"

class QComboBox;
class QLineEdit;

namespace kvtest::qt {

class TItemForm : public QDialog {
  Q_OBJECT

public:
  explicit TItemForm(QWidget* parent = nullptr);

  // A new item: it takes the next number from `numbers`, which gets it back
  // when the form is cancelled. True when confirmed; `fields` then hold it.
  bool ShowNew(ItemForm& numbers, ItemFields& fields);
  // An existing item's fields, shown for editing.
  bool ShowExisting(ItemFields& fields);

  // OK with a field that is not a number says so and keeps the form open.
  void accept() override;

private:
  bool Show(ItemFields& fields);
  void FormActivate(const ItemFields& fields);
  bool ReadFields(ItemFields& fields);

  QLineEdit* uniqueId_;
  QLineEdit* itemDesc_;
  QLineEdit* price_;
  QLineEdit* meanness_;
  QLineEdit* beauty_;
  QLineEdit* personality_;
  QComboBox* itemTypeSel_;
  ItemFields read_;
};

} // namespace kvtest::qt
