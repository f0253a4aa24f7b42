#include "core/item_form.h"

#include "core/world.h"

namespace kvtest {
namespace {

signed char Score(long value) { return static_cast<signed char>(value); }

} // namespace

ItemFields ItemForm::NewItem() {
  ItemFields fields;
  fields.number = ++lastNumber_;
  return fields;
}

void ItemForm::CancelNewItem() { --lastNumber_; }

ItemFields ItemForm::FieldsOf(const InventoryItem& item) {
  ItemFields fields;
  fields.number = item.number;
  fields.price = item.price;
  fields.meanness = item.scores.meanness;
  fields.beauty = item.scores.beauty;
  fields.personality = item.scores.intelligence;
  fields.type = item.type;
  fields.description = item.description;
  return fields;
}

// The type is taken before the scores so that the item's beauty factor is
// the one of its new type.
void ItemForm::Fill(InventoryItem& item, const ItemFields& fields) {
  item.number = static_cast<unsigned short>(static_cast<short>(Score(fields.number)));
  item.price = static_cast<unsigned short>(fields.price);
  item.type = fields.type;
  item.SetKVScores(0, 0, Score(fields.meanness), 0, WealthPointsFromCash(item.price),
                   Score(fields.beauty), Score(fields.personality));
  SetItemDescription(item, fields.description.c_str());
}

} // namespace kvtest
