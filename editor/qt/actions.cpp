/*
 * Defines how actions are browsed and edited. A list definition fixes the columns, the order by
 * identifier, how new records are made and which form opens them; registration hands that
 * definition to the window registry for both the list and the form. The list window adds, below
 * the rows, the type and attitude range of the current action. Only in lookup mode does it show a
 * button that chooses a blank action. The form binds each field to a widget, then loads the
 * record, and keeps the module's name beside its number, which the record holds in one byte.
 */
#include "editor/qt/actions.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "editor/qt/editor_session.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/option_group.h"
#include "editor/qt/record_names.h"
#include "editor/qt/reference_spin.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/definition_defaults.h"
#include "kvn.h"

namespace kvn::kvfm {

namespace {

using db::ActionRecord;

constexpr const char* kListTitle = "Browse the Actions File";
constexpr const char* kListHelpContext = "~ID_INTERFACE";
constexpr const char* kIdColumn = "Action ID";
constexpr const char* kNameColumn = "Name";
constexpr const char* kAttitudeChangeColumn = "Attitude Chg.";
constexpr const char* kMinIntelligenceColumn = "Min Int.";
constexpr const char* kCourageColumn = "Req Cou.";
constexpr const char* kDifficultyColumn = "Difficulty";
constexpr const char* kWickednessColumn = "Wick.";
constexpr const char* kAnarchyColumn = "Anarchy";
constexpr const char* kModuleColumn = "Function Module";
constexpr const char* kAttitudeFrom = "Attitude From";
constexpr const char* kAttitudeTo = "To";
constexpr const char* kDummy = "Dummy";
constexpr const char* kDummyTip = "Dummy Action For Verbal Action Contents";

constexpr const char* kFormTitle = "Update the Actions File";
constexpr const char* kFormHelpContext = "~ID_ACTION";
constexpr const char* kIdPrompt = "Action ID:";
constexpr const char* kNamePrompt = "Name:";
constexpr const char* kMinIntelligencePrompt = "Minimum Intelligence:";
constexpr const char* kAttitudeChangePrompt = "Attitude Change:";
constexpr const char* kAttitudeChangeTip = "Attitude Change In Attitude Change Units";
constexpr const char* kCouragePrompt = "Required Courage:";
constexpr const char* kDifficultyPrompt = "Difficulty:";
constexpr const char* kDifficultyTip = "Overall Difficulty";
constexpr const char* kWickednessPrompt = "Wickedness:";
constexpr const char* kWickednessTip = "Measure Of Evil";
constexpr const char* kAnarchyPrompt = "Anarchy:";
constexpr const char* kAnarchyTip = "Measure Of Chaos";
constexpr const char* kModulePrompt = "Function Module ID:";
constexpr const char* kModuleNameDefault = "-------------- Module Name -------------------";
constexpr const char* kEngineModule = "Kv.dll (default)";
constexpr const char* kLabelPrompt = "Function Label:";
constexpr const char* kLabelTip = "Function's Export Pattern";
constexpr const char* kAttitudeFromPrompt = "Attitude From:";
constexpr const char* kAttitudeToPrompt = "To:";
constexpr const char* kMinimalAttitudeTip = "Minimal Attitude";
constexpr const char* kMaximalAttitudeTip = "Maximal Attitude";
constexpr const char* kTypePrompt = "Action Type";

// The action types, as the form offers them and as the list names them.
struct ActionType {
  int value;
  const char* formName;
  const char* listName;
};
// Both the form's options and the list's type text come from this table. Value 5 appears as Other
// on the form but as Undefined in the list.
constexpr ActionType kActionTypes[] = {
    {atVerbal, "Verbal", "Verbal"},
    {atCommercial, "Commercial", "Commercial"},
    {atMechanic, "Mechanic", "Mechanic"},
    {atVital, "Vital", "Vital"},
    // Kept in the table as it is; the engine reads it as undefined.
    {5, "Other", "Undefined"},
};
// The list's text for any stored type that is in no row, so a value such as 7 reads the same as 5.
constexpr const char* kUndefinedType = "Undefined";

// Digits the identifier is zero-filled to, in both the list column and the form's read-only field.
constexpr int kIdDigits = 6;
// Bounds for the attitude change, shared by the list's editable column and the form's spin box so
// that both accept the same values.
constexpr int kLowestAttitudeChange = -90;
constexpr int kHighestAttitudeChange = 90;

// Fields are looked up by name in the action record's layout.
tables::Field ActionField(const char* name) { return tables::FieldOf<ActionRecord>(name); }

// Gives a field's value as a long, read from the raw record bytes.
long Read(const unsigned char* record, const char* field) {
  return tables::ReadNumber(record, ActionField(field));
}

// Linear search of the type table: the first row with the value wins, and a value in no row falls
// back to the undefined text.
QString TypeListName(long type) {
  for (const ActionType& known : kActionTypes) {
    if (known.value == type) return known.listName;
  }
  return kUndefinedType;
}

// A score of the action, edited in the list over the range the form takes.
ListColumn ScoreColumn(const char* header, const char* field, QString (*text)(long) = Number) {
  // No range is passed here, unlike the attitude change column, which gets its bounds explicitly.
  return Editable(NumberColumn(header, ActionField(field), text));
}

} // namespace

ListDefinition ActionsList() {
  ListDefinition list;
  list.title = kListTitle;
  list.helpContext = kListHelpContext;
  list.recordNoun = kActionNoun;
  list.table = tables::TableKind::kActions;
  list.orderKey = [](const unsigned char* r) { return Read(r, "ACTIONID"); };
  // Every column but the identifier can be edited in place. The module column resolves
  // FUNCTIONMODULE against parameter records that pass IsCallingModule and shows 0 with the engine
  // module's text.
  list.columns = {
      NumberColumn(kIdColumn, ActionField("ACTIONID"),
                   [](long id) { return ZeroFilled(id, kIdDigits); }),
      Editable(TextColumn(kNameColumn, ActionField("VERB"))),
      Editable(NumberColumn(kAttitudeChangeColumn, ActionField("ATTITUDECHANGE")),
               kLowestAttitudeChange, kHighestAttitudeChange),
      ScoreColumn(kMinIntelligenceColumn, "MININTEL", BlankWhenZero),
      ScoreColumn(kCourageColumn, "REQCOURAGE", BlankWhenZero),
      ScoreColumn(kDifficultyColumn, "DIFFICULTY", BlankWhenZero),
      ScoreColumn(kWickednessColumn, "WICKEDNESS"),
      ScoreColumn(kAnarchyColumn, "ANARCHY"),
      ReferenceColumn(kModuleColumn, {tables::TableKind::kParams, ActionField("FUNCTIONMODULE"), 0,
                                      tables::IsCallingModule, QString("0 ") + kEngineModule}),
  };
  list.newRecord = tables::NewAction;
  list.makeForm = [](EditorSession& session, FormRequest request) -> RecordForm* {
    return new ActionForm(session, std::move(request));
  };
  list.referable = true;
  return list;
}

void RegisterActionWindows(WindowRegistry& windows) {
  // The list tab is built as ActionsListWindow rather than a plain list, so it gets the info line
  // and the Dummy button. The form registration reuses the same definition for action records.
  windows.AddList(kActionsTab, ActionsList, WindowRegistry::Make<ActionsListWindow>());
  windows.AddForm(tables::TableKind::kActions, ActionsList);
}

ActionsListWindow::ActionsListWindow(EditorSession& session, ListMode mode)
    : RecordListWindow(session, ActionsList(), mode),
      dummy_(new QPushButton(kDummy)),
      typeName_(new QLabel),
      attitudeRange_(new QLabel) {
  // The type and attitude labels share one margin-free row, pushed to the left by the stretch.
  auto* highlighted = new QWidget;
  auto* row = new QHBoxLayout(highlighted);
  row->setContentsMargins(0, 0, 0, 0);
  // A width of twenty average characters keeps the attitude text from shifting as type names of
  // different lengths are shown.
  typeName_->setMinimumWidth(typeName_->fontMetrics().averageCharWidth() * 20);
  row->addWidget(typeName_);
  row->addWidget(attitudeRange_);
  row->addStretch();
  AddBelow(highlighted);

  dummy_->setToolTip(kDummyTip);
  // Only a lookup can pick the Dummy; in plain browsing the button stays hidden.
  dummy_->setVisible(Mode() == ListMode::kLookup);
  AddButton(dummy_);
  connect(dummy_, &QPushButton::clicked, this,
          [this] { ChooseRecord(tables::BlankRecord(tables::TableKind::kActions)); });
}

void ActionsListWindow::CurrentRecordChanged() {
  const std::optional<std::size_t> current = CurrentRecord();
  // With no current row both labels are emptied, so no data from an earlier action stays visible.
  if (!current) {
    typeName_->clear();
    attitudeRange_->clear();
    return;
  }
  const unsigned char* record = Table().Record(*current);
  typeName_->setText(TypeListName(Read(record, "ACTIONTYPE")));
  // With MINATTITUDE -20 and MAXATTITUDE 40 this reads "Attitude From -20 To 40".
  attitudeRange_->setText(QStringLiteral("%1 %2 %3 %4")
                              .arg(kAttitudeFrom)
                              .arg(Read(record, "MINATTITUDE"))
                              .arg(kAttitudeTo)
                              .arg(Read(record, "MAXATTITUDE")));
}

ActionForm::ActionForm(EditorSession& session, FormRequest request)
    : RecordForm(session,
                 FormSetup{kFormTitle, kFormHelpContext, ActionField("VERB"), ActionField("VERB")},
                 std::move(request)),
      name_(new QLineEdit),
      functionLabel_(new QLineEdit),
      type_(new OptionGroup(kTypePrompt)),
      moduleName_(new QLabel(kModuleNameDefault)) {
  auto* grid = new QGridLayout;
  // The identifier is shown but never edited; it is read once from the record when the form opens.
  auto* id = new QLineEdit(ZeroFilled(Read(Record().data(), "ACTIONID"), kIdDigits));
  id->setReadOnly(true);
  // Room for ten zeros: the six digits plus four characters of slack.
  id->setMaximumWidth(id->fontMetrics().horizontalAdvance(QString(kIdDigits + 4, '0')));
  grid->addWidget(new QLabel(kIdPrompt), 0, 0);
  grid->addWidget(id, 0, 1, Qt::AlignLeft);
  Bind<TextBinding>(ActionField("VERB"), name_);
  grid->addWidget(new QLabel(kNamePrompt), 1, 0);
  grid->addWidget(name_, 1, 1, 1, 3);

  // Each tuple is one grid row of two prompt and spin pairs. As the tuple is built, AddNumber
  // binds each field and records its spin under the field's name.
  const std::tuple<const char*, QSpinBox*, const char*, QSpinBox*> pairs[] = {
      {kMinIntelligencePrompt, AddNumber("MININTEL"), kAttitudeChangePrompt,
       AddNumber("ATTITUDECHANGE", kLowestAttitudeChange, kHighestAttitudeChange,
                 kAttitudeChangeTip)},
      {kCouragePrompt, AddNumber("REQCOURAGE"), kDifficultyPrompt,
       AddNumber("DIFFICULTY", kDifficultyTip)},
      {kWickednessPrompt, AddNumber("WICKEDNESS", kWickednessTip), kAnarchyPrompt,
       AddNumber("ANARCHY", kAnarchyTip)},
  };
  // Rows 0 and 1 hold the identifier and the name, so the pairs fill rows 2 to 4 and the module
  // row follows at 5.
  int row = 2;
  for (const auto& [leftPrompt, left, rightPrompt, right] : pairs) {
    grid->addWidget(new QLabel(leftPrompt), row, 0);
    grid->addWidget(left, row, 1);
    grid->addWidget(new QLabel(rightPrompt), row, 2);
    grid->addWidget(right, row++, 3);
  }

  module_ = BindReference(ActionField("FUNCTIONMODULE"));
  // Registered so that Spin("FUNCTIONMODULE") reaches this spin, which LookUpModule relies on.
  spins_["FUNCTIONMODULE"] = module_;
  QSpinBox* module = module_;
  OnLookupKey(module, [this] { LookUpModule(); });
  // The action holds one byte of the module's number.
  module_->Offer(Session(),
                 {tables::TableKind::kParams,
                  [](const unsigned char* r) {
                    // Offered choices are calling modules whose identifier fits in one byte, so
                    // module 300 would not be offered.
                    return tables::IsCallingModule(r) &&
                           tables::RecordId(tables::TableKind::kParams, r) <= 0xFF;
                  },
                  tables::IsCallingModule, 0, kEngineModule},
                 moduleName_);
  moduleName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  grid->addWidget(new QLabel(kModulePrompt), row, 0);
  grid->addWidget(module, row, 1);
  grid->addWidget(moduleName_, row++, 2, 1, 2);

  // Bind returns the bound entry, so the tooltip goes on the label's line edit.
  Bind<TextBinding>(ActionField("FUNCTIONLABEL"), functionLabel_)->setToolTip(kLabelTip);
  grid->addWidget(new QLabel(kLabelPrompt), row, 0);
  grid->addWidget(functionLabel_, row++, 1, 1, 3);

  grid->addWidget(new QLabel(kAttitudeFromPrompt), row, 0);
  grid->addWidget(AddNumber("MINATTITUDE", kMinimalAttitudeTip), row, 1);
  grid->addWidget(new QLabel(kAttitudeToPrompt), row, 2, Qt::AlignRight);
  grid->addWidget(AddNumber("MAXATTITUDE", kMaximalAttitudeTip), row++, 3);
  // An empty stretching row below the last fields keeps the grid packed at the top.
  grid->setRowStretch(row, 1);

  // Commercial actions are still named, but new ones are no longer made.
  for (const ActionType& type : kActionTypes) {
    // Commercial is still added, only hidden, so a record that already holds that type still
    // matches an option.
    type_->AddOption(type.formName, type.value)->setVisible(type.value != atCommercial);
  }
  Bind<OptionBinding>(ActionField("ACTIONTYPE"), type_);

  auto* columns = new QHBoxLayout;
  columns->addLayout(grid, 1);
  columns->addWidget(type_, 0, Qt::AlignTop);
  Body()->addLayout(columns);
  // Loading comes after every field is bound, so each widget gets its value. The module name is
  // then shown for the loaded number, and only after that is the change signal connected, so later
  // edits refresh the name too.
  ShowRecord();
  ShowModuleName();
  connect(module, &QSpinBox::valueChanged, this, &ActionForm::ShowModuleName);
}

QSpinBox* ActionForm::AddNumber(const char* field, const char* tip) {
  // The spin's range is the full range of the field's stored type, narrowed to int.
  const tables::Field bound = ActionField(field);
  return AddNumber(field, static_cast<int>(tables::LowestValue(bound.type)),
                   static_cast<int>(tables::HighestValue(bound.type)), tip);
}

QSpinBox* ActionForm::AddNumber(const char* field, int lowest, int highest, const char* tip) {
  // A null tip leaves the tooltip unset. A second call for the same field name replaces the
  // earlier spin in the map.
  QSpinBox* spin = BindNumber(ActionField(field), lowest, highest);
  if (tip) spin->setToolTip(tip);
  spins_[field] = spin;
  return spin;
}

void ActionForm::ShowModuleName() {
  // A module that is not there is marked; the action keeps its number.
  module_->ShowName();
}

void ActionForm::LookUpModule() {
  // The callback gets nothing when the lookup closes without a choice, and the field is then left
  // as it was.
  OpenLookup(kModulesTab, [this](std::optional<tables::RecordBytes> chosen) {
    if (!chosen) return;
    const long module =
        tables::ReadNumber(chosen->data(), tables::FieldOf<db::ParamRecord>("PARID"));
    // The action holds one byte of the module's number: modules above 255
    // cannot be named, and the byte then names another one.
    if (module > 0xFF) QApplication::beep();
    // Only the low byte is kept, so module 300 is stored as 44.
    Spin("FUNCTIONMODULE")->setValue(static_cast<int>(module & 0xFF));
    ShowModuleName();
  });
}

} // namespace kvn::kvfm
