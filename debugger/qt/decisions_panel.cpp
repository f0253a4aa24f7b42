/*
 * Lists the recorded decisions of the selected character for one kept turn in a table, with a
 * column per recorded field and failed decisions in red. DecisionsPanel watches a DecisionTurns
 * source and redraws the turn list and the rows when the source reports. It redraws the rows when
 * the shared CharacterSelection changes, when a kind button is toggled or when another turn is
 * chosen. The chosen turn is kept by its id, with 0 meaning the latest, so the choice holds while
 * turns are added or dropped. Why Not emits the selected character and the being of the current
 * row.
 */
#include "qt/decisions_panel.h"

#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/character_digest.h"
#include "core/decision_turns.h"
#include "core/world.h"
#include "qt/character_selection.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCaption = "Decisions";
constexpr const char* kOfCharacter = "Decisions of %1";
constexpr const char* kNoCharacter = "Decisions: choose a character";
constexpr const char* kTurnCaption = "&Turn:";
constexpr const char* kTurnEntry = "Turn %1";
constexpr const char* kLatestTurn = "Turn %1 (latest)";
constexpr const char* kWhyNotCaption = "&Why Not?...";
constexpr const char* kWhyNotHint =
    "Every goal and strategy the character tried on the being of the chosen line, and why each "
    "failed";
constexpr const char* kKindHint = "Show the decisions of this kind";
constexpr const char* kCut = "The world is large: only the first decisions of this turn were kept.";
constexpr const char* kPassHeading = "Pass";
constexpr const char* kKindHeading = "Kind";
constexpr const char* kWithHeading = "With";
constexpr const char* kCheckHeading = "Check";
constexpr const char* kValueHeading = "Value";
constexpr const char* kAllowedHeading = "Allowed";
constexpr const char* kDecisionHeading = "Decision";
constexpr const char* kScanPass = "scan";
constexpr const char* kActPass = "act";
// Decisions outside the scan and act passes show an empty pass.
constexpr const char* kOutside = "";

const QColor kFailed(170, 30, 30);

const char* PassName(kvn::trace::Phase phase) {
  switch (phase) {
    case kvn::trace::Phase::kScan: return kScanPass;
    case kvn::trace::Phase::kAct: return kActPass;
    default: return kOutside;
  }
}

} // namespace

// A flat list: no row has children.
int DecisionListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DecisionListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant DecisionListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const DecisionRow& row = Row(index.row());
  // Failed decisions are drawn in kFailed red.
  if (role == Qt::ForegroundRole) return row.failed ? QVariant(QBrush(kFailed)) : QVariant();
  // Every column's tip is the whole decision, since the stretched Decision column may cut it
  // short.
  if (role == Qt::ToolTipRole) return QString::fromStdString(row.text);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case kPhase: return QString(PassName(row.phase));
    case kKind: return QString(CategoryNameOf(row.category));
    case kDecision: return QString::fromStdString(row.text);
    case kWith: return QString::fromStdString(row.other);
    case kCheck: return QString::fromStdString(row.check);
    case kValue: return QString::fromStdString(row.value);
    case kAllowed: return QString::fromStdString(row.allowed);
    default: return {};
  }
}

QVariant DecisionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kPhase: return QString(kPassHeading);
    case kKind: return QString(kKindHeading);
    case kWith: return QString(kWithHeading);
    case kCheck: return QString(kCheckHeading);
    case kValue: return QString(kValueHeading);
    case kAllowed: return QString(kAllowedHeading);
    case kDecision: return QString(kDecisionHeading);
    default: return {};
  }
}

