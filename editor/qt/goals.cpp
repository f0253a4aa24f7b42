/*
 * Builds the goals and criteria lists and the goal form over the goals table. GoalsList turns a
 * mode (goals, or criteria of one group) into a list definition whose filter tests each record
 * with GoalKindOf. The registry gets one list per tab and a form factory that takes its definition
 * from the record's own kind. GoalsListWindow lets a criteria list switch group by redefining
 * itself. GoalForm binds fields to widgets across four tabs, keeps its spins and option groups by
 * field name, marks each limit pair that is set and tells the user when a saved change alters a
 * goal's importance.
 */
#include "editor/qt/goals.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

#include "editor/qt/editor_session.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/option_group.h"
#include "editor/qt/record_names.h"
#include "editor/qt/reference_spin.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/definition_defaults.h"

namespace kvn::kvfm {

namespace {

using db::GoalRecord;
using tables::CriteriaGroup;
using tables::CriteriaMode;

constexpr const char* kGoalsTitle = "Goals Table";
constexpr const char* kCriteriaTitle = "Criteria Table";
constexpr const char* kListHelpContext = "~ID_INTERFACE";
constexpr const char* kCriteriaLabel = "Criteria";
constexpr const char* kCommon = "Common";
constexpr const char* kInventoryRelated = "Inventory Related";
constexpr const char* kIdColumn = "Goal ID";
constexpr const char* kImportanceColumn = "Importance";
constexpr const char* kDescriptionColumn = "Description";
constexpr const char* kIncludedColumn = "Included Goal";

constexpr const char* kFormTitle = "Goal / Criteria Update";
constexpr const char* kFormHelpContext = "~ID_GOA_FRM";

constexpr const char* kGeneralTab = "&General";
constexpr const char* kIdPrompt = "Goal / Criteria ID:";
constexpr const char* kImportancePrompt = "Importance:";
constexpr const char* kImportanceRequired = "A goal needs an importance above 0.";
constexpr const char* kDescriptionPrompt = "Description:";
constexpr const char* kEnvironment = "Allowed Target Environment";
// The index of each entry is the stored value; the loop in GeneralTab adds them as 0 to 3.
constexpr const char* kEnvironments[] = {"All", "Friendly", "Neutral", "Hostile"};
constexpr const char* kComparison = "Criteria Limiting Values' And Action Flag's Type";
constexpr const char* kComparisons[] = {
    "Absolute (target)", "Relative to evaluator", "Relative to strategy objective",
    "Relative to last action initiator", "Absolute (evaluator)"};
constexpr const char* kComparisonTip =
    "Comparison Type: 0=absolute, 1=relative to scanner, 2=relative to strategy objective, "
    "3=relative to last initiator";
constexpr const char* kActionFlag = "Action Flag";
constexpr const char* kActionFlags[] = {"None", "Last Committed Action Is",
                                        "Last Targetted In Action"};
constexpr const char* kActionFlagTip =
    "Identity Flag: 0=none, 1=last action initiator, 2=last "
    "action objective (action is decribed further)";
constexpr const char* kIdentityActionTip = "Identity Flag 2: describes action relevant to Flag 1";
constexpr const char* kIncludedGoalPrompt = "Include Another Goal/Criteria";
constexpr const char* kIncludedGoalTip = "Included Goal ID (\"AND\" link)";
constexpr const char* kIncludedGoalDefault = "------ Included Goal Desc -----------";

constexpr const char* kLimitsTab = "Target Criteria &Limits";
constexpr const char* kAttitudesTab = "&Attitude Limits";
constexpr const char* kUserLimitsTab = "&User Defined Limits";
constexpr const char* kAttitudesHeading = "Attitudes";
constexpr const char* kLow = "Low";
constexpr const char* kHigh = "High";
constexpr const char* kClearTip = "No limit";
constexpr const char* kLifeChoices[] = {"Alive", "Dead", "Doesn't matter"};

// The goal form's notice, as the editor has always worded it: each "|" is a line break.
constexpr const char* kImportanceChangedCaption = "Goal Update";
// Every "|" becomes a line break when shown, so the text opens and closes with an empty line.
constexpr const char* kImportanceChanged =
    "|Goal importance was changed.|To update linked strategies, |enter and exit through OK "
    "button.|";

// Goal ids are shown zero-filled to three digits: 7 shows as "007".
constexpr int kIdDigits = 3;
// The importance of a goal takes two digits; 0 would make it a criterion.
constexpr int kLowestGoalImportance = 1;
constexpr int kHighestImportance = 99;
// The width of the typed identifiers of the identity action, the included goal and the attitude
// entries.
constexpr int kEntryDigits = 6;

// A row of the limit tabs: a pair of limits from `lowField` and its high
// field, or a single entry of `entryField`.
struct LimitRow {
  // A row has either lowField, for a low/high pair, or entryField, for a single number; tip is
  // optional for both.
  const char* prompt;
  const char* lowField;
  const char* tip = nullptr;
  const char* entryField = nullptr;
};

// The seemed meanness, seemed wealth and seemed intelligence limits are not
// offered; their fields keep what the record holds.
constexpr LimitRow kScoreLimits[] = {
    {"Measure Of Evil:", "LWICKEDNESS"},
    {"Measure Of Chaos:", "LANARCHY"},
    {"Meanness:", "LMEANNESS", "Overall Combat Capability"},
    {"Wealth:", "LWEALTH"},
    {"Beauty:", "LBEAUTY"},
    {"Intelligence:", "LINTELLIGENCE"},
    {"Social Group:", "LFOREIGNNESS", "Seemed Alienness"},
    {"Courage / Morale:", "LCOURAGE"},
};

constexpr LimitRow kAttitudeLimits[] = {
    {"Target's To Evaluator:", "LATT2EVAL"},
    {"Evaluator's To Target:", "LATTBYEVAL"},
    {"Target's To Strategy Objective:", "LATT2STROBJ"},
    {"Strategy Objective's To Target:", "LATTBYSTROBJ"},
    {"Target's To Last Action Initiator:", "LATT2LASTINIT"},
    {"Last Action Initiator's To Target:", "LATTBYLASTINIT"},
    {"Referenced Action:", nullptr, "Order No Of The Action In Strategy", "ATTREFACT"},
    {"Target's To Ref. Action Objective:", "LATT2REFACTOBJ"},
    {"Ref. Action Objective's To Target:", "LATTBYREFACTOBJ"},
    {"User Defined:", "LUSERDEFATT"},
    {"User defined attitude ID:", nullptr, nullptr, "USERDEFATTID"},
};

// These are indexed by the position of a user parameter name, so at most three names can be shown.
constexpr const char* kUserLimits[] = {"LUSER1", "LUSER2", "LUSER3"};

tables::Field GoalField(const std::string& name) { return tables::FieldOf<GoalRecord>(name); }

long Read(const unsigned char* record, const char* field) {
  return tables::ReadNumber(record, GoalField(field));
}

// The high field of a limit pair: H in place of the L after the prefix.
std::string HighField(const char* lowField) { return "H" + std::string(lowField + 1); }

// Draws a green tick on a transparent square of `size` pixels, with a pen a sixth of the size
// thick, so the mark scales with the label's font.
QPixmap CheckMarkPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(30, 140, 50), size / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath tick;
  tick.moveTo(size * 0.18, size * 0.55);
  tick.lineTo(size * 0.42, size * 0.78);
  tick.lineTo(size * 0.84, size * 0.24);
  painter.drawPath(tick);
  return picture;
}

QLabel* Bold(const char* text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// An identifier typed rather than spun.
void MakeEntry(QSpinBox* spin, int digits) {
  spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
  // Wide enough for the digits plus three more: six digits give the width of nine zeros.
  spin->setMaximumWidth(spin->fontMetrics().horizontalAdvance(QString(digits + 3, '0')));
}

// Row 0 holds the Low and High headings over columns 2 and 3; rows use column 0 for the check
// mark, 1 for the label and 4 for the clear button. Column 5 stretches, which keeps the rows to
// the left.
QGridLayout* LimitGrid(QWidget* tab) {
  auto* grid = new QGridLayout(tab);
  grid->addWidget(Bold(kLow), 0, 2, Qt::AlignHCenter);
  grid->addWidget(Bold(kHigh), 0, 3, Qt::AlignHCenter);
  grid->setColumnStretch(5, 1);
  return grid;
}

// Strategies keep a copy of their goal's importance, which their own form refreshes.
void TellImportanceChanged(const unsigned char* before, const unsigned char* after,
                           QWidget* parent) {
  // An unchanged importance gives no notice; otherwise the notice is shown modal and waits for OK.
  if (Read(before, "IMPORTANCE") == Read(after, "IMPORTANCE")) return;
  QMessageBox notice(QMessageBox::Information, kImportanceChangedCaption,
                     QString(kImportanceChanged).replace('|', '\n'), QMessageBox::Ok, parent);
  notice.exec();
}

} // namespace

ListDefinition GoalsList(GoalListMode mode) {
  // Goals match on mode alone; criteria must also be of the list's group.
  const bool criteria = mode.mode == CriteriaMode::kCriteria;
  ListDefinition list;
  list.title = criteria ? kCriteriaTitle : kGoalsTitle;
  list.helpContext = kListHelpContext;
  list.recordNoun = criteria ? kCriterionNoun : kGoalNoun;
  list.table = tables::TableKind::kGoals;
  list.shows = [mode](const unsigned char* record) {
    const GoalListMode shown = tables::GoalKindOf(record);
    return shown.mode == mode.mode &&
           (mode.mode == CriteriaMode::kGoals || shown.group == mode.group);
  };
  // A criterion's importance of 0 shows as a blank cell.
  ListColumn importance = NumberColumn(kImportanceColumn, GoalField("IMPORTANCE"), BlankWhenZero);
  // A criterion has no importance; a goal's is never 0, or it would be a criterion.
  if (!criteria) {
    // Goals only: the cell takes 1 to 99, so editing it in the list cannot turn a goal into a
    // criterion.
    importance = Editable(std::move(importance), kLowestGoalImportance, kHighestImportance);
    // A cell edit that changes the importance gives the same notice as the form.
    importance.edit->saved = [](const tables::RecordBytes& before, const tables::RecordBytes& after,
                                QWidget* parent) {
      TellImportanceChanged(before.data(), after.data(), parent);
    };
  }
  list.columns = {
      NumberColumn(kIdColumn, GoalField("ITSELF"),
                   [](long id) { return ZeroFilled(id, kIdDigits); }),
      std::move(importance),
      Editable(TextColumn(kDescriptionColumn, GoalField("DESCR"))),
      ReferenceColumn(kIncludedColumn,
                      {tables::TableKind::kGoals, GoalField("INCGOALID"), kIdDigits, {}, {}}),
  };
  // New records are numbered by the rule for this mode and group.
  list.counter = tables::GoalCounterRule(mode.mode, mode.group);
  list.newRecord = tables::NewGoal;
  list.makeForm = [mode](EditorSession& session, FormRequest request) -> RecordForm* {
    return new GoalForm(session, std::move(request), mode);
  };
  list.referable = true;
  return list;
}

void RegisterGoalWindows(WindowRegistry& windows) {
  // Both tabs open on the common group; a criteria list can switch group afterwards.
  for (const auto& [tab, mode] :
       {std::pair{kGoalsTab, GoalListMode{CriteriaMode::kGoals, CriteriaGroup::kCommon}},
        std::pair{kCriteriaTab, GoalListMode{CriteriaMode::kCriteria, CriteriaGroup::kCommon}}}) {
    // Init-captures copy the bindings, because a structured binding cannot be captured directly
    // before C++20.
    windows.AddList(
        tab, [mode = mode] { return GoalsList(mode); },
        [mode = mode](EditorSession& session, ListMode listMode) -> RecordListWindow* {
          return new GoalsListWindow(session, mode, listMode);
        });
  }
  // A form takes its definition from the record's own kind, so an inventory-related criterion gets
  // that group's definition whichever list opened it.
  windows.AddForms(tables::TableKind::kGoals, [](const unsigned char* record) {
    return std::optional(GoalsList(tables::GoalKindOf(record)));
  });
}

GoalsListWindow::GoalsListWindow(EditorSession& session, GoalListMode mode, ListMode listMode)
    : RecordListWindow(session, GoalsList(mode), listMode), mode_(mode) {
  // Only criteria lists offer a group choice.
  if (mode_.mode != CriteriaMode::kCriteria) return;
  groupChoice_ = new OptionGroup(kCriteriaLabel, Qt::Horizontal);
  groupChoice_->AddOption(kCommon, static_cast<int>(CriteriaGroup::kCommon));
  groupChoice_->AddOption(kInventoryRelated, static_cast<int>(CriteriaGroup::kInventoryRelated));
  groupChoice_->SetValue(static_cast<int>(mode_.group));
  AddAbove(groupChoice_);
  // mode_ keeps the chosen group, so the definition is rebuilt for it and later rebuilds start
  // from it.
  connect(groupChoice_, &OptionGroup::ValueChanged, this, [this](int group) {
    mode_.group = static_cast<CriteriaGroup>(group);
    Redefine(GoalsList(mode_));
  });
}

GoalForm::GoalForm(EditorSession& session, FormRequest request, GoalListMode mode)
    : RecordForm(session,
                 FormSetup{kFormTitle, kFormHelpContext, GoalField("DESCR"), GoalField("DESCR")},
                 std::move(request)),
      mode_(mode),
      tabs_(new QTabWidget),
      description_(new QLineEdit) {
  // All tabs are built before ShowRecord, so every binding exists when the record is shown.
  Body()->addWidget(tabs_);
  tabs_->addTab(GeneralTab(), kGeneralTab);
  tabs_->addTab(LimitsTab(), kLimitsTab);
  tabs_->addTab(AttitudesTab(), kAttitudesTab);
  tabs_->addTab(UserLimitsTab(), kUserLimitsTab);
  ShowRecord();

  // What the record holds when the form opens is shown as it is; only what
  // the user enters afterwards is checked.
  UpdateCheckMarks();
  // Placed before the signals are connected below, so showing the record triggers none of the
  // handlers.
  PlaceIdentityAction();
  identityAction_->ShowName();
  // Opened with reset off: an included goal that names nothing stays visible rather than becoming
  // 0.
  if (includedGoal_->value() != 0) ShowIncludedGoal(false);
  for (const auto& [field, spin] : spins_) {
    // Any limit spin that changes refreshes every check mark.
    connect(spin, &QSpinBox::valueChanged, this, &GoalForm::UpdateCheckMarks);
  }
  connect(Options("IDENTITYFLAG1"), &OptionGroup::ValueChanged, this,
          &GoalForm::PlaceIdentityAction);
  // A value the user enters that names no goal is set back to 0.
  connect(includedGoal_, &QSpinBox::valueChanged, this, [this] { ShowIncludedGoal(true); });
  connect(identityAction_, &QSpinBox::valueChanged, identityAction_, &ReferenceSpin::ShowName);
}

// Kept in spins_ under the field's name, where UpdateCheckMarks finds the high field of each pair.
QSpinBox* GoalForm::AddNumber(const char* field) {
  QSpinBox* spin = BindNumber(GoalField(field));
  spins_[field] = spin;
  return spin;
}

ReferenceSpin* GoalForm::AddReference(const char* field) {
  ReferenceSpin* spin = BindReference(GoalField(field));
  spins_[field] = spin;
  return spin;
}

// Kept in options_ under the field's name, so the group can be found by its field later.
OptionGroup* GoalForm::AddOptions(const char* field, OptionGroup* options) {
  Bind<OptionBinding>(GoalField(field), options);
  options_[field] = options;
  return options;
}

QWidget* GoalForm::GeneralTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  // The id is shown read-only, zero-filled like the list's column.
  auto* id = new QLineEdit(ZeroFilled(Read(Record().data(), "ITSELF"), kIdDigits));
  id->setReadOnly(true);
  // Width for the three digits plus four more.
  id->setMaximumWidth(id->fontMetrics().horizontalAdvance(QString(kIdDigits + 4, '0')));
  grid->addWidget(new QLabel(kIdPrompt), 0, 0);
  grid->addWidget(id, 0, 1, Qt::AlignLeft);

