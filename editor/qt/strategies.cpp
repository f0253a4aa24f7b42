#include "editor/qt/strategies.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dbformat/records.h"
#include "editor/qt/editor_session.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/option_group.h"
#include "editor/qt/record_names.h"
#include "editor/qt/reference_spin.h"
#include "editor/qt/target_assignment_window.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/record_rules.h"

namespace kvn::kvfm {

namespace {

using db::StrategyRecord;

constexpr const char* kListTitle = "Browse the Strategies File";
constexpr const char* kListHelpContext = "~ID_INTERFACE";
constexpr const char* kIdColumn = "Strategy ID";
constexpr const char* kNameColumn = "Name";
constexpr const char* kDescriptionColumn = "Brief Description";
constexpr const char* kImportanceColumn = "Importance";
constexpr const char* kGoalColumn = "Goal";
constexpr const char* kSquadColumn = "Squad";
constexpr const char* kGoalPrompt = "Goal";

constexpr const char* kFormTitle = "Update the Strategies File";
constexpr const char* kFormHelpContext = "~ID_STRATEGY";
constexpr const char* kIdPrompt = "Strategy ID:";
constexpr const char* kNamePrompt = "Name:";
constexpr const char* kNameTip = "Strategy Name";
constexpr const char* kDescriptionPrompt = "Brief Description:";
constexpr const char* kMaxIntelligencePrompt = "Max Intelligence:";
constexpr const char* kMaxIntelligenceTip =
    "Maximum Intelligence - For Strategies With Intentional Faults";
constexpr const char* kGoalFieldPrompt = "Goal:";
constexpr const char* kGoalDescriptionDefault = "----------- Goal Desc -------------";
constexpr const char* kGoalImportancePrompt = "Goal Importance:";
constexpr const char* kTypePrompt = "Type";
constexpr const char* kRegular = "Regular";
constexpr const char* kRegularTip = "Regular Strategy";
constexpr const char* kSquad = "Squad";
constexpr const char* kSquadTip = "Squad Strategy";
constexpr const char* kOrderColumn = "Order";
constexpr const char* kActionColumn = "Action";
constexpr const char* kComponentColumn = "Component Strategy";
constexpr const char* kAppend = "&Append";
constexpr const char* kChange = "&Change";
constexpr const char* kDelete = "&Delete";
constexpr const char* kTarget = "&Target && Conditional Branch...";
constexpr const char* kTargetTip = "Define Target Assignment Criteria And Conditional Branching";
constexpr const char* kAppendContent = "Append This Verbal Action Content";
constexpr const char* kAppendContentTip = "Define Highlighted Verbal Action Content On Next Append";
constexpr const char* kTypeQuestion =
    "Changing the strategy type will delete current components. Continue?";
constexpr const char* kTypeCaption = "Warning";
constexpr const char* kDeleteStepQuestion = "Are you sure?";
constexpr const char* kDeleteStepCaption = "Delete Action From Strategy";
constexpr const char* kFullCaption = "Strategy Full";
constexpr const char* kFull = "A strategy holds at most 99 steps: no step can be appended.";

constexpr int kIdDigits = 6;
constexpr int kGoalDigits = 3;
// A strategy's importance, copied from its goal, takes two digits as the goal's does.
constexpr int kHighestImportance = 99;

tables::Field StrategyField(const char* name) { return tables::FieldOf<StrategyRecord>(name); }

long Read(const unsigned char* record, const char* field) {
  return tables::ReadNumber(record, StrategyField(field));
}

QString Text(const std::string& text) { return QString::fromLatin1(text); }

bool Ask(QWidget* parent, const char* caption, const char* question) {
  QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                  parent);
  return box.exec() == QMessageBox::Yes;
}

// The goals table's record of `goal`, if there is one.
std::optional<tables::RecordBytes> FindGoal(const EditorSession& session, long goal) {
  const tables::TableSnapshot goals = session.Peek(tables::TableKind::kGoals);
  const auto found = tables::FindRecordById(goals, static_cast<std::uint16_t>(goal));
  if (!found) return std::nullopt;
  return goals.CopyOf(*found);
}

// Asks before a change of type takes the steps away.
bool ConfirmTypeChange(QWidget* parent) {
  QApplication::beep();
  return Ask(parent, kTypeCaption, kTypeQuestion);
}

} // namespace

