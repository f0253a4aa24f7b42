/*
 * Builds the character sheet dialog and connects each control to a handler that passes the user's
 * change to the core's CharacterSheet in sheet_, then redraws the controls from what the sheet
 * holds. Open resets the sheet to a new character through FormActivate, loads the edited character
 * if one is given, and runs the dialog modally. The Show functions copy sheet_ into the controls,
 * with the lists' and the cash field's signals blocked so showing does not run the handlers again.
 * ReadFields and AttitudeEditExit read the text back as numbers, and OK commits only when all of
 * them parse. Next and Delete move the sheet among the world's characters and reload the controls.
 */
#include "qt/character_sheet_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "core/world.h"
#include "qt/form_controls.h"
#include "qt/inventory_item_form.h"
#include "qt/number_fields.h"

namespace kvtest::qt {
namespace {

// An & marks the letter Qt makes the Alt shortcut of a button or of a caption's buddy field.
constexpr const char* kCaption = "Character Sheet";
constexpr const char* kRealHeading = "Real";
constexpr const char* kSeemedHeading = "Seemed";
constexpr const char* kNameCaption = "&Name";
constexpr const char* kCombatCaption = "&Combat";
constexpr const char* kBeautyCaption = "&Beauty";
constexpr const char* kWealthCaption = "&Wealth";
constexpr const char* kIntelligenceCaption = "In&telligence";
constexpr const char* kCourageCaption = "Cou&rage";
constexpr const char* kMindsetCaption = "&Mindset";
constexpr const char* kCustomCaption = "Cus&tom";
constexpr const char* kEvilCaption = "Evil";
constexpr const char* kChaosCaption = "Chaos";
constexpr const char* kCashCaption = "Cas&h:";
constexpr const char* kPossessionsCaption = "&Possessions";
constexpr const char* kAddItemCaption = "Add";
constexpr const char* kEditItemCaption = "Edit";
constexpr const char* kDeleteItemCaption = "Delete";
constexpr const char* kAttitudeToCaption = "&Attitude To:";
constexpr const char* kAttitudeRange = "(-100..100)";
constexpr const char* kIsPCCaption = "Controlled B&y User";
constexpr const char* kOkCaption = "&OK";
constexpr const char* kAddCaption = "&Add";
constexpr const char* kUpdateCaption = "&Update";
constexpr const char* kNextCaption = "Ne&xt >>";
constexpr const char* kNextHint = "Edit Next Character";
constexpr const char* kDeleteCaption = "&Delete";
constexpr const char* kDeleteHint = "Delete This Character";
constexpr const char* kCancelCaption = "&Cancel";

// The lists' entries in the order of the core's Lawfulness and Morality.
constexpr const char* kLawfulness[] = {"Lawful", "Neutral", "Chaotic"};
constexpr const char* kMorality[] = {"Good", "Neutral", "Evil"};

// A real score and a seemed one are read back under these names.
constexpr const char* kRealField = "%1 (real)";
constexpr const char* kSeemedField = "%1 (seemed)";

// Scores are short numbers; names and descriptions get room of their own.
constexpr int kScoreWidthInCharacters = 6;
constexpr int kListWidthInCharacters = 24;

// The minimum width is the font's average character width times the count plus two; e.g. a score
// field (6 characters) at an average width of 7 pixels is at least 7 * 8 = 56 pixels wide.
QLineEdit* NewField(const char* name, int widthInCharacters = kScoreWidthInCharacters) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setMinimumWidth(field->fontMetrics().averageCharWidth() * (widthInCharacters + 2));
  return field;
}

// setBuddy makes the caption's & shortcut move the focus to the given field or list.
QLabel* Caption(const char* text, QWidget* buddy) {
  auto* label = new QLabel(text);
  label->setBuddy(buddy);
  return label;
}

QString Number(long value) { return QString::number(value); }

void Show(QLineEdit* field, long value) { field->setText(Number(value)); }

// The lists are set without running their change handlers.
void Select(QComboBox* list, int position) {
  // QSignalBlocker gives the list its signals back when it goes out of scope, so only this change
  // is silent; without it, showing the sheet's alignment would call AlignmentUpdate or
  // CustomMindChange and write the shown values back into the sheet.
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(position);
}

} // namespace