  auto* importanceLabel = new QLabel(kImportancePrompt);
  // 0 is allowed here, so a criterion's importance shows as stored; Accepts refuses 0 for a goal.
  importance_ = BindNumber(GoalField("IMPORTANCE"), 0, kHighestImportance);
  spins_["IMPORTANCE"] = importance_;
  grid->addWidget(importanceLabel, 1, 0);
  grid->addWidget(importance_, 1, 1, Qt::AlignLeft);

  Bind<TextBinding>(GoalField("DESCR"), description_);
  grid->addWidget(new QLabel(kDescriptionPrompt), 2, 0);
  grid->addWidget(description_, 2, 1, 1, 2);

  auto* environment = AddOptions("ALLOWEDENVIRONMENT", new OptionGroup(kEnvironment));
  for (int value = 0; value < 4; ++value) environment->AddOption(kEnvironments[value], value);
  auto* comparison = AddOptions("COMPTYPE", new OptionGroup(kComparison));
  for (int value = 0; value < 5; ++value) comparison->AddOption(kComparisons[value], value);
  comparison->setToolTip(kComparisonTip);
  grid->addWidget(environment, 3, 0, Qt::AlignTop);
  grid->addWidget(comparison, 3, 1, 1, 2, Qt::AlignTop);

  // A criterion is no goal: it has no importance, and its target's environment is not asked.
  if (mode_.mode == CriteriaMode::kCriteria) {
    // The importance and environment widgets stay bound though hidden, so a criterion's stored
    // values are kept.
    importanceLabel->hide();
    importance_->hide();
    environment->hide();
  }