ListDefinition StrategiesList() {
  ListDefinition list;
  list.title = kListTitle;
  list.helpContext = kListHelpContext;
  list.recordNoun = kStrategyNoun;
  list.table = tables::TableKind::kStrategies;
  list.orderKey = [](const unsigned char* r) { return Read(r, "STRATEGYID"); };
  list.columns = {
      NumberColumn(kIdColumn, StrategyField("STRATEGYID"),
                   [](long id) { return ZeroFilled(id, kIdDigits); }),
      Editable(TextColumn(kNameColumn, StrategyField("STRNAME"))),
      Editable(TextColumn(kDescriptionColumn, StrategyField("DESCR"))),
      Editable(NumberColumn(kImportanceColumn, StrategyField("GOALIMPORTANCE")), 0,
               kHighestImportance),
      ReferenceColumn(kGoalColumn, {tables::TableKind::kGoals,
                                    StrategyField("GOALITSELF"),
                                    kGoalDigits,
                                    tables::IsGoal,
                                    {}}),
      FlagColumn(kSquadColumn, StrategyField("_TYPE"), StrategyRecord::kSquad),
  };
  // A strategy of the other type keeps no step: its form's rule.
  list.columns.back().edit->rule = [](tables::RecordBytes& record, QWidget* parent) {
    if (!tables::StepList::HasSteps(record.data())) return true;
    if (!ConfirmTypeChange(parent)) return false;
    tables::StepList{}.Store(record.data());
    return true;
  };
  list.newRecord = tables::NewStrategy;
  list.makeForm = [](EditorSession& session, FormRequest request) -> RecordForm* {
    return new StrategyForm(session, std::move(request));
  };
  list.referable = true;
  return list;
}

void RegisterStrategyWindows(WindowRegistry& windows) {
  windows.AddList(kStrategiesTab, StrategiesList,
                  [](EditorSession& session, ListMode mode) -> RecordListWindow* {
                    return new StrategiesListWindow(session, mode);
                  });
  windows.AddForms(tables::TableKind::kStrategies,
                   [](const unsigned char*) { return std::optional(StrategiesList()); });
}

StrategiesListWindow::StrategiesListWindow(EditorSession& session, ListMode mode)
    : RecordListWindow(session, StrategiesList(), mode), goal_(new QLabel) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  goal_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  goal_->setMinimumWidth(goal_->fontMetrics().averageCharWidth() * 30);
  layout->addWidget(new QLabel(kGoalPrompt));
  layout->addWidget(goal_);
  layout->addStretch();
  AddBelow(row);
}

void StrategiesListWindow::CurrentRecordChanged() {
  const std::optional<std::size_t> current = CurrentRecord();
  const auto goal =
      current ? FindGoal(Session(), Read(Table().Record(*current), "GOALITSELF")) : std::nullopt;
  goal_->setText(goal ? RecordName(tables::TableKind::kGoals, goal->data()) : QString());
}