// itemForm_ is made with this dialog as its Qt parent, so it is deleted with the sheet. The
// constructor puts the score grid on the left and the mind set, possessions and attitude groups on
// the right, connects the handlers, and calls FormCreate last, after every control it fills
// exists.
TCharacterForm::TCharacterForm(QWidget* parent) : QDialog(parent), itemForm_(new TItemForm(this)) {
  setObjectName("CharacterForm");
  setWindowTitle(kCaption);

  // The name field is as wide as kNameLength characters and takes no more than that.
  charName_ = NewField("CharName", kNameLength);
  charName_->setMaxLength(kNameLength);
  rMeanness_ = NewField("rMeanness");
  sMeanness_ = NewField("sMeanness");
  rBeauty_ = NewField("rBeauty");
  sBeauty_ = NewField("sBeauty");
  rWealth_ = NewField("rWealth");
  sWealth_ = NewField("sWealth");
  rIntel_ = NewField("rIntel");
  sIntel_ = NewField("sIntel");
  rCourage_ = NewField("rCourage");
  sCourage_ = NewField("sCourage");
  // The seemed beauty and courage are not scores of their own.
  sBeauty_->hide();
  sCourage_->hide();
  // The real wealth is only shown: CashChange has the sheet set it from the cash, and ReadFields
  // does not read it back.
  rWealth_->setEnabled(false);

  auto* scores = new QGridLayout;
  scores->addWidget(new QLabel(kRealHeading), 0, 1);
  scores->addWidget(new QLabel(kSeemedHeading), 0, 2);
  scores->addWidget(Caption(kNameCaption, charName_), 1, 0);
  scores->addWidget(charName_, 1, 1, 1, 2);
  // Each row pairs a caption with its real and seemed field; the loop places them from grid row 2
  // on, below the headings in row 0 and the name in row 1.
  const struct {
    const char* caption;
    QLineEdit* real;
    QLineEdit* seemed;
  } rows[] = {
      {kCombatCaption, rMeanness_, sMeanness_}, {kBeautyCaption, rBeauty_, sBeauty_},
      {kWealthCaption, rWealth_, sWealth_},     {kIntelligenceCaption, rIntel_, sIntel_},
      {kCourageCaption, rCourage_, sCourage_},
  };
  int row = 2;
  for (const auto& r : rows) {
    // A caption leads to the first field the user can type in; both fields
    // of a row carry its name for those who cannot see the columns.
    r.real->setAccessibleName(QString(kRealField).arg(FieldName(r.caption)));
    r.seemed->setAccessibleName(QString(kSeemedField).arg(FieldName(r.caption)));
    // For wealth the real field is disabled, so the &Wealth shortcut goes to the seemed field
    // instead.
    scores->addWidget(Caption(r.caption, r.real->isEnabled() ? r.real : r.seemed), row, 0);
    scores->addWidget(r.real, row, 1);
    scores->addWidget(r.seemed, row, 2);
    ++row;
  }
  // The three user-defined scores take their captions from the sheet's labels when the dialog is
  // built; ReadFields reads each label's text back to name its field.
  const std::array<std::string, 3>& userLabels = sheet_.UserLabels();
  const char* userNames[] = {"UserDef1", "UserDef2", "UserDef3"};
  for (std::size_t i = 0; i < userDef_.size(); ++i) {
    userDef_[i] = NewField(userNames[i]);
    userDefLabels_[i] = Caption(userLabels[i].c_str(), userDef_[i]);
    scores->addWidget(userDefLabels_[i], row, 0);
    scores->addWidget(userDef_[i], row, 1);
    ++row;
  }
  // The stretch below the last row keeps the rows together at the top when the window is taller.
  scores->setRowStretch(row, 1);

  // Both preset lists are 8 characters wide (the score width plus 2); their positions are the
  // core's enum values.
  anarAl_ = NewList("AnarAl", kScoreWidthInCharacters + 2);
  for (const char* entry : kLawfulness) anarAl_->addItem(entry);
  wickAl_ = NewList("WickAl", kScoreWidthInCharacters + 2);
  for (const char* entry : kMorality) wickAl_->addItem(entry);
  // kUndefinedAlignment stands until ShowAlignment puts the sheet's alignment name here.
  alName_ = new QLabel(kUndefinedAlignment);
  alName_->setObjectName("AlName");
  alName_->setWordWrap(true);
  customMind_ = NewList("CustomMind", kListWidthInCharacters);
  wickAnar_ = new QLabel;
  wickAnar_->setObjectName("WickAnar");
  evilVal_ = NewField("EvilVal");
  chaosVal_ = NewField("ChaosVal");
  // Cash may be a long decimal, so its field is 10 characters wide rather than a score's 6.
  cash_ = NewField("Cash", 10);

  auto* mind = new QGridLayout;
  mind->addWidget(Caption(kMindsetCaption, anarAl_), 0, 0);
  auto* presets = new QHBoxLayout;
  presets->addWidget(anarAl_);
  presets->addWidget(wickAl_);
  presets->addStretch();
  mind->addLayout(presets, 0, 1);
  mind->addWidget(alName_, 1, 1);
  mind->addWidget(Caption(kCustomCaption, customMind_), 2, 0);
  mind->addWidget(customMind_, 2, 1);
  mind->addWidget(wickAnar_, 3, 1);
  auto* values = new QHBoxLayout;
  values->addWidget(new QLabel(kEvilCaption));
  values->addWidget(evilVal_);
  values->addSpacing(12);
  values->addWidget(new QLabel(kChaosCaption));
  values->addWidget(chaosVal_);
  values->addStretch();
  mind->addLayout(values, 4, 1);
  mind->addWidget(Caption(kCashCaption, cash_), 5, 0);
  auto* cashRow = new QHBoxLayout;
  cashRow->addWidget(cash_);
  cashRow->addStretch();
  mind->addLayout(cashRow, 5, 1);
  // The descriptions wrap rather than widen the sheet.
  mind->setColumnStretch(1, 1);
  // The alignment name is at least as wide as the custom list above it.
  alName_->setMinimumWidth(customMind_->sizeHint().width());

  inventoryList_ = new QListWidget;
  inventoryList_->setObjectName("InventoryList");
  // The Add button stays a local because it is always enabled; Edit and Delete are members since
  // RedrawPossessions enables them only when there are items.
  QPushButton* itemBtn = NewButton("ItemBtn", kAddItemCaption);
  editInvBtn_ = NewButton("EditInvBtn", kEditItemCaption);
  delInvBtn_ = NewButton("DelInvBtn", kDeleteItemCaption);
  auto* itemButtons = new QVBoxLayout;
  itemButtons->addWidget(itemBtn);
  itemButtons->addWidget(editInvBtn_);
  itemButtons->addWidget(delInvBtn_);
  itemButtons->addStretch();
  auto* possessions = new QGridLayout;
  possessions->addWidget(Caption(kPossessionsCaption, inventoryList_), 0, 0, 1, 2);
  possessions->addWidget(inventoryList_, 1, 0);
  possessions->addLayout(itemButtons, 1, 1);

  // The attitude target list takes the row's stretch and at least half a name's width.
  setAttTp_ = NewList("SetAttTp", kNameLength / 2);
  attitudeEdit_ = NewField("AttitudeEdit");
  isPC_ = new QCheckBox(kIsPCCaption);
  isPC_->setObjectName("IsPC");
  auto* attitude = new QHBoxLayout;
  attitude->addWidget(Caption(kAttitudeToCaption, setAttTp_));
  attitude->addWidget(setAttTp_, 1);
  attitude->addWidget(attitudeEdit_);
  attitude->addWidget(new QLabel(kAttitudeRange));

  auto* right = new QVBoxLayout;
  right->addLayout(mind);
  right->addLayout(possessions, 1);
  right->addLayout(attitude);
  right->addWidget(isPC_);

  auto* sheet = new QHBoxLayout;
  sheet->addLayout(scores);
  sheet->addSpacing(16);
  sheet->addLayout(right, 1);

  okButton_ = NewButton("OkButton", kOkCaption);
  // As the default button, OK is pressed by Enter in a field, which runs OkButtonClick.
  okButton_->setDefault(true);
  nextBtn_ = NewButton("NextBtn", kNextCaption);
  nextBtn_->setToolTip(kNextHint);
  delBtn_ = NewButton("DelBtn", kDeleteCaption);
  delBtn_->setToolTip(kDeleteHint);
  // Cancel only rejects, so nothing in the sheet is committed.
  QPushButton* cancelButton = NewButton("CancelButton", kCancelCaption);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {okButton_, nextBtn_, delBtn_, cancelButton})
    buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sheet);
  layout->addSpacing(8);
  layout->addLayout(buttons);

  connect(anarAl_, &QComboBox::currentIndexChanged, this, &TCharacterForm::AnarAlChange);
  connect(wickAl_, &QComboBox::currentIndexChanged, this, &TCharacterForm::WickAlChange);
  connect(customMind_, &QComboBox::currentIndexChanged, this, &TCharacterForm::CustomMindChange);
  connect(cash_, &QLineEdit::textChanged, this, &TCharacterForm::CashChange);
  connect(setAttTp_, &QComboBox::currentIndexChanged, this, &TCharacterForm::SetAttTpChange);
  // editingFinished comes on Enter or when the field loses the focus, and is where a typed
  // attitude is stored.
  connect(attitudeEdit_, &QLineEdit::editingFinished, this, &TCharacterForm::AttitudeEditExit);
  connect(itemBtn, &QPushButton::clicked, this, &TCharacterForm::ItemBtnClick);
  connect(editInvBtn_, &QPushButton::clicked, this, &TCharacterForm::EditInvBtnClick);
  // A double click on an item does what the Edit button does.
  connect(inventoryList_, &QListWidget::itemDoubleClicked, this, &TCharacterForm::EditInvBtnClick);
  connect(delInvBtn_, &QPushButton::clicked, this, &TCharacterForm::DelInvBtnClick);
  connect(nextBtn_, &QPushButton::clicked, this, &TCharacterForm::NextBtnClick);
  connect(delBtn_, &QPushButton::clicked, this, &TCharacterForm::DelBtnClick);
  connect(okButton_, &QPushButton::clicked, this, &TCharacterForm::OkButtonClick);
  connect(cancelButton, &QPushButton::clicked, this, &TCharacterForm::reject);

  FormCreate();
}