  auto* identity = AddOptions("IDENTITYFLAG1", new OptionGroup(kActionFlag));
  // Values 0 to 2, as the option's index.
  for (int value = 0; value < 3; ++value) identity->AddOption(kActionFlags[value], value);
  identity->setToolTip(kActionFlagTip);
  identityAction_ = AddReference("IDFLAG2");
  MakeEntry(identityAction_, kEntryDigits);
  identityAction_->setSpecialValueText(QStringLiteral(" ")); // blank when 0
  identityAction_->setToolTip(kIdentityActionTip);
  OnLookupKey(identityAction_, [this] { LookUpIdentityAction(); });
  identityName_ = new QLabel;
  identityAction_->Offer(Session(), {tables::TableKind::kActions, {}, {}, kEntryDigits, {}},
                         identityName_);
  identityBox_ = new QWidget;
  auto* identityRow = new QHBoxLayout(identityBox_);
  identityRow->setContentsMargins(0, 0, 0, 0);
  identityRow->addWidget(identityAction_);
  identityRow->addWidget(identityName_);
  // The entry box starts beside option 1; PlaceIdentityAction moves it to the chosen flag.
  identity->PlaceBeside(identityBox_, 1);
  grid->addWidget(identity, 4, 0, 1, 3);

  includedGoal_ = AddReference("INCGOALID");
  MakeEntry(includedGoal_, kEntryDigits);
  includedGoal_->setToolTip(kIncludedGoalTip);
  OnLookupKey(includedGoal_, [this] { LookUpIncludedGoal(); });
  includedDescription_ = new QLabel(kIncludedGoalDefault);
  // Goals include goals, criteria criteria, as the lookup list offers them.
  includedGoal_->Offer(
      Session(),
      {tables::TableKind::kGoals,
       [mode = mode_](const unsigned char* r) { return tables::GoalKindOf(r).mode == mode.mode; },
       {},
       kIdDigits,
       {}},
      includedDescription_);
  includedDescription_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* included = new QHBoxLayout;
  included->addWidget(includedGoal_);
  included->addWidget(includedDescription_, 1);
  grid->addWidget(new QLabel(kIncludedGoalPrompt), 5, 0);
  grid->addLayout(included, 5, 1, 1, 2);
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(2, 1);
  return tab;
}