StrategyForm::StrategyForm(EditorSession& session, FormRequest request)
    : RecordForm(session,
                 FormSetup{kFormTitle, kFormHelpContext, std::nullopt, StrategyField("STRNAME")},
                 std::move(request)),
      name_(new QLineEdit),
      description_(new QPlainTextEdit),
      goalDescription_(new QLabel(kGoalDescriptionDefault)),
      type_(new OptionGroup(kTypePrompt, Qt::Horizontal)),
      steps_(new QTreeWidget),
      append_(new QPushButton(kAppend)),
      change_(new QPushButton(kChange)),
      delete_(new QPushButton(kDelete)),
      target_(new QPushButton(kTarget)),
      appendContent_(new QCheckBox(kAppendContent)),
      actions_(tables::TableKind::kActions),
      strategies_(tables::TableKind::kStrategies) {
  auto* grid = new QGridLayout;
  auto* id = new QLineEdit(ZeroFilled(Read(Record().data(), "STRATEGYID"), kIdDigits));
  id->setReadOnly(true);
  id->setMaximumWidth(id->fontMetrics().horizontalAdvance(QString(kIdDigits + 4, '0')));
  grid->addWidget(new QLabel(kIdPrompt), 0, 0);
  grid->addWidget(id, 0, 1, Qt::AlignLeft);

  Bind<TextBinding>(StrategyField("STRNAME"), name_)->setToolTip(kNameTip);
  grid->addWidget(new QLabel(kNamePrompt), 1, 0);
  grid->addWidget(name_, 1, 1, 1, 2);

  Bind<TextBinding>(StrategyField("DESCR"), description_);
  description_->setTabChangesFocus(true);
  description_->setMaximumHeight(description_->fontMetrics().lineSpacing() * 3 + 12);
  grid->addWidget(new QLabel(kDescriptionPrompt), 2, 0, Qt::AlignTop);
  grid->addWidget(description_, 2, 1, 1, 2);

  maxIntelligence_ = BindNumber(StrategyField("MAXINTEL"), 0, 255);
  maxIntelligence_->setToolTip(kMaxIntelligenceTip);
  grid->addWidget(new QLabel(kMaxIntelligencePrompt), 3, 0);
  grid->addWidget(maxIntelligence_, 3, 1, Qt::AlignLeft);

  goal_ = BindReference(StrategyField("GOALITSELF"));
  goal_->Offer(Session(), {tables::TableKind::kGoals, tables::IsGoal, {}, kGoalDigits, {}},
               goalDescription_);
  OnLookupKey(goal_, [this] { LookUpGoal(); });
  goalDescription_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  grid->addWidget(new QLabel(kGoalFieldPrompt), 4, 0);
  grid->addWidget(goal_, 4, 1, Qt::AlignLeft);
  grid->addWidget(goalDescription_, 4, 2);

  goalImportance_ = BindNumber(StrategyField("GOALIMPORTANCE"));
  goalImportance_->setReadOnly(true);
  goalImportance_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  goalImportance_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(new QLabel(kGoalImportancePrompt), 5, 0);
  grid->addWidget(goalImportance_, 5, 1, Qt::AlignLeft);

  type_->AddOption(kRegular, StrategyRecord::kRegular)->setToolTip(kRegularTip);
  type_->AddOption(kSquad, StrategyRecord::kSquad)->setToolTip(kSquadTip);
  Bind<OptionBinding>(StrategyField("_TYPE"), type_);
  grid->addWidget(type_, 6, 0, 1, 3, Qt::AlignLeft);
  grid->setColumnStretch(2, 1);

  Body()->addLayout(grid);
  Body()->addWidget(StepsBox(), 1);
  ShowRecord();

  shownType_ = type_->Value().value_or(StrategyRecord::kRegular);
  ShowGoal();
  list_ = tables::StepList::Load(Record().data(), Lookup());
  ShowSteps(list_.Empty() ? -1 : 0);

  // The spin takes a value as it is entered (Enter, leaving it, or OK), not at every digit.
  connect(maxIntelligence_, &QSpinBox::valueChanged, this, &StrategyForm::HoldMaxIntelligence);
  connect(goal_, &QSpinBox::valueChanged, this, [this] { ShowGoal(); });
  connect(type_, &OptionGroup::ValueChanged, this, &StrategyForm::TypeChosen);
  resize(560, 620);
}