void TCharacterForm::FormCreate() {
  // The custom list's positions are those of MindSets, which CustomMindChange hands back to the
  // sheet.
  sheet_.FillMindSets();
  for (const _MindDefNode* mind : sheet_.MindSets())
    customMind_->addItem(QString::fromUtf8(mind->description));
  // No mind set is chosen until a character's alignment is shown.
  Select(customMind_, -1);
  wickAnar_->clear();
}

// A loaded character replaces the new one FormActivate prepared, turning OK into Update and
// enabling Delete. exec blocks until OK, Cancel or a deletion that leaves no character.
void TCharacterForm::Open(Character* edited) {
  FormActivate();
  if (edited) {
    sheet_.LoadCharacter(*edited);
    ShowLoaded();
  }
  exec();
}

// Every opening starts a new character.
void TCharacterForm::FormActivate() {
  sheet_.PrepareNew();
  // Next is offered only when the world has characters to step through.
  nextBtn_->setEnabled(TheWorld().characters != nullptr);
  okButton_->setText(kAddCaption);
  delBtn_->setEnabled(false);
  ShowFields();
  FillAttitudeList();
  RedrawPossessions();
  // The name is selected so that typing replaces it.
  charName_->setFocus();
  charName_->selectAll();
}

void TCharacterForm::ShowFields() {
  const SheetFields& f = sheet_.fields;
  charName_->setText(QString::fromStdString(f.name));
  Show(rMeanness_, f.combat);
  Show(sMeanness_, f.seemedCombat);
  Show(rBeauty_, f.beauty);
  // The hidden seemed beauty and courage repeat the real values; ReadFields reads neither back.
  Show(sBeauty_, f.beauty);
  Show(rIntel_, f.intelligence);
  Show(sIntel_, f.seemedIntelligence);
  Show(rCourage_, f.courage);
  Show(sCourage_, f.courage);
  for (std::size_t i = 0; i < userDef_.size(); ++i) Show(userDef_[i], f.user[i]);
  isPC_->setChecked(f.userControlled);
  ShowAlignment();
  // The sheet ran the cash change already.
  {
    const QSignalBlocker quiet(cash_);
    // 'g' with 15 significant digits shows e.g. 1234.5 as "1234.5", without trailing zeros.
    cash_->setText(QString::number(f.cash, 'g', 15));
  }
  // Wealth follows the cash in the sheet, so it is shown after it, as CashChange does.
  ShowWealth();
}