// A model reset makes the views drop every old row at once.
void DecisionListModel::SetRows(std::vector<DecisionRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

DecisionsPanel::DecisionsPanel(CharacterSelection& selection, DecisionTurns& source,
                               QWidget* parent)
    : QWidget(parent), selection_(selection), source_(nullptr) {
  setObjectName("DecisionsPanel");
  setWindowTitle(kCaption);
  character_ = new QLabel;
  character_->setObjectName("DecisionsCharacter");
  QFont bold = character_->font();
  bold.setBold(true);
  character_->setFont(bold);

  turn_ = new QComboBox;
  turn_->setObjectName("DecisionsTurn");
  turn_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* turnLabel = new QLabel(kTurnCaption);
  turnLabel->setBuddy(turn_);

  auto* kinds = new QHBoxLayout;
  // kOther gets no button, and ShowRows lists only rows whose kind has a checked button, so kOther
  // decisions are never shown.
  for (const CategoryName& c : DecisionCategories()) {
    if (c.category == DecisionCategory::kOther) continue;
    auto* button = new QToolButton;
    // Spaces in a kind's name become underscores, e.g. "A B" gives DecisionKind_A_B.
    button->setObjectName(QString("DecisionKind_%1").arg(QString(c.name).replace(' ', '_')));
    button->setText(c.name);
    button->setCheckable(true);
    button->setChecked(true);
    button->setToolTip(kKindHint);
    button->setAutoRaise(true);
    kinds->addWidget(button);
    kinds_.emplace_back(c.category, button);
    connect(button, &QToolButton::toggled, this, &DecisionsPanel::ShowRows);
  }
  kinds->addStretch();

  model_ = new DecisionListModel(this);
  list_ = new QTableView;
  list_->setObjectName("DecisionsList");
  list_->setModel(model_);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setWordWrap(false);
  list_->verticalHeader()->hide();
  // The data keep their widths; the sentence takes the rest, its tip the
  // whole of it.
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->horizontalHeader()->setSectionResizeMode(DecisionListModel::kDecision,
                                                  QHeaderView::Stretch);
  // Each row is one line of text plus 4 pixels.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);

  whyNot_ = new QPushButton(kWhyNotCaption);
  whyNot_->setObjectName("DecisionsWhyNot");
  whyNot_->setToolTip(kWhyNotHint);
  cut_ = new QLabel(kCut);
  cut_->setObjectName("DecisionsCut");
  cut_->setWordWrap(true);
  cut_->hide();

  auto* top = new QHBoxLayout;
  top->addWidget(character_, 1);
  top->addWidget(turnLabel);
  top->addWidget(turn_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(cut_, 1);
  bottom->addStretch();
  bottom->addWidget(whyNot_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addLayout(kinds);
  layout->addWidget(list_, 1);
  layout->addLayout(bottom);

  connect(turn_, &QComboBox::currentIndexChanged, this, [this](int entry) {
    // The first entry is the latest turn, which the panel then follows.
    const std::size_t count = source_->TurnCount();
    // Entry 0 is the latest turn, and entry e shows turn index count - 1 - e; e.g. with 5 turns,
    // entry 1 is index 3. Entry -1 (the list cleared) or one out of range goes back to following
    // the latest.
    chosenTurn_ = entry <= 0 || static_cast<std::size_t>(entry) > count
                      ? 0
                      : source_->TurnId(count - 1 - static_cast<std::size_t>(entry));
    ShowRows();
  });
  connect(&selection_, &CharacterSelection::Changed, this, &DecisionsPanel::ShowRows);
  connect(whyNot_, &QPushButton::clicked, this, [this] {
    const QModelIndex current = list_->currentIndex();
    // With no current row, the target is 0.
    const unsigned short target = current.isValid() ? model_->Row(current.row()).otherId : 0;
    emit WhyNotAsked(selection_.Selected(), target);
  });
  SetSource(source);
}

// Ends the watch that SetSource started.
DecisionsPanel::~DecisionsPanel() { source_->Unwatch(watch_); }

void DecisionsPanel::SetSource(DecisionTurns& source) {
  // source_ is null only in the constructor's call.
  if (source_) source_->Unwatch(watch_);
  source_ = &source;
  watch_ = source_->Watch([this] { ShowDecisions(); });
  // A new source starts by following its latest turn.
  chosenTurn_ = 0;
  ShowDecisions();
}

void DecisionsPanel::ShowDecisions() {
  ShowTurns();
  ShowRows();
}

// The latest turn first.
void DecisionsPanel::ShowTurns() {
  // Without the blocker, clearing the list would run the index handler and reset chosenTurn_ to 0.
  const QSignalBlocker quiet(turn_);
  turn_->clear();
  const std::size_t count = source_->TurnCount();
  int chosen = 0;
  // The turns are walked backwards so the latest is the first entry.
  for (std::size_t i = count; i-- > 0;) {
    const QString number = QString::number(source_->TurnNumber(i));
    turn_->addItem(QString(i + 1 == count ? kLatestTurn : kTurnEntry).arg(number));
    if (chosenTurn_ != 0 && source_->TurnId(i) == chosenTurn_) chosen = turn_->count() - 1;
  }
  // A turn no longer kept gives way to the latest.
  if (chosen == 0) chosenTurn_ = 0;
  // -1 leaves the list without an entry when no turn is kept.
  turn_->setCurrentIndex(count == 0 ? -1 : chosen);
}

// Gives the index of the turn with id chosenTurn_, or the last (latest) index when the id is 0 or
// no longer kept; ShowRows calls it only while turns are kept.
std::size_t DecisionsPanel::ChosenTurn() const {
  const std::size_t count = source_->TurnCount();
  for (std::size_t i = 0; i < count; ++i)
    if (source_->TurnId(i) == chosenTurn_) return i;
  return count - 1;
}

void DecisionsPanel::ShowRows() {
  const unsigned short who = selection_.Selected();
  // Id 0 means no character is chosen.
  const Character* character = who ? FindCharacter(who) : nullptr;
  character_->setText(character ? QString(kOfCharacter).arg(QString::fromUtf8(character->name))
                                : QString(kNoCharacter));
  whyNot_->setEnabled(character != nullptr);
  std::vector<DecisionRow> rows;
  bool cut = false;
  if (who != 0 && source_->TurnCount() > 0) {
    const std::size_t turn = ChosenTurn();
    cut = source_->TurnCut(turn);
    for (const kvn::trace::DecisionRecord& record : source_->Records(turn, who)) {
      DecisionRow row = DecisionRowOf(record);
      // A row is kept only when the button of its kind is checked.
      for (const auto& [category, button] : kinds_)
        if (category == row.category) {
          if (button->isChecked()) rows.push_back(std::move(row));
          break;
        }
    }
  }
  // The notice shows only when the chosen turn was cut.
  cut_->setVisible(cut);
  model_->SetRows(std::move(rows));
}

} // namespace kvtest::qt
