/*
 * Shows one item's ItemFields in line edits and, on OK, reads them back with each number checked.
 * The checked copy goes into read_, which Show then hands to the caller. ShowNew first asks the
 * ItemForm for a fresh item, and gives its number back through CancelNewItem when the dialog is
 * cancelled. The type list is filled and kept, but its row is hidden.
 */
#include "qt/inventory_item_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "qt/number_fields.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCaption = "Inventory Item";
constexpr const char* kUniqueIdCaption = "&Unique ID:";
constexpr const char* kDescriptionCaption = "&Description";
constexpr const char* kPriceCaption = "&Price:";
constexpr const char* kMeannessCaption = "&Meanness:";
constexpr const char* kBeautyCaption = "&Beauty:";
constexpr const char* kPersonalityCaption = "P&ersonality:";
constexpr const char* kItemTypeCaption = "Item &Type";
// The index into this list is the value stored as ItemFields::type. FormActivate shows index 0 for
// a type past the end: a type of 7 shows the first entry.
constexpr const char* kItemTypes[] = {"Miscellaneous", "Weapon", "Armor", "Garment", "Reagent"};
constexpr const char* kOkCaption = "&OK";
constexpr const char* kCancelCaption = "&Cancel";

QLineEdit* NewField(const char* name) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  return field;
}

QString Number(long value) { return QString::number(value); }

} // namespace

TItemForm::TItemForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ItemForm");
  setWindowTitle(kCaption);

  uniqueId_ = NewField("UniqueID");
  itemDesc_ = NewField("ItemDesc");
  // The description cannot be typed longer than kItemDescriptionLength characters.
  itemDesc_->setMaxLength(kItemDescriptionLength);
  price_ = NewField("Price");
  meanness_ = NewField("Meanness");
  beauty_ = NewField("Beauty");
  personality_ = NewField("Personality");
  itemTypeSel_ = new QComboBox;
  itemTypeSel_->setObjectName("ItemTypeSel");
  for (const char* type : kItemTypes) itemTypeSel_->addItem(type);

  auto* fields = new QFormLayout;
  fields->addRow(kUniqueIdCaption, uniqueId_);
  fields->addRow(kDescriptionCaption, itemDesc_);
  fields->addRow(kPriceCaption, price_);
  fields->addRow(kMeannessCaption, meanness_);
  fields->addRow(kBeautyCaption, beauty_);
  fields->addRow(kPersonalityCaption, personality_);
  fields->addRow(kItemTypeCaption, itemTypeSel_);
  // The type is kept as the item has it, but not offered.
  fields->setRowVisible(itemTypeSel_, false);
  // About thirty average characters wide, so the description field sets the dialog's width.
  itemDesc_->setMinimumWidth(fontMetrics().averageCharWidth() * 30);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(kOkCaption, QDialogButtonBox::AcceptRole);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  buttons->addButton(kCancelCaption, QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
  connect(buttons, &QDialogButtonBox::accepted, this, &TItemForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TItemForm::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
}

bool TItemForm::ShowNew(ItemForm& numbers, ItemFields& fields) {
  fields = numbers.NewItem();
  if (Show(fields)) return true;
  // The number NewItem handed out is returned, so a cancelled new item does not use one up.
  numbers.CancelNewItem();
  return false;
}

bool TItemForm::ShowExisting(ItemFields& fields) { return Show(fields); }

bool TItemForm::Show(ItemFields& fields) {
  FormActivate(fields);
  if (exec() != QDialog::Accepted) return false;
  // read_ now holds what accept read and checked. A rejected dialog returns before this, leaving
  // the caller's fields as they were.
  fields = read_;
  return true;
}

void TItemForm::FormActivate(const ItemFields& fields) {
  uniqueId_->setText(Number(fields.number));
  itemDesc_->setText(QString::fromStdString(fields.description));
  price_->setText(Number(fields.price));
  meanness_->setText(Number(fields.meanness));
  beauty_->setText(Number(fields.beauty));
  personality_->setText(Number(fields.personality));
  itemTypeSel_->setCurrentIndex(fields.type < std::size(kItemTypes) ? fields.type : 0);
  // read_ starts as the item's own values, so accept reads the edits on top of them and any member
  // the form does not read back keeps its value.
  read_ = fields;
  itemDesc_->setFocus();
}

bool TItemForm::ReadFields(ItemFields& fields) {
  NumberFields numbers(*this);
  const struct {
    QLineEdit* edit;
    const char* caption;
    long* value;
  } wholes[] = {
      {uniqueId_, kUniqueIdCaption, &fields.number},
      {price_, kPriceCaption, &fields.price},
      {meanness_, kMeannessCaption, &fields.meanness},
      {beauty_, kBeautyCaption, &fields.beauty},
      {personality_, kPersonalityCaption, &fields.personality},
  };
  // The read stops at the first field Whole rejects, with that field's caption as its name. Later
  // fields are not checked, and the description and type are not read.
  for (const auto& whole : wholes)
    if (!numbers.Whole(*whole.edit, FieldName(whole.caption), *whole.value)) return false;
  fields.description = itemDesc_->text().toStdString();
  // currentIndex is -1 when nothing is chosen; max turns that into type 0 before the narrowing
  // cast.
  fields.type = static_cast<unsigned char>(std::max(0, itemTypeSel_->currentIndex()));
  return true;
}

void TItemForm::accept() {
  ItemFields fields = read_;
  // A rejected number returns without calling QDialog::accept, so the dialog stays open with the
  // user's text. read_ changes only when every field has been read.
  if (!ReadFields(fields)) return;
  read_ = fields;
  QDialog::accept();
}

} // namespace kvtest::qt