void TCharacterForm::ShowAlignment() {
  // The sheet's enum values are used as list positions, which is why kLawfulness and kMorality
  // follow the core's order.
  Select(anarAl_, static_cast<int>(sheet_.lawfulness));
  Select(wickAl_, static_cast<int>(sheet_.morality));
  Select(customMind_, sheet_.CustomMind());
  alName_->setText(QString::fromUtf8(sheet_.alignmentName));
  wickAnar_->setText(QString::fromStdString(sheet_.mindRanges));
  Show(evilVal_, sheet_.fields.evil);
  Show(chaosVal_, sheet_.fields.chaos);
}

void TCharacterForm::ShowWealth() {
  Show(rWealth_, sheet_.fields.wealth);
  Show(sWealth_, sheet_.fields.seemedWealth);
}

// After Next or Delete: the current character is in the sheet.
void TCharacterForm::ShowLoaded() {
  ShowFields();
  FillAttitudeList();
  RedrawPossessions();
  delBtn_->setEnabled(true);
  okButton_->setText(kUpdateCaption);
}

void TCharacterForm::AnarAlChange() { AlignmentUpdate(); }

void TCharacterForm::WickAlChange() { AlignmentUpdate(); }

void TCharacterForm::AlignmentUpdate() {
  // currentIndex is -1 while a list has no entry chosen; std::max turns that into position 0, e.g.
  // Lawful or Good.
  sheet_.SetAlignment(static_cast<Lawfulness>(std::max(0, anarAl_->currentIndex())),
                      static_cast<Morality>(std::max(0, wickAl_->currentIndex())));
  // Every mind set control is redrawn from what the sheet now holds, with the lists' signals
  // blocked so this does not call back here.
  ShowAlignment();
}

