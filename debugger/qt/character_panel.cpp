/*
 * Shows the chosen character: a combo of every character, a form of its digest, a table of its
 * plan steps, a sortable table of its attitudes, and the attitude chart. The panel and the shared
 * CharacterSelection keep each other in step: a pick in the combo selects, and a selection made
 * elsewhere chooses in the combo. A WorldWatch refills everything on any world change. ShowWorld
 * rebuilds the combo and ids_, which maps combo positions to character ids, and ShowChosen fills
 * the rest from the character at the current position.
 */
#include "qt/character_panel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/character_digest.h"
#include "core/plan_steps.h"
#include "core/world.h"
#include "core/world_changes.h"
#include "qt/attitude_chart.h"
#include "qt/character_selection.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCharacterCaption = "Ch&aracter:";
constexpr const char* kPlanCaption = "Plan:";
constexpr const char* kNextStepCaption = "Next step:";
constexpr const char* kObjectiveCaption = "Aimed at:";
constexpr const char* kImportanceCaption = "Importance:";
constexpr const char* kFailuresCaption = "Failures:";
constexpr const char* kStateCaption = "State:";
constexpr const char* kGangCaption = "Gang:";
constexpr const char* kThoughtCaption = "Last thought:";
constexpr const char* kAttitudesCaption = "Attitudes:";
constexpr const char* kStepsCaption = "Plan, step by step:";
constexpr const char* kStepHeadings[] = {"", "Action", "Aimed at", "If it fails too often"};
constexpr const char* kNextMark = "\u25B6 %1"; // the step the character executes next
constexpr const char* kTowardHeading = "Toward";
constexpr const char* kValueHeading = "Value";
constexpr const char* kWordHeading = "Attitude";
constexpr const char* kNone = "none";

// The order of the attitude model's columns; kValue picks the first sort.
enum Column { kToward, kValue, kWord };
// kStepColumns is the number of columns and sizes the step model.
enum StepColumn { kStepNumber, kStepAction, kStepTarget, kStepFailure, kStepColumns };

QLabel* NewValue(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  // A value can be selected and copied but never edited.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// A table of rows the panel fills: read only, chosen by whole rows.
QTableView* NewTable(const char* name, QStandardItemModel* model) {
  auto* table = new QTableView;
  table->setObjectName(name);
  table->setModel(model);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

QString OrNone(const std::string& text) {
  return text.empty() ? QString(kNone) : QString::fromUtf8(text);
}

} // namespace

CharacterPanel::CharacterPanel(CharacterSelection& selection, QWidget* parent)
    : QWidget(parent), selection_(selection) {
  setObjectName("CharacterPanel");
  characters_ = new QComboBox;
  characters_->setObjectName("PanelCharacter");
  plan_ = NewValue("PanelPlan");
  nextStep_ = NewValue("PanelNextStep");
  objective_ = NewValue("PanelObjective");
  importance_ = NewValue("PanelImportance");
  failures_ = NewValue("PanelFailures");
  state_ = NewValue("PanelState");
  gang_ = NewValue("PanelGang");
  thought_ = NewValue("PanelThought");
  thought_->setWordWrap(true);

  steps_ = new QStandardItemModel(0, kStepColumns, this);
  steps_->setHorizontalHeaderLabels(
      {kStepHeadings[0], kStepHeadings[1], kStepHeadings[2], kStepHeadings[3]});
  stepsView_ = NewTable("PanelPlanSteps", steps_);
  stepsView_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  stepsView_->horizontalHeader()->setStretchLastSection(true);
  stepsView_->setMaximumHeight(130);

  attitudes_ = new QStandardItemModel(0, 3, this);
  attitudes_->setHorizontalHeaderLabels({kTowardHeading, kValueHeading, kWordHeading});
  attitudesView_ = NewTable("PanelAttitudes", attitudes_);
  attitudesView_->setSortingEnabled(true);
  attitudesView_->sortByColumn(kValue, Qt::DescendingOrder);

  auto* label = new QLabel(kCharacterCaption);
  label->setBuddy(characters_);
  auto* form = new QFormLayout;
  form->addRow(label, characters_);
  form->addRow(kPlanCaption, plan_);
  form->addRow(kNextStepCaption, nextStep_);
  form->addRow(kObjectiveCaption, objective_);
  form->addRow(kImportanceCaption, importance_);
  form->addRow(kFailuresCaption, failures_);
  form->addRow(kStateCaption, state_);
  form->addRow(kGangCaption, gang_);
  form->addRow(kThoughtCaption, thought_);

  chart_ = new AttitudeChart;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  stepsCaption_ = new QLabel(kStepsCaption);
  layout->addWidget(stepsCaption_);
  layout->addWidget(stepsView_);
  layout->addWidget(new QLabel(kAttitudesCaption));
  layout->addWidget(attitudesView_, 1);
  layout->addWidget(chart_, 1);

  // Only changes that come from the user arrive here. The panel's own changes to the combo are
  // silenced by signal blockers, so they do not select again.
  connect(characters_, &QComboBox::currentIndexChanged, this, [this] {
    ShowChosen();
    const int position = characters_->currentIndex();
    if (position >= 0 && static_cast<std::size_t>(position) < ids_.size())
      selection_.Select(ids_[static_cast<std::size_t>(position)]);
  });
  connect(&selection_, &CharacterSelection::Changed, this, &CharacterPanel::Choose);
  // Every kind of change refreshes the whole panel. The watch is destroyed with the panel, which
  // ends the listening.
  watch_ = std::make_unique<WorldWatch>([this](WorldChange) { ShowWorld(); });
  ShowWorld();
}

CharacterPanel::~CharacterPanel() = default;

void CharacterPanel::ShowWorld() {
  // Read before the rebuild, because rebuilding moves the combo to the first character.
  const unsigned short chosen = selection_.Selected();
  {
    const QSignalBlocker quiet(characters_);
    characters_->clear();
    ids_.clear();
    for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
      ids_.push_back(node->character.GetID());
      characters_->addItem(QString::fromUtf8(node->character.name));
    }
    // The first character, or no current index when the world has none.
    characters_->setCurrentIndex(ids_.empty() ? -1 : 0);
  }
  // Moves to the chosen id if it is still in the list; otherwise the combo stays on the first
  // character.
  Choose(chosen);
  // The first character is the one shown when none was chosen, or the one
  // chosen is gone.
  const int position = characters_->currentIndex();
  if (position >= 0) selection_.Select(ids_[static_cast<std::size_t>(position)]);
}

