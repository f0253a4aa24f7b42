/*
 * A modal dialog in which the user picks what a user-controlled character does: a main action
 * aimed at a character and one of its items, and, when the main action is verbal, two reported
 * actions, each with its own character and item. Every combo box writes into choice_ as soon as
 * its selection changes, and every change refreshes the preview of the character's own decision
 * and of the check the order overrides. The constructor reads the action definitions once. Each
 * call to Choose refills the character lists from the world, runs the dialog until a button
 * accepts it, remembers the geometry and returns choice_.
 */
#include "qt/player_character_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/character.h"
#include "core/player_preview.h"
#include "core/world.h"
#include "qt/form_controls.h"
#include "qt/remembered_settings.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCaption = "Player Character";
// The window names the character whose turn it is.
constexpr const char* kCaptionFor = "Player Character - %1";
constexpr const char* kDecisionPreview = "CHARACTER'S DECISION %1";
constexpr const char* kRememberedAs = "player";
constexpr const char* kExecuteCaption = "&Execute:";
constexpr const char* kOnCaption = "on";
constexpr const char* kVerbalContentsCaption = "Verbal Action Contents";
constexpr const char* kGoForItCaption = "&G O    F O R    I T !";
constexpr const char* kCharactersDecisionCaption = "&C H A R A C T E R ' S    D E C I S I O N";
constexpr const char* kDoNothingCaption = "D O    N O T H I N G";
constexpr const char* kNotSupportedMark = " <not supported>";

// Names are short; the lists are wide enough for a name and its marker.
constexpr int kListWidthInCharacters = 18;

// Only the reported-action lists mark verbal definitions.
QString DefinitionLabel(const _ActionDefNode& definition, bool markVerbal) {
  QString label = QString::fromUtf8(definition.name);
  if (markVerbal && IsVerbalDefinition(definition)) label += kNotSupportedMark;
  return label;
}

} // namespace

TControlForm::TControlForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ControlForm");
  setWindowTitle(kCaption);
  // A dialog without system menu that stays on top.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);

  selAction_ = NewList("SelAction", kListWidthInCharacters);
  selObjective_ = NewList("SelObjective", kListWidthInCharacters);
  selItem_ = NewList("SelItem", kListWidthInCharacters);
  selRep1_ = NewList("SelRep1", kListWidthInCharacters);
  rep1Obj_ = NewList("Rep1Obj", kListWidthInCharacters);
  rep1Item_ = NewList("Rep1Item", kListWidthInCharacters);
  selRep2_ = NewList("SelRep2", kListWidthInCharacters);
  rep2Obj_ = NewList("Rep2Obj", kListWidthInCharacters);
  rep2Item_ = NewList("Rep2Item", kListWidthInCharacters);

  auto* execute = new QLabel(kExecuteCaption);
  execute->setBuddy(selAction_);
  v1ContLbl_ = new QLabel(kVerbalContentsCaption);
  v1ContLbl_->setObjectName("V1ContLbl");

  auto* grid = new QGridLayout;
  grid->addWidget(execute, 0, 0);
  grid->addWidget(selAction_, 0, 1);
  grid->addWidget(new QLabel(kOnCaption), 0, 2);
  grid->addWidget(selObjective_, 0, 3);
  grid->addWidget(selItem_, 0, 4);
  grid->addWidget(v1ContLbl_, 1, 1, 1, 4);
  grid->addWidget(selRep1_, 2, 1);
  grid->addWidget(rep1Obj_, 2, 3);
  grid->addWidget(rep1Item_, 2, 4);
  grid->addWidget(selRep2_, 3, 1);
  grid->addWidget(rep2Obj_, 3, 3);
  grid->addWidget(rep2Item_, 3, 4);

  QPushButton* goForIt = NewButton("GoForItBtn", kGoForItCaption);
  QPushButton* charDec = NewButton("CharDec", kCharactersDecisionCaption);
  QPushButton* doNothing = NewButton("DoNothingBtn", kDoNothingCaption);
  // As the default button, Do Nothing takes the Enter key.
  doNothing->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(goForIt);
  buttons->addWidget(charDec);
  buttons->addWidget(doNothing);

  decisionPreview_ = new QLabel;
  decisionPreview_->setObjectName("DecisionPreview");
  decisionPreview_->setWordWrap(true);
  forcedChecks_ = new QLabel;
  forcedChecks_->setObjectName("ForcedChecks");
  forcedChecks_->setWordWrap(true);
  forcedChecks_->setStyleSheet("color: #a02020;");

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->addWidget(decisionPreview_);
  layout->addWidget(forcedChecks_);

  connect(selAction_, &QComboBox::currentIndexChanged, this, &TControlForm::SelActionChange);
  connect(selRep1_, &QComboBox::currentIndexChanged, this, &TControlForm::SelRep1Change);
  connect(selRep2_, &QComboBox::currentIndexChanged, this, &TControlForm::SelRep2Change);
  // Each row handler holds a reference to its member of choice_, which lives as long as the form
  // and its connections.
  ConnectRow(selObjective_, selItem_, choice_.main);
  ConnectRow(rep1Obj_, rep1Item_, choice_.reported1);
  ConnectRow(rep2Obj_, rep2Item_, choice_.reported2);
  connect(goForIt, &QPushButton::clicked, this, &TControlForm::GoForItBtnClick);
  connect(charDec, &QPushButton::clicked, this, &TControlForm::GoForItBtnClick);
  connect(doNothing, &QPushButton::clicked, this, &TControlForm::DoNothingBtnClick);
  // These connections are made after the ones that update choice_, and Qt calls slots in the order
  // they were connected, so the preview always reads the new selection.
  for (QComboBox* list : {selAction_, selObjective_, selItem_, selRep1_, rep1Obj_, rep1Item_,
                          selRep2_, rep2Obj_, rep2Item_})
    connect(list, &QComboBox::currentIndexChanged, this, &TControlForm::ShowPreview);

  FormCreate();
  // A saved geometry, when there is one, decides where the window stands; PlaceBesideTheMessages
  // moves it only when none is saved.
  restoreGeometry(ReadWindowGeometry(kRememberedAs));
}