void TCharacterForm::CustomMindChange(int position) {
  // Position -1 (no entry) is passed on unchanged.
  sheet_.ChooseCustomMind(position);
  ShowAlignment();
}

// Text that is not (yet) a number leaves the wealth as it was: the user may
// be in the middle of typing one. OK tells what is wrong with it.
void TCharacterForm::CashChange(const QString& text) {
  double cash = 0;
  // Empty text sets the cash to 0; text ParseDecimal rejects returns before the sheet is touched.
  if (!text.isEmpty() && !ParseDecimal(text.toStdString(), cash)) return;
  sheet_.SetCash(cash);
  ShowWealth();
}

void TCharacterForm::FillAttitudeList() {
  // attitudeTargets_ keeps the targets in the list's order, so a list position indexes it.
  attitudeTargets_ = sheet_.AttitudeTargets();
  {
    const QSignalBlocker quiet(setAttTp_);
    setAttTp_->clear();
    for (Character* target : attitudeTargets_) setAttTp_->addItem(QString::fromUtf8(target->name));
    setAttTp_->setCurrentIndex(-1);
  }
  // The list is new: what the field held belongs to no target of it.
  attitudeEdit_->setModified(false);
  // The list's own signal was blocked, so the change is run by hand: the field shows the sheet's
  // value for no target and is disabled.
  SetAttTpChange(-1);
}