void GoalForm::AddLimitRow(QGridLayout* grid, int row, QLabel* label, const char* lowField,
                           long noLimit, bool marked) {
  // "LWEALTH" gives "HWEALTH" as its high field.
  const std::string highField = HighField(lowField);
  if (marked) {
    auto* mark = new QLabel;
    mark->setPixmap(CheckMarkPicture(label->fontMetrics().height()));
    QSizePolicy policy = mark->sizePolicy();
    // A hidden mark still takes its room, so labels do not shift when marks come and go.
    policy.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(policy);
    // Only marked rows go into checkMarks_; the user limits have none.
    checkMarks_[lowField] = mark;
    grid->addWidget(mark, row, 0);
  }
  QSpinBox* low = AddNumber(lowField);
  QSpinBox* high = AddNumber(highField.c_str());
  auto* clear = new QToolButton;
  clear->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
  clear->setToolTip(kClearTip);
  // The clear button takes no focus, so Tab moves from the high spin straight to the next row.
  clear->setFocusPolicy(Qt::NoFocus);
  clearButtons_[lowField] = clear;
  // Clearing sets both ends to the value that means no limit: kNoLimit for the score and attitude
  // limits, kNoUserLimit for the user limits.
  connect(clear, &QToolButton::clicked, this, [low, high, noLimit] {
    low->setValue(static_cast<int>(noLimit));
    high->setValue(static_cast<int>(noLimit));
  });
  grid->addWidget(label, row, 1);
  grid->addWidget(low, row, 2);
  grid->addWidget(high, row, 3);
  grid->addWidget(clear, row, 4);
}