void CharacterPanel::Choose(unsigned short id) {
  // If an id appears more than once, the last matching position wins.
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) {
      const QSignalBlocker quiet(characters_);
      characters_->setCurrentIndex(static_cast<int>(i));
    }
  ShowChosen();
}

void CharacterPanel::ShowChosen() {
  const int position = characters_->currentIndex();
  // A position outside ids_, or an id FindCharacter no longer finds, leaves no character, and the
  // panel is cleared.
  Character* character = position >= 0 && static_cast<std::size_t>(position) < ids_.size()
                             ? FindCharacter(ids_[static_cast<std::size_t>(position)])
                             : nullptr;
  // The rows are cleared before the early return, so a vanished character leaves both tables
  // empty.
  attitudes_->removeRows(0, attitudes_->rowCount());
  steps_->removeRows(0, steps_->rowCount());
  chart_->ShowCharacter(character ? character->GetID() : 0);
  if (!character) {
    stepsCaption_->hide();
    stepsView_->hide();
    for (QLabel* value :
         {plan_, nextStep_, objective_, importance_, failures_, state_, gang_, thought_})
      value->clear();
    return;
  }
  ShowPlan(*character);
  const CharacterDigest digest = DigestOf(*character);
  plan_->setText(OrNone(digest.plan));
  nextStep_->setText(OrNone(digest.nextStep));
  objective_->setText(OrNone(digest.objective));
  // Importance is shown only when there is a plan; the failure count is always shown.
  importance_->setText(digest.plan.empty() ? QString(kNone) : QString::number(digest.importance));
  failures_->setText(QString::number(digest.failures));
  state_->setText(QString::fromUtf8(digest.state));
  gang_->setText(OrNone(digest.gang));
  thought_->setText(OrNone(digest.thought));

  for (const AttitudeRow& row : digest.attitudes) {
    auto* value = new QStandardItem;
    value->setData(row.value, Qt::DisplayRole);
    attitudes_->appendRow(
        {new QStandardItem(QString::fromUtf8(row.toward)), value, new QStandardItem(row.word)});
  }
  // The rows are sorted again by whatever column and order the header last showed, which starts as
  // value, descending.
  attitudesView_->sortByColumn(attitudesView_->horizontalHeader()->sortIndicatorSection(),
                               attitudesView_->horizontalHeader()->sortIndicatorOrder());
}

// Without a plan there are no steps to show: the table gives its room to the
// attitudes.
void CharacterPanel::ShowPlan(Character& character) {
  // The next step's row is drawn bold and its number carries the mark; step 2, when next, shows
  // the mark before "2".
  const std::vector<PlanStep> steps = PlanStepsOf(character);
  stepsCaption_->setVisible(!steps.empty());
  stepsView_->setVisible(!steps.empty());
  for (const PlanStep& step : steps) {
    QList<QStandardItem*> row{new QStandardItem(step.next ? QString(kNextMark).arg(step.number)
                                                          : QString::number(step.number)),
                              new QStandardItem(QString::fromUtf8(step.action)),
                              new QStandardItem(QString::fromUtf8(step.target)),
                              new QStandardItem(QString::fromUtf8(step.onFailure))};
    if (step.next)
      for (QStandardItem* cell : row) {
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
      }
    steps_->appendRow(row);
  }
}

} // namespace kvtest::qt