QWidget* StrategyForm::StepsBox() {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  steps_->setColumnCount(2);
  steps_->setRootIsDecorated(false);
  steps_->setUniformRowHeights(true);
  steps_->setAllColumnsShowFocus(true);
  steps_->header()->setStretchLastSection(true);
  steps_->setColumnWidth(0, steps_->fontMetrics().horizontalAdvance(QString(kOrderColumn)) + 24);
  layout->addWidget(steps_, 1);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {append_, change_, delete_, target_}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  target_->setToolTip(kTargetTip);
  appendContent_->setToolTip(kAppendContentTip);
  buttons->addWidget(appendContent_);
  buttons->addStretch();
  layout->addLayout(buttons);

  connect(append_, &QPushButton::clicked, this, &StrategyForm::AppendStep);
  connect(change_, &QPushButton::clicked, this, &StrategyForm::ChangeStep);
  connect(delete_, &QPushButton::clicked, this, &StrategyForm::DeleteStep);
  connect(target_, &QPushButton::clicked, this, &StrategyForm::EditTarget);
  connect(steps_, &QTreeWidget::itemDoubleClicked, this, &StrategyForm::ChangeStep);
  connect(steps_, &QTreeWidget::currentItemChanged, this, &StrategyForm::UpdateControls);
  return box;
}

bool StrategyForm::Squad() const { return type_->Value() == StrategyRecord::kSquad; }

tables::StepLookup StrategyForm::Lookup() {
  // The lookup lists may have added records since the form opened.
  actions_ = Session().Peek(tables::TableKind::kActions);
  strategies_ = Session().Peek(tables::TableKind::kStrategies);
  return tables::StepLookup{actions_, strategies_};
}

void StrategyForm::ShowSteps(int highlighted) {
  steps_->setHeaderLabels({kOrderColumn, Squad() ? kComponentColumn : kActionColumn});
  {
    // The controls follow the highlight once it is where it belongs.
    const QSignalBlocker quiet(steps_);
    steps_->clear();
    QList<QTreeWidgetItem*> items;
    for (const tables::StepEntry& entry : list_.Entries()) {
      items << new QTreeWidgetItem(QStringList{Text(entry.order), Text(entry.name)});
    }
    steps_->addTopLevelItems(items);
    HighlightStep(highlighted);
  }
  UpdateControls();
}

void StrategyForm::HighlightStep(int index) {
  if (index >= 0 && index < steps_->topLevelItemCount()) {
    steps_->setCurrentItem(steps_->topLevelItem(index));
  }
}

int StrategyForm::Highlighted() const {
  QTreeWidgetItem* item = steps_->currentItem();
  return item ? steps_->indexOfTopLevelItem(item) : -1;
}

void StrategyForm::UpdateControls() {
  const bool any = !list_.Empty();
  change_->setEnabled(any);
  delete_->setEnabled(any);
  target_->setEnabled(any);
  const int highlighted = Highlighted();
  const bool content =
      highlighted >= 0 && list_.AcceptsContent(static_cast<std::size_t>(highlighted));
  if (!content) appendContent_->setChecked(false);
  appendContent_->setEnabled(content);
  if (!any) {
    steps_->setToolTip({});
    return;
  }
  if (highlighted < 0) return;
  // A criterion that names no record leaves the tip as it was.
  if (auto tip = tables::DescribeTarget(list_.At(static_cast<std::size_t>(highlighted)),
                                        Session().Peek(tables::TableKind::kGoals),
                                        Session().UserParameterNames())) {
    steps_->setToolTip(Text(*tip));
  }
}

void StrategyForm::ShowGoal() {
  const std::optional<tables::RecordBytes> goal = FindGoal(Session(), goal_->value());
  if (!goal) {
    // A new strategy has no goal yet: nothing to complain about.
    if (goal_->value() != 0) QApplication::beep();
    ShowReferenceName(goalDescription_,
                      goal_->value() == 0 ? std::optional(QString()) : std::nullopt);
    goalImportance_->setValue(0);
    return;
  }
  ShowReferenceName(goalDescription_, RecordName(tables::TableKind::kGoals, goal->data()));
  goalImportance_->setValue(static_cast<int>(
      tables::ReadNumber(goal->data(), tables::FieldOf<db::GoalRecord>("IMPORTANCE"))));
}