// The built-in entry 0 stands only for the content of a second reported action.
void TControlForm::FormCreate() {
  definitions_ = PlayerActionDefinitions();
  for (std::size_t i = 0; i < definitions_.size(); ++i) {
    const _ActionDefNode& definition = *definitions_[i];
    // selAction_ and selRep1_ skip entry 0, so their position p stands for definitions_[p + 1]:
    // position 0 is definitions_[1]. selRep2_ lists every entry, so its position p is
    // definitions_[p].
    if (i > 0) {
      selAction_->addItem(DefinitionLabel(definition, false));
      selRep1_->addItem(DefinitionLabel(definition, true));
    }
    selRep2_->addItem(DefinitionLabel(definition, true));
  }
  // Adding the first item selects it, so each list goes back to having no entry chosen. The change
  // handlers then set the matching action to null and hide the reported rows.
  for (QComboBox* list : {selAction_, selRep1_, selRep2_}) list->setCurrentIndex(-1);
  ShowReportedRows(false);
}

PlayerChoice TControlForm::Choose(Character& controlled) {
  controlled_ = &controlled;
  setWindowTitle(QString(kCaptionFor).arg(QString::fromUtf8(controlled.name)));
  // FormActivate labels the objectives relative to the controlled character, so controlled_ must
  // be set before it runs.
  FormActivate();
  ShowPreview();
  // Only the first call may move the window; after that it stays where the user put it.
  if (!placed_) PlaceBesideTheMessages();
  // exec returns once a button calls accept, because reject does nothing.
  exec();
  StoreWindowGeometry(kRememberedAs, saveGeometry());
  placed_ = true;
  // Cleared so that ShowPreview does nothing while the window is closed.
  controlled_ = nullptr;
  setWindowTitle(kCaption);
  return choice_;
}