void TCharacterForm::SetAttTpChange(int position) {
  // A value typed for the last target is kept even when the list is changed
  // without the field losing the focus (by the mouse wheel).
  AttitudeEditExit();
  // A position outside attitudeTargets_, such as -1 after the list is cleared, chooses no target.
  Character* target = position >= 0 && static_cast<std::size_t>(position) < attitudeTargets_.size()
                          ? attitudeTargets_[static_cast<std::size_t>(position)]
                          : nullptr;
  // The field shows the value the sheet gives for the new target, marked as unedited so leaving it
  // stores nothing.
  Show(attitudeEdit_, sheet_.ChooseAttitudeTarget(target));
  attitudeEdit_->setModified(false);
  attitudeEdit_->setEnabled(target != nullptr);
}

bool TCharacterForm::AttitudeEditExit() {
  // The message box takes the focus from the field, which ends its editing
  // once more.
  if (checkingAttitude_ || !attitudeEdit_->isEnabled() || !attitudeEdit_->isModified()) return true;
  // The flag stops the call that comes again while the message box has the focus.
  checkingAttitude_ = true;
  long value = 0;
  // An empty field stores 0.
  const bool read = attitudeEdit_->text().isEmpty() ||
                    NumberFields(*this).Whole(*attitudeEdit_, FieldName(kAttitudeToCaption), value);
  checkingAttitude_ = false;
  if (!read) return false;
  // The field shows what SetAttitude returns rather than the text typed.
  Show(attitudeEdit_, sheet_.SetAttitude(value));
  attitudeEdit_->setModified(false);
  return true;
}

void TCharacterForm::RedrawPossessions() {
  // The chosen row is kept when it still exists, otherwise the first item is chosen; e.g. after
  // deleting the last of three items, row 2 is out of range for the two left, so row 0 is chosen.
  const std::vector<InventoryItem*> items = sheet_.Possessions();
  const int selected = inventoryList_->currentRow();
  inventoryList_->clear();
  for (InventoryItem* item : items) inventoryList_->addItem(QString::fromUtf8(item->description));
  if (!items.empty())
    inventoryList_->setCurrentRow(
        selected >= 0 && static_cast<std::size_t>(selected) < items.size() ? selected : 0);
  // Edit and Delete are offered only while there are items.
  editInvBtn_->setEnabled(!items.empty());
  delInvBtn_->setEnabled(!items.empty());
}

void TCharacterForm::ItemBtnClick() {
  ItemFields fields;
  if (itemForm_->ShowNew(sheet_.Items(), fields)) {
    sheet_.AddItem(fields);
    // With no current row, the redraw chooses the first item rather than the old position.
    inventoryList_->setCurrentRow(-1);
  }
  // The list is redrawn even when the item form was cancelled.
  RedrawPossessions();
}

void TCharacterForm::EditInvBtnClick() {
  const std::vector<InventoryItem*> items = sheet_.Possessions();
  const int position = inventoryList_->currentRow();
  if (position < 0 || static_cast<std::size_t>(position) >= items.size()) return;
  // A money item is not opened in the item form; the user hears a beep instead.
  if (IsMoneyItem(*items[static_cast<std::size_t>(position)])) {
    QApplication::beep();
    return;
  }
  ItemFields fields = ItemForm::FieldsOf(*items[static_cast<std::size_t>(position)]);
  // The sheet is changed only when the item form returns true.
  if (itemForm_->ShowExisting(fields)) sheet_.EditItem(position, fields);
  RedrawPossessions();
}