void StrategyForm::LookUpGoal() {
  OpenLookup(kGoalsTab, [this](std::optional<tables::RecordBytes> chosen) {
    if (!chosen) return;
    goal_->setValue(static_cast<int>(
        tables::ReadNumber(chosen->data(), tables::FieldOf<db::GoalRecord>("ITSELF"))));
    ShowGoal();
  });
}

void StrategyForm::HoldMaxIntelligence() {
  if (maxIntelligence_->value() <= tables::kHighestMaxIntelligence) return;
  QApplication::beep();
  maxIntelligence_->setValue(tables::kHighestMaxIntelligence);
}

void StrategyForm::TypeChosen(int type) {
  if (type == shownType_) return;
  if (!list_.Empty()) {
    if (!ConfirmTypeChange(this)) {
      const QSignalBlocker quiet(type_);
      type_->SetValue(shownType_);
      return;
    }
    list_.Clear();
  }
  shownType_ = type;
  ShowSteps(-1);
}

void StrategyForm::ChooseStep(std::function<void(std::uint16_t, bool)> chosen) {
  const bool squad = Squad();
  OpenLookup(squad ? kStrategiesTab : kActionsTab,
             [this, squad, chosen](std::optional<tables::RecordBytes> record) {
               if (!record) return;
               const tables::TableKind table =
                   squad ? tables::TableKind::kStrategies : tables::TableKind::kActions;
               const auto id = tables::RecordId(table, record->data());
               const bool verbal =
                   !squad && tables::ReadNumber(record->data(),
                                                tables::FieldOf<db::ActionRecord>("ACTIONTYPE")) ==
                                 tables::kVerbalActionType;
               chosen(id, verbal);
             });
}

void StrategyForm::AppendStep() {
  if (list_.Size() >= tables::StepList::kMostSteps) {
    QApplication::beep();
    QMessageBox::information(this, kFullCaption, kFull);
    return;
  }
  ChooseStep([this](std::uint16_t chosen, bool) {
    const bool content = appendContent_->isChecked();
    const int verbalStep = Highlighted();
    if (!list_.Append(chosen, content, Squad(), Lookup())) {
      QApplication::beep();
      return;
    }
    // With content the verbal step stays highlighted, ready for its second content step.
    ShowSteps(content ? verbalStep : static_cast<int>(list_.Size()) - 1);
  });
}

void StrategyForm::ChangeStep() {
  const int highlighted = Highlighted();
  if (highlighted < 0) {
    QApplication::beep();
    return;
  }
  ChooseStep([this, highlighted](std::uint16_t chosen, bool verbal) {
    if (verbal && appendContent_->isChecked()) {
      QApplication::beep();
      return;
    }
    if (!list_.Change(static_cast<std::size_t>(highlighted), chosen, Squad(), Lookup())) {
      QApplication::beep();
      return;
    }
    ShowSteps(highlighted);
  });
}

void StrategyForm::DeleteStep() {
  const int highlighted = Highlighted();
  if (highlighted < 0) {
    QApplication::beep();
    return;
  }
  if (!Ask(this, kDeleteStepCaption, kDeleteStepQuestion)) return;
  list_.Remove(static_cast<std::size_t>(highlighted));
  ShowSteps(std::min(highlighted, static_cast<int>(list_.Size()) - 1));
}

void StrategyForm::EditTarget() {
  const int highlighted = Highlighted();
  if (highlighted < 0) {
    QApplication::beep();
    return;
  }
  const auto index = static_cast<std::size_t>(highlighted);
  const tables::StepEntry& step = list_.At(index);
  OpenModal(new TargetAssignmentWindow(
      Session(), {step.criterion, step.reference, step.failureGoto}, Text(step.order),
      static_cast<std::uint16_t>(Read(Record().data(), "STRATEGYID")), list_.Size(),
      [this, index](const TargetAssignment& assigned) {
        list_.SetTargetAssignment(index, assigned.criterion, assigned.reference,
                                  assigned.failureGoto);
        ShowSteps(static_cast<int>(index));
      }));
}

void StrategyForm::StoreUnbound(unsigned char* record) { list_.Store(record); }

} // namespace kvn::kvfm