QWidget* GoalForm::LimitsTab() {
  auto* tab = new QWidget;
  QGridLayout* grid = LimitGrid(tab);
  // Rows start at 1, below the headings.
  int row = 1;
  for (const LimitRow& limit : kScoreLimits) {
    auto* label = new QLabel(limit.prompt);
    if (limit.tip) label->setToolTip(limit.tip);
    AddLimitRow(grid, row++, label, limit.lowField, tables::kNoLimit, true);
  }
  // The three life choices sit in one row, across the label, spin and clear columns.
  auto* life = AddOptions("ISDEAD", new OptionGroup({}, Qt::Horizontal));
  for (int value = 0; value < 3; ++value) life->AddOption(kLifeChoices[value], value);
  grid->addWidget(life, row++, 1, 1, 4);
  grid->setRowStretch(row, 1);
  return tab;
}

QWidget* GoalForm::AttitudesTab() {
  auto* tab = new QWidget;
  QGridLayout* grid = LimitGrid(tab);
  grid->addWidget(Bold(kAttitudesHeading), 0, 1);
  int row = 1;
  for (const LimitRow& limit : kAttitudeLimits) {
    auto* label = new QLabel(limit.prompt);
    if (limit.tip) label->setToolTip(limit.tip);
    // A pair gets the full row; an entry field gets only a label and a typed number, with no mark
    // or clear button.
    if (limit.lowField) {
      AddLimitRow(grid, row++, label, limit.lowField, tables::kNoLimit, true);
      continue;
    }
    QSpinBox* entry = AddNumber(limit.entryField);
    MakeEntry(entry, kEntryDigits);
    if (limit.tip) entry->setToolTip(limit.tip);
    grid->addWidget(label, row, 1);
    grid->addWidget(entry, row++, 2);
  }
  grid->setRowStretch(row, 1);
  return tab;
}