void TCharacterForm::DelInvBtnClick() {
  if (sheet_.Possessions().empty()) return;
  // When the sheet reports the item as money, the user hears a beep.
  if (sheet_.DeleteItem(inventoryList_->currentRow()) == CharacterSheet::ItemOutcome::kMoney)
    QApplication::beep();
  RedrawPossessions();
}

void TCharacterForm::NextBtnClick() {
  // When there is no next character, the user hears a beep and QApplication::alert flashes the
  // window.
  if (sheet_.Next()) {
    ShowLoaded();
    return;
  }
  QApplication::beep();
  QApplication::alert(this);
}

void TCharacterForm::DelBtnClick() {
  // With no current character nothing happens; when none is left the dialog closes; otherwise the
  // controls reload if the sheet still has a current character.
  switch (sheet_.DeleteCurrent()) {
    case CharacterSheet::DeleteOutcome::kNoCharacter: return;
    case CharacterSheet::DeleteOutcome::kNoneLeft: reject(); return;
    case CharacterSheet::DeleteOutcome::kKept:
    case CharacterSheet::DeleteOutcome::kDeleted:
      if (sheet_.Current()) ShowLoaded();
      return;
  }
}

// Reads into the caller's copy and stops at the first field that is not a number, so the user is
// told of one field at a time. The hidden seemed beauty and courage and the disabled real wealth
// are not read, so the values already in the copy stand.
bool TCharacterForm::ReadFields(SheetFields& f) {
  NumberFields numbers(*this);
  // Combat and intelligence show both fields, so their names take the (real) and (seemed) forms;
  // beauty and courage show one field and keep the plain name.
  const QString combat = FieldName(kCombatCaption);
  const QString intelligence = FieldName(kIntelligenceCaption);
  const struct {
    QLineEdit* edit;
    QString field;
    long* value;
  } wholes[] = {
      {rMeanness_, QString(kRealField).arg(combat), &f.combat},
      {sMeanness_, QString(kSeemedField).arg(combat), &f.seemedCombat},
      {rBeauty_, FieldName(kBeautyCaption), &f.beauty},
      {sWealth_, QString(kSeemedField).arg(FieldName(kWealthCaption)), &f.seemedWealth},
      {rIntel_, QString(kRealField).arg(intelligence), &f.intelligence},
      {sIntel_, QString(kSeemedField).arg(intelligence), &f.seemedIntelligence},
      {rCourage_, FieldName(kCourageCaption), &f.courage},
      {userDef_[0], FieldName(userDefLabels_[0]->text()), &f.user[0]},
      {userDef_[1], FieldName(userDefLabels_[1]->text()), &f.user[1]},
      {userDef_[2], FieldName(userDefLabels_[2]->text()), &f.user[2]},
      {evilVal_, kEvilCaption, &f.evil},
      {chaosVal_, kChaosCaption, &f.chaos},
  };
  for (const auto& whole : wholes)
    if (!numbers.Whole(*whole.edit, whole.field, *whole.value)) return false;
  if (!numbers.Decimal(*cash_, FieldName(kCashCaption), f.cash)) return false;
  f.name = charName_->text().toStdString();
  f.userControlled = isPC_->isChecked();
  return true;
}

// Nothing is committed unless every field holds a number.
void TCharacterForm::OkButtonClick() {
  // A copy, so a field that fails leaves sheet_.fields as it was.
  SheetFields fields = sheet_.fields;
  // The attitude is checked after the other fields, so a bad attitude also leaves the sheet
  // unchanged.
  if (!ReadFields(fields) || !AttitudeEditExit()) return;
  sheet_.fields = fields;
  // Commit runs only after the sheet has taken every field read; accept then closes the dialog.
  sheet_.Commit();
  accept();
}

} // namespace kvtest::qt