// The first time, the window stands just below the message list, over the
// Decisions panel, so that the lines of the turn stay in view; then where
// the user put it.
void TControlForm::PlaceBesideTheMessages() {
  placed_ = true;
  // Nothing moves when a geometry was saved or when no widget to keep clear was given.
  if (!ReadWindowGeometry(kRememberedAs).isEmpty() || !keepClear_) return;
  adjustSize();
  const QPoint below = keepClear_->mapToGlobal(QPoint(0, keepClear_->height()));
  const QRect frame = frameGeometry();
  // The frame's top-left corner lands 4 pixels below the widget's bottom-left corner, corrected by
  // any offset between pos() and the frame geometry.
  move(below.x() + (pos().x() - frame.x()), below.y() + (pos().y() - frame.y()) + 4);
}

void TControlForm::ShowPreview() {
  if (!controlled_) return;
  decisionPreview_->setText(
      QString(kDecisionPreview)
          .arg(QString::fromUtf8(CharactersDecisionText(*controlled_, choice_))));
  const std::string refusal = ForcedCheckText(*controlled_, choice_);
  forcedChecks_->setText(QString::fromUtf8(refusal));
  // The override line is hidden when it has no text, so it takes no space.
  forcedChecks_->setVisible(!refusal.empty());
}

void TControlForm::FormActivate() {
  // The characters are read from the world again for each turn. Each objective list shows them in
  // this order, so a list position is an index into characters_.
  characters_.clear();
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    characters_.push_back(&node->character);
  for (QComboBox* objectives : {selObjective_, rep1Obj_, rep2Obj_}) {
    objectives->clear();
    for (Character* character : characters_)
      objectives->addItem(QString::fromUtf8(ObjectiveLabel(*character, *controlled_)));
    // Clearing and choosing no entry runs the row handler with -1, which leaves the row's
    // objective and item null.
    objectives->setCurrentIndex(-1);
  }
  // Each turn starts as carrying out the action.
  choice_.kind = PlayerChoice::Kind::kCarryOut;
}

void TControlForm::ConnectRow(QComboBox* objectives, QComboBox* items, ActionChoice& row) {
  connect(objectives, &QComboBox::currentIndexChanged, this, [this, items, &row](int position) {
    // Position -1 (nothing chosen), or one past the end of characters_, gives no objective.
    const bool chosen = position >= 0 && static_cast<std::size_t>(position) < characters_.size();
    row.objective = chosen ? characters_[static_cast<std::size_t>(position)] : nullptr;
    // The old item belonged to the previous objective. Clearing the item list also runs its own
    // handler with -1.
    row.item = nullptr;
    items->clear();
    if (row.objective)
      for (InventoryItem* item = row.objective->inventory; item; item = item->next)
        items->addItem(QString::fromUtf8(ItemLabel(*item)));
    items->setCurrentIndex(-1);
  });
  // Item ids are the list positions the inventory listing gave the items.
  connect(items, &QComboBox::currentIndexChanged, this, [&row](int position) {
    // Ids start at 1: the third item listed, position 2, is asked for as id 3.
    row.item = row.objective && position >= 0
                   ? row.objective->GetItem(static_cast<unsigned short>(position + 1))
                   : nullptr;
  });
}

void TControlForm::SelActionChange(int position) {
  choice_.main.action =
      position >= 0 ? definitions_[static_cast<std::size_t>(position) + 1] : nullptr;
  // Only a verbal main action shows the rows for the reported actions.
  ShowReportedRows(choice_.main.action && IsVerbalDefinition(*choice_.main.action));
}

void TControlForm::SelRep1Change(int position) {
  choice_.reported1.action =
      position >= 0 ? definitions_[static_cast<std::size_t>(position) + 1] : nullptr;
}

void TControlForm::SelRep2Change(int position) {
  // This list includes entry 0, so no offset is added.
  choice_.reported2.action =
      position >= 0 ? definitions_[static_cast<std::size_t>(position)] : nullptr;
}

void TControlForm::ShowReportedRows(bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{v1ContLbl_, selRep1_, rep1Obj_, rep1Item_,
                                                          selRep2_, rep2Obj_, rep2Item_})
    control->setVisible(shown);
}

// The CHARACTER'S DECISION button is connected here as well.
void TControlForm::GoForItBtnClick() {
  choice_.kind = PlayerChoice::Kind::kCarryOut;
  accept();
}

void TControlForm::DoNothingBtnClick() {
  choice_.kind = PlayerChoice::Kind::kNothing;
  accept();
}

} // namespace kvtest::qt