QWidget* GoalForm::UserLimitsTab() {
  auto* tab = new QWidget;
  QGridLayout* grid = LimitGrid(tab);
  const kvfmp::UserParameterNames& names = Session().UserParameterNames();
  // One row per user parameter name, labelled with the name as kvfmp.ini gives it.
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto* label = new QLabel(QString::fromStdString(names[i]));
    userLabels_.push_back(label);
    // false: user limits get no check mark.
    AddLimitRow(grid, static_cast<int>(i) + 1, label, kUserLimits[i], tables::kNoUserLimit, false);
  }
  grid->setRowStretch(static_cast<int>(names.size()) + 1, 1);
  return tab;
}

void GoalForm::UpdateCheckMarks() {
  for (const auto& [lowField, mark] : checkMarks_) {
    // The mark shows when LimitIsSet finds the low and high values set; at() cannot miss, because
    // AddLimitRow always adds the high spin.
    mark->setVisible(tables::LimitIsSet(Spin(lowField.c_str())->value(),
                                        spins_.at(HighField(lowField.c_str()))->value()));
  }
}

void GoalForm::PlaceIdentityAction() {
  const std::optional<int> flag = Options("IDENTITYFLAG1")->Value();
  // Only flags 1 and 2 name an action; flag 0 or no choice hides the box.
  const bool namesAction = flag == 1 || flag == 2;
  // Another flag keeps the action it held, unseen.
  if (namesAction) Options("IDENTITYFLAG1")->PlaceBeside(identityBox_, *flag);
  identityBox_->setVisible(namesAction);
}

void GoalForm::ShowIncludedGoal(bool resetWhenMissing) {
  const int id = includedGoal_->value();
  const std::optional<QString> name = includedGoal_->NameOf(id);
  // 0 includes nothing and shows a blank name; a known id shows its name.
  if (id == 0 || name) {
    ShowReferenceName(includedDescription_, id == 0 ? QString() : name);
    return;
  }
  // An id that names no goal beeps.
  QApplication::beep();
  // Kept when the form opens: the designer sees at once that it names nothing.
  if (resetWhenMissing) {
    // Setting 0 raises valueChanged once more, and that call blanks the description.
    includedGoal_->setValue(0);
  } else {
    ShowReferenceName(includedDescription_, std::nullopt);
  }
}

void GoalForm::LookUpIncludedGoal() {
  // A fresh list of the form's own mode, so goals offer goals and criteria offer the form's group.
  auto* list = new GoalsListWindow(Session(), mode_, ListMode::kLookup);
  OpenLookup(
      ReadyToShow(list, ListMode::kLookup, this),
      [this](std::optional<tables::RecordBytes> chosen) {
        // Nothing chosen includes nothing.
        includedGoal_->setValue(chosen ? static_cast<int>(Read(chosen->data(), "ITSELF")) : 0);
        ShowReferenceName(
            includedDescription_,
            chosen ? RecordName(tables::TableKind::kGoals, chosen->data()) : QString());
      });
}

void GoalForm::LookUpIdentityAction() {
  OpenLookup(kActionsTab, [this](std::optional<tables::RecordBytes> chosen) {
    // Unlike the included goal, closing the list without a choice keeps the current action.
    if (!chosen) return;
    identityAction_->setValue(static_cast<int>(
        tables::ReadNumber(chosen->data(), tables::FieldOf<db::ActionRecord>("ACTIONID"))));
  });
}

bool GoalForm::Accepts() {
  // Criteria are always accepted; a goal needs a nonzero importance in the record before it is
  // written.
  if (mode_.mode == CriteriaMode::kCriteria || Read(Record().data(), "IMPORTANCE") != 0) {
    return true;
  }
  Refuse(importance_, kImportanceRequired);
  return false;
}

void GoalForm::Completed() {
  // Only a change has an earlier record to compare; a new goal gives no notice.
  if (Requested().request == Request::kChange) {
    TellImportanceChanged(Requested().record.data(), Record().data(), this);
  }
}

} // namespace kvn::kvfm
