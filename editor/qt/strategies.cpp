/*
 * Builds the strategies list and the strategy form on top of the shared list and form machinery.
 * StrategiesList describes the list's columns and makes a StrategyForm for a record, and
 * RegisterStrategyWindows enters that definition both as a browsable list and as the strategies
 * table's form. The form keeps the steps in list_, a tables::StepList loaded from the record when
 * the form opens. The buttons, the StepActionEditor delegate and the target-assignment window edit
 * list_, ShowSteps redraws the tree after each accepted change, and StoreUnbound writes the list
 * back into the record. Changes that can break another step's target or jump are first tried on a
 * copy and kept only when nothing breaks or the designer agrees.
 */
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
#include <QStyledItemDelegate>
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

// Texts of the list window; kGoalPrompt labels the goal line shown under the rows.
constexpr const char* kListTitle = "Browse the Strategies File";
constexpr const char* kListHelpContext = "~ID_INTERFACE";
constexpr const char* kIdColumn = "Strategy ID";
constexpr const char* kNameColumn = "Name";
constexpr const char* kDescriptionColumn = "Brief Description";
constexpr const char* kImportanceColumn = "Importance";
constexpr const char* kGoalColumn = "Goal";
constexpr const char* kSquadColumn = "Squad";
constexpr const char* kGoalPrompt = "Goal";

// Texts of the form and its step controls.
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
constexpr const char* kFull = "A strategy holds at most 99 steps: no step can be added.";
constexpr const char* kInsert = "&Insert Before";
constexpr const char* kInsertTip = "Insert A Step Before The Highlighted One";
constexpr const char* kMoveUp = "Move &Up";
constexpr const char* kMoveUpTip = "Move The Highlighted Step Up, With Its Content";
constexpr const char* kMoveDown = "Move Dow&n";
constexpr const char* kMoveDownTip = "Move The Highlighted Step Down, With Its Content";
constexpr const char* kTargetColumn = "Target";
constexpr const char* kJumpColumn = "Jump";
constexpr const char* kEndsOnSuccess = "end on success";
constexpr const char* kInsertCaption = "Insert Step";
constexpr const char* kInsertQuestion = "Insert the step?";
constexpr const char* kMoveCaption = "Move Step";
constexpr const char* kMoveQuestion = "Move the step?";
// In these messages %1 is the label of the step whose reference breaks and %2 the label of the
// step it names; Describe fills them with QString::arg.
constexpr const char* kContentGoes = "The content steps of step %1 go with it.";
constexpr const char* kTargetCleared =
    "Step %1 takes its target from step %2, which goes: it will take the strategy's default "
    "target.";
constexpr const char* kJumpCleared = "Step %1 jumps to step %2, which goes: it will have no jump.";
constexpr const char* kTargetUnwritable =
    "Step %1 takes its target from step %2, whose new number cannot be written (content steps "
    "can be named for main steps 1 to 63 only): it will take the strategy's default target.";
constexpr const char* kJumpUnwritable =
    "Step %1 jumps to step %2, whose new number cannot be written (content steps can be named "
    "for main steps 1 to 63 only): it will have no jump.";
constexpr const char* kSourceAfter =
    "Step %1 takes its target from step %2, which would come after it: the target will not be "
    "known yet when step %1 is aimed.";
// Order, action or component strategy, Target and Jump, in the order ShowSteps fills each row.
constexpr int kStepColumns = 4;

// Identifiers are shown zero-filled to this many digits, so 42 shows as "000042"; the same count
// sizes the read-only id box and the step-action spin.
constexpr int kIdDigits = 6;
constexpr int kGoalDigits = 3;
// A strategy's importance, copied from its goal, takes two digits as the goal's does.
constexpr int kHighestImportance = 99;

// Resolves a StrategyRecord field by its name, for the readers and bindings below.
tables::Field StrategyField(const char* name) { return tables::FieldOf<StrategyRecord>(name); }

// Reads a numeric field from the raw bytes of a strategy record.
long Read(const unsigned char* record, const char* field) {
  return tables::ReadNumber(record, StrategyField(field));
}

// Names and labels in the tables are read as Latin-1, one character per byte.
QString Text(const std::string& text) { return QString::fromLatin1(text); }

// Modal yes/no question; anything but Yes, including closing the box, counts as no.
bool Ask(QWidget* parent, const char* caption, const char* question) {
  QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                  parent);
  return box.exec() == QMessageBox::Yes;
}

// The goals table's record of `goal`, if there is one.
std::optional<tables::RecordBytes> FindGoal(const EditorSession& session, long goal) {
  // A fresh snapshot on each call, so goals added since the window opened are found too; the id is
  // searched as a 16-bit value.
  const tables::TableSnapshot goals = session.Peek(tables::TableKind::kGoals);
  const auto found = tables::FindRecordById(goals, static_cast<std::uint16_t>(goal));
  if (!found) return std::nullopt;
  // The record is returned by value through CopyOf rather than as a position in `goals`, which is
  // local to this call.
  return goals.CopyOf(*found);
}

// Asks before a change of type takes the steps away.
bool ConfirmTypeChange(QWidget* parent) {
  // Every confirmation of a type change, in the list or in the form, beeps first.
  QApplication::beep();
  return Ask(parent, kTypeCaption, kTypeQuestion);
}

} // namespace

// Typing on a step names its action (or component strategy) by number or
// name; no other column of the step list is typed in.
class StepActionEditor : public QStyledItemDelegate {
public:
  // Holds the form by reference. The form owns steps_, and steps_ is this delegate's parent, so
  // the form outlives it.
  StepActionEditor(StrategyForm& form, QObject* parent)
      : QStyledItemDelegate(parent), form_(form) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    // Every item carries ItemIsEditable, so this test alone keeps the order, target and jump
    // columns from being edited.
    if (index.column() != 1) return nullptr;
    // A squad's steps are strategies and a regular strategy's steps are actions, so the spin is
    // offered the matching table.
    const bool squad = form_.Type()->Value() == StrategyRecord::kSquad;
    const bool content = form_.StepList().At(static_cast<std::size_t>(index.row())).IsContent();
    // The spin is parented on the widget the view passes in, and the view disposes of it when
    // editing ends.
    auto* spin = new ReferenceSpin(parent);
    spin->setRange(0, db::StrategyActionEntry::kIdMask);
    spin->setFrame(false);
    // Only a content step may be the dummy.
    spin->Offer(form_.Session(),
                {squad ? tables::TableKind::kStrategies : tables::TableKind::kActions,
                 {},
                 {},
                 kIdDigits,
                 content && !squad ? QString(tables::kDummyStepName) : QString()},
                nullptr);
    return spin;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const tables::StepEntry& step = form_.StepList().At(static_cast<std::size_t>(index.row()));
    // A step's id may carry bits above kIdMask; only the masked part is shown for editing.
    static_cast<ReferenceSpin*>(editor)->setValue(step.id & db::StrategyActionEntry::kIdMask);
  }

  // The model is ignored: the chosen id reaches list_ through ChangeStepTo, which then rebuilds
  // the tree.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* spin = static_cast<ReferenceSpin*>(editor);
    // Commits text still being typed, a number or a name, so value() reflects it.
    spin->interpretText();
    // Row and id are captured by value because the call runs later from the event loop, and
    // ShowSteps clears the tree, which must not happen while the view still holds this editor.
    const int row = index.row();
    const auto chosen = static_cast<std::uint16_t>(spin->value());
    // The list is shown again once the editor has closed.
    QMetaObject::invokeMethod(
        &form_, [form = &form_, row, chosen] { form->ChangeStepTo(row, chosen); },
        Qt::QueuedConnection);
  }

private:
  StrategyForm& form_;
};

// Builds a new definition on each call; the registry and StrategiesListWindow's constructor each
// ask for one.
ListDefinition StrategiesList() {
  ListDefinition list;
  list.title = kListTitle;
  list.helpContext = kListHelpContext;
  list.recordNoun = kStrategyNoun;
  list.table = tables::TableKind::kStrategies;
  // Rows are ordered by strategy id.
  list.orderKey = [](const unsigned char* r) { return Read(r, "STRATEGYID"); };
  // The id is read-only, while name, description and importance (0 to 99) are edited in place. The
  // Squad column is set when _TYPE equals kSquad.
  list.columns = {
      NumberColumn(kIdColumn, StrategyField("STRATEGYID"),
                   [](long id) { return ZeroFilled(id, kIdDigits); }),
      Editable(TextColumn(kNameColumn, StrategyField("STRNAME"))),
      Editable(TextColumn(kDescriptionColumn, StrategyField("DESCR"))),
      Editable(NumberColumn(kImportanceColumn, StrategyField("GOALIMPORTANCE")), 0,
               kHighestImportance),
      // Named as the form names it: by whichever record has the number.
      ReferenceColumn(
          kGoalColumn,
          {tables::TableKind::kGoals, StrategyField("GOALITSELF"), kGoalDigits, {}, {}}),
      FlagColumn(kSquadColumn, StrategyField("_TYPE"), StrategyRecord::kSquad),
  };
  // A strategy of the other type keeps no step: its form's rule.
  list.columns.back().edit->rule = [](tables::RecordBytes& record, QWidget* parent) {
    // Runs when the Squad flag is edited in the list. A record without steps changes type freely;
    // otherwise the designer is asked, and returning false refuses the edit.
    if (!tables::StepList::HasSteps(record.data())) return true;
    if (!ConfirmTypeChange(parent)) return false;
    // Storing a default StepList writes an empty list over the record's steps.
    tables::StepList{}.Store(record.data());
    return true;
  };
  list.newRecord = tables::NewStrategy;
  // Each record opened from the list gets its own StrategyForm, built from the session and the
  // request.
  list.makeForm = [](EditorSession& session, FormRequest request) -> RecordForm* {
    return new StrategyForm(session, std::move(request));
  };
  list.referable = true;
  return list;
}

void RegisterStrategyWindows(WindowRegistry& windows) {
  // One definition serves twice: as the list under kStrategiesTab with its own window class, and
  // as the form for the strategies table.
  windows.AddList(kStrategiesTab, StrategiesList, WindowRegistry::Make<StrategiesListWindow>());
  windows.AddForm(tables::TableKind::kStrategies, StrategiesList);
}

StrategiesListWindow::StrategiesListWindow(EditorSession& session, ListMode mode)
    : RecordListWindow(session, StrategiesList(), mode), goal_(new QLabel) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  goal_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // At least thirty average characters wide, whatever name it shows.
  goal_->setMinimumWidth(goal_->fontMetrics().averageCharWidth() * 30);
  layout->addWidget(new QLabel(kGoalPrompt));
  layout->addWidget(goal_);
  layout->addStretch();
  // The goal row sits under the list rows.
  AddBelow(row);
}

// Follows the highlighted row. The label is emptied when no row is current or when no goal record
// has the row's goal number.
void StrategiesListWindow::CurrentRecordChanged() {
  const std::optional<std::size_t> current = CurrentRecord();
  const auto goal =
      current ? FindGoal(Session(), Read(Table().Record(*current), "GOALITSELF")) : std::nullopt;
  goal_->setText(goal ? RecordName(tables::TableKind::kGoals, goal->data()) : QString());
}

// Widgets are created here and placed below. actions_ and strategies_ start as snapshots built
// from the table kind alone, without the session's records, until Lookup replaces them.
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
      insert_(new QPushButton(kInsert)),
      change_(new QPushButton(kChange)),
      delete_(new QPushButton(kDelete)),
      moveUp_(new QPushButton(kMoveUp)),
      moveDown_(new QPushButton(kMoveDown)),
      target_(new QPushButton(kTarget)),
      appendContent_(new QCheckBox(kAppendContent)),
      actions_(tables::TableKind::kActions),
      strategies_(tables::TableKind::kStrategies) {
  auto* grid = new QGridLayout;
  // The identifier is shown but cannot be edited.
  auto* id = new QLineEdit(ZeroFilled(Read(Record().data(), "STRATEGYID"), kIdDigits));
  id->setReadOnly(true);
  // Room for ten zeros: the six digits and a margin for the frame.
  id->setMaximumWidth(id->fontMetrics().horizontalAdvance(QString(kIdDigits + 4, '0')));
  grid->addWidget(new QLabel(kIdPrompt), 0, 0);
  grid->addWidget(id, 0, 1, Qt::AlignLeft);

  // Bound widgets are filled by ShowRecord below and written back to their fields when the form
  // stores.
  Bind<TextBinding>(StrategyField("STRNAME"), name_)->setToolTip(kNameTip);
  grid->addWidget(new QLabel(kNamePrompt), 1, 0);
  grid->addWidget(name_, 1, 1, 1, 2);

  Bind<TextBinding>(StrategyField("DESCR"), description_);
  description_->setTabChangesFocus(true);
  // Three text lines high plus 12 pixels for the frame.
  description_->setMaximumHeight(description_->fontMetrics().lineSpacing() * 3 + 12);
  grid->addWidget(new QLabel(kDescriptionPrompt), 2, 0, Qt::AlignTop);
  grid->addWidget(description_, 2, 1, 1, 2);

  // The spin accepts up to 255, but HoldMaxIntelligence pulls any value above
  // tables::kHighestMaxIntelligence back to that limit.
  maxIntelligence_ = BindNumber(StrategyField("MAXINTEL"), 0, 255);
  maxIntelligence_->setToolTip(kMaxIntelligenceTip);
  grid->addWidget(new QLabel(kMaxIntelligencePrompt), 3, 0);
  grid->addWidget(maxIntelligence_, 3, 1, Qt::AlignLeft);

  // Only goals passing tables::IsGoal are offered, and the chosen goal's name is shown in
  // goalDescription_.
  goal_ = BindReference(StrategyField("GOALITSELF"));
  goal_->Offer(Session(), {tables::TableKind::kGoals, tables::IsGoal, {}, kGoalDigits, {}},
               goalDescription_);
  // The lookup key opens the goals list, as LookUpGoal does.
  OnLookupKey(goal_, [this] { LookUpGoal(); });
  goalDescription_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  grid->addWidget(new QLabel(kGoalFieldPrompt), 4, 0);
  grid->addWidget(goal_, 4, 1, Qt::AlignLeft);
  grid->addWidget(goalDescription_, 4, 2);

  // Bound to the strategy's own GOALIMPORTANCE, but the designer cannot type in it or focus it.
  // ShowGoal sets it from the goal's IMPORTANCE, so the value kept with the record follows the
  // goal.
  goalImportance_ = BindNumber(StrategyField("GOALIMPORTANCE"));
  goalImportance_->setReadOnly(true);
  goalImportance_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  goalImportance_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(new QLabel(kGoalImportancePrompt), 5, 0);
  grid->addWidget(goalImportance_, 5, 1, Qt::AlignLeft);

  // The two options carry the record's type values, which Bind<OptionBinding> reads and writes in
  // _TYPE.
  type_->AddOption(kRegular, StrategyRecord::kRegular)->setToolTip(kRegularTip);
  type_->AddOption(kSquad, StrategyRecord::kSquad)->setToolTip(kSquadTip);
  Bind<OptionBinding>(StrategyField("_TYPE"), type_);
  grid->addWidget(type_, 6, 0, 1, 3, Qt::AlignLeft);
  // Column 2 takes the spare width, so the goal description and the name field grow with the
  // window.
  grid->setColumnStretch(2, 1);

  Body()->addLayout(grid);
  Body()->addWidget(StepsBox(), 1);
  // Fills the bound widgets from the record. It must run before the lines below read type_ and
  // goal_.
  ShowRecord();

  // shownType_ is the type the step list is drawn for; a record whose type matches neither option
  // is taken as regular.
  shownType_ = type_->Value().value_or(StrategyRecord::kRegular);
  ShowGoal();
  // Lookup reads type_ through Squad, so the steps can only be loaded after ShowRecord has set it.
  list_ = tables::StepList::Load(Record().data(), Lookup());
  // The first step is highlighted when there is one; -1 highlights nothing.
  ShowSteps(list_.Empty() ? -1 : 0);

  // The spin takes a value as it is entered (Enter, leaving it, or OK), not at every digit.
  connect(maxIntelligence_, &QSpinBox::valueChanged, this, &StrategyForm::HoldMaxIntelligence);
  // These are connected only after ShowRecord filled the widgets, so loading the record fires none
  // of them; ShowGoal was called once by hand above.
  connect(goal_, &QSpinBox::valueChanged, this, [this] { ShowGoal(); });
  // TypeChosen may refuse the new type and put the old one back.
  connect(type_, &OptionGroup::ValueChanged, this, &StrategyForm::TypeChosen);
}

QWidget* StrategyForm::StepsBox() {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  steps_->setColumnCount(kStepColumns);
  steps_->setRootIsDecorated(false);
  steps_->setUniformRowHeights(true);
  steps_->setAllColumnsShowFocus(true);
  steps_->header()->setStretchLastSection(true);
  // Column widths are set from the font: the Order heading plus 24 pixels, then 24 and 34 average
  // characters.
  steps_->setColumnWidth(0, steps_->fontMetrics().horizontalAdvance(QString(kOrderColumn)) + 24);
  steps_->setColumnWidth(1, steps_->fontMetrics().averageCharWidth() * 24);
  steps_->setColumnWidth(2, steps_->fontMetrics().averageCharWidth() * 34);
  // Typing on a step names its action; a double click still opens the list.
  steps_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // The delegate is parented on steps_, so it goes with the tree.
  steps_->setItemDelegate(new StepActionEditor(*this, steps_));
  // What is typed on a step goes to its action.
  connect(steps_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // Moves the current cell to column 1 of the same row, the only column createEditor
            // answers, so a key typed anywhere on a row edits its action.
            if (current.isValid() && current.column() != 1) {
              steps_->setCurrentIndex(current.sibling(current.row(), 1));
            }
          });
  // The Delete key asks and removes the step just as the button does.
  OnDeleteKey(steps_, [this] { DeleteStep(); });
  layout->addWidget(steps_, 1);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {append_, insert_, change_, delete_, moveUp_, moveDown_, target_}) {
    // No step button becomes the default button that Enter would press.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  insert_->setToolTip(kInsertTip);
  moveUp_->setToolTip(kMoveUpTip);
  moveDown_->setToolTip(kMoveDownTip);
  target_->setToolTip(kTargetTip);
  appendContent_->setToolTip(kAppendContentTip);
  buttons->addWidget(appendContent_);
  buttons->addStretch();
  layout->addLayout(buttons);

  connect(append_, &QPushButton::clicked, this, &StrategyForm::AppendStep);
  connect(insert_, &QPushButton::clicked, this, &StrategyForm::InsertStep);
  connect(change_, &QPushButton::clicked, this, &StrategyForm::ChangeStep);
  connect(delete_, &QPushButton::clicked, this, &StrategyForm::DeleteStep);
  connect(moveUp_, &QPushButton::clicked, this, [this] { MoveStep(-1); });
  connect(moveDown_, &QPushButton::clicked, this, [this] { MoveStep(1); });
  connect(target_, &QPushButton::clicked, this, &StrategyForm::EditTarget);
  // A double click opens the chooser list, as Change does.
  connect(steps_, &QTreeWidget::itemDoubleClicked, this, &StrategyForm::ChangeStep);
  // ShowSteps blocks the tree's signals while it rebuilds, then calls UpdateControls itself once.
  connect(steps_, &QTreeWidget::currentItemChanged, this, &StrategyForm::UpdateControls);
  return box;
}

// Reads the widget, not the record, so the type just chosen counts at once.
bool StrategyForm::Squad() const { return type_->Value() == StrategyRecord::kSquad; }

// Squad reads type_ when this runs, so after TypeChosen the next lookup resolves steps against the
// new type. Each call replaces both snapshot members.
tables::StepLookup StrategyForm::Lookup() {
  // The lookup lists may have added records since the form opened; only a
  // squad's steps are strategies.
  actions_ = Session().Peek(tables::TableKind::kActions);
  strategies_ = Squad() ? Session().Peek(tables::TableKind::kStrategies)
                        : tables::TableSnapshot(tables::TableKind::kStrategies);
  return tables::StepLookup{actions_, strategies_};
}

// `highlighted` is an index into list_. -1 or an index out of range highlights nothing, since
// HighlightStep ignores it.
void StrategyForm::ShowSteps(int highlighted) {
  // The second heading follows the type: component strategy for a squad, action otherwise.
  steps_->setHeaderLabels(
      {kOrderColumn, Squad() ? kComponentColumn : kActionColumn, kTargetColumn, kJumpColumn});
  // Target criteria are named from the goals table, read again on each redraw.
  const tables::TableSnapshot goals = Session().Peek(tables::TableKind::kGoals);
  const tables::RecordNames criteria(goals);
  {
    // The controls follow the highlight once it is where it belongs.
    const QSignalBlocker quiet(steps_);
    steps_->clear();
    QList<QTreeWidgetItem*> items;
    for (const tables::StepEntry& entry : list_.Entries()) {
      const std::string target = tables::TargetSource(
          entry.criterion, tables::EncodeStepReference(entry.reference), criteria);
      auto* item = new QTreeWidgetItem(QStringList{Text(entry.order), Text(entry.name),
                                                   Text(target), JumpText(entry.failureGoto)});
      // Needed for the delegate to be asked for an editor at all; createEditor then limits editing
      // to column 1.
      item->setFlags(item->flags() | Qt::ItemIsEditable);
      items << item;
    }
    steps_->addTopLevelItems(items);
    HighlightStep(highlighted);
  }
  UpdateControls();
}

// Labels a failure jump. The end-strategy jump reads "end on success", and a jump encoding to 0 is
// no jump and shows empty. A jump matching a step shows that step's label and trimmed name; a jump
// matching no step shows its raw text.
QString StrategyForm::JumpText(const std::string& failureGoto) const {
  if (failureGoto == tables::kEndStrategyJump) return kEndsOnSuccess;
  if (tables::EncodeStepReference(failureGoto) == 0) return {};
  // The step jumped to, by its label and name.
  for (const tables::StepEntry& entry : list_.Entries()) {
    // Labels are compared by their encoding, not their text, so two spellings of one step label
    // match.
    if (tables::EncodeStepReference(entry.order) == tables::EncodeStepReference(failureGoto)) {
      return Text(entry.order) + ' ' + Text(entry.name).trimmed();
    }
  }
  return Text(failureGoto);
}

void StrategyForm::HighlightStep(int index) {
  // Out-of-range indexes, -1 among them, leave the current item as it is.
  if (index >= 0 && index < steps_->topLevelItemCount()) {
    steps_->setCurrentItem(steps_->topLevelItem(index));
  }
}

int StrategyForm::Highlighted() const {
  QTreeWidgetItem* item = steps_->currentItem();
  return item ? steps_->indexOfTopLevelItem(item) : -1;
}

// Enables the step buttons for the current list and highlight, and sets the tree's tip to the
// highlighted step's target.
void StrategyForm::UpdateControls() {
  const bool any = !list_.Empty();
  change_->setEnabled(any);
  delete_->setEnabled(any);
  target_->setEnabled(any);
  insert_->setEnabled(any);
  const int highlighted = Highlighted();
  for (const auto& [button, direction] : {std::pair{moveUp_, -1}, std::pair{moveDown_, 1}}) {
    // A move is tried on a copy, so list_ is untouched. References the move would break do not
    // disable the button; ChangeSteps asks about them.
    tables::StepList trial = list_;
    std::vector<tables::BrokenReference> broken;
    button->setEnabled(highlighted >= 0 &&
                       trial.Move(static_cast<std::size_t>(highlighted), direction, broken));
  }
  // Content can be appended only under a step that accepts it. The box is unchecked when it is
  // disabled, so a later Append never adds content unasked.
  const bool content =
      highlighted >= 0 && list_.AcceptsContent(static_cast<std::size_t>(highlighted));
  if (!content) appendContent_->setChecked(false);
  appendContent_->setEnabled(content);
  // An empty list clears the tip.
  if (!any) {
    steps_->setToolTip({});
    return;
  }
  // With steps but no highlight the tip stays as it was.
  if (highlighted < 0) return;
  // A criterion that names no record leaves the tip as it was.
  if (auto tip = tables::DescribeTarget(list_.At(static_cast<std::size_t>(highlighted)),
                                        Session().Peek(tables::TableKind::kGoals),
                                        Session().UserParameterNames())) {
    steps_->setToolTip(Text(*tip));
  }
}

// Goal 0 shows an empty description without a beep. Any other number with no goal record beeps,
// and ShowReferenceName is given nullopt. In both cases the importance becomes 0.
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
  // The strategy's importance is copied from the goal's IMPORTANCE field.
  goalImportance_->setValue(static_cast<int>(
      tables::ReadNumber(goal->data(), tables::FieldOf<db::GoalRecord>("IMPORTANCE"))));
}

// Cancelling the list leaves the goal unchanged. ShowGoal is called by hand because choosing the
// goal already set emits no valueChanged.
void StrategyForm::LookUpGoal() {
  OpenLookup(kGoalsTab, [this](std::optional<tables::RecordBytes> chosen) {
    if (!chosen) return;
    goal_->setValue(static_cast<int>(
        tables::ReadNumber(chosen->data(), tables::FieldOf<db::GoalRecord>("ITSELF"))));
    ShowGoal();
  });
}

// setValue below emits valueChanged again, and that call returns here because the value is then at
// the limit.
void StrategyForm::HoldMaxIntelligence() {
  if (maxIntelligence_->value() <= tables::kHighestMaxIntelligence) return;
  QApplication::beep();
  maxIntelligence_->setValue(tables::kHighestMaxIntelligence);
}

// Choosing the type already shown does nothing. With an empty list the type changes without a
// question.
void StrategyForm::TypeChosen(int type) {
  if (type == shownType_) return;
  if (!list_.Empty()) {
    if (!ConfirmTypeChange(this)) {
      // The old type is put back with signals blocked, so this slot is not re-entered.
      const QSignalBlocker quiet(type_);
      type_->SetValue(shownType_);
      return;
    }
    // Accepting the new type empties list_; the record's steps change only when the form stores.
    list_.Clear();
  }
  shownType_ = type;
  ShowSteps(-1);
}

// `squad` is captured when the list opens, so the id is read with the table that list was opened
// from.
void StrategyForm::ChooseStep(std::function<void(std::uint16_t)> chosen) {
  const bool squad = Squad();
  OpenLookup(squad ? kStrategiesTab : kActionsTab,
             [squad, chosen](std::optional<tables::RecordBytes> record) {
               if (!record) return;
               const tables::TableKind table =
                   squad ? tables::TableKind::kStrategies : tables::TableKind::kActions;
               chosen(tables::RecordId(table, record->data()));
             });
}

// Fullness is checked before the chooser opens, so the designer is never asked to pick a step that
// cannot be added.
void StrategyForm::AppendStep() {
  if (list_.Size() >= tables::StepList::kMostSteps) {
    QApplication::beep();
    QMessageBox::information(this, kFullCaption, kFull);
    return;
  }
  ChooseStep([this](std::uint16_t chosen) {
    // The content box and the highlight are read when a record is chosen, not when Append was
    // pressed.
    const bool content = appendContent_->isChecked();
    const int verbalStep = Highlighted();
    // A refused append beeps and leaves the tree as it was.
    if (!list_.Append(chosen, content, Squad(), Lookup())) {
      QApplication::beep();
      return;
    }
    // With content the verbal step stays highlighted, ready for its second content step.
    ShowSteps(content ? verbalStep : static_cast<int>(list_.Size()) - 1);
  });
}

// The highlighted index is captured when the button is pressed, and the chosen record replaces
// that step.
void StrategyForm::ChangeStep() {
  const int highlighted = Highlighted();
  if (highlighted < 0) {
    QApplication::beep();
    return;
  }
  ChooseStep([this, highlighted](std::uint16_t chosen) { ChangeStepTo(highlighted, chosen); });
}

void StrategyForm::ChangeStepTo(int index, std::uint16_t chosen) {
  const tables::StepLookup lookup = Lookup();
  const std::optional<tables::StepName> named = tables::LookUpStep(chosen, Squad(), lookup);
  // A verbal step is no content of the step being given content.
  const bool verbal = named && named->verbal;
  // The index is checked because it comes from a press or a queued editor close, not from the
  // current highlight. A verbal record is refused while the content box is checked.
  if (index < 0 || static_cast<std::size_t>(index) >= list_.Size() ||
      (verbal && appendContent_->isChecked()) ||
      !list_.Change(static_cast<std::size_t>(index), chosen, Squad(), lookup)) {
    QApplication::beep();
    return;
  }
  ShowSteps(index);
}

// The new step goes before the highlighted one, through ChangeSteps, so any reference that breaks
// is asked about first.
void StrategyForm::InsertStep() {
  const int highlighted = Highlighted();
  if (highlighted < 0) {
    QApplication::beep();
    return;
  }
  if (list_.Size() >= tables::StepList::kMostSteps) {
    QApplication::beep();
    QMessageBox::information(this, kFullCaption, kFull);
    return;
  }
  ChooseStep([this, highlighted](std::uint16_t chosen) {
    ChangeSteps(kInsertCaption, kInsertQuestion,
                [&](tables::StepList& steps, std::vector<tables::BrokenReference>& broken) {
                  return steps.InsertBefore(static_cast<std::size_t>(highlighted), chosen, Squad(),
                                            Lookup(), broken);
                });
  });
}

// `direction` is -1 for up and 1 for down; the step's content moves with it.
void StrategyForm::MoveStep(int direction) {
  const int highlighted = Highlighted();
  if (highlighted < 0) {
    QApplication::beep();
    return;
  }
  ChangeSteps(kMoveCaption, kMoveQuestion,
              [&](tables::StepList& steps, std::vector<tables::BrokenReference>& broken) {
                return steps.Move(static_cast<std::size_t>(highlighted), direction, broken);
              });
}

void StrategyForm::ChangeSteps(const char* caption, const char* question,
                               const StepChange& change) {
  // Works on a copy, so a refusal or a "No" leaves list_ exactly as it was.
  tables::StepList changed = list_;
  std::vector<tables::BrokenReference> broken;
  const std::optional<std::size_t> highlighted = change(changed, broken);
  if (!highlighted) {
    QApplication::beep();
    return;
  }
  // Nothing is asked when no reference breaks; the change is applied at once.
  if (!broken.empty() && !AskKeeping(caption, question, broken)) return;
  list_ = std::move(changed);
  ShowSteps(static_cast<int>(*highlighted));
}

// Unlike ChangeSteps, a deletion is always confirmed. The details name the content steps that go
// too and each reference that breaks.
void StrategyForm::DeleteStep() {
  const int highlighted = Highlighted();
  if (highlighted < 0) {
    QApplication::beep();
    return;
  }
  const auto index = static_cast<std::size_t>(highlighted);
  QMessageBox question(QMessageBox::Question, kDeleteStepCaption, kDeleteStepQuestion,
                       QMessageBox::Yes | QMessageBox::No, this);
  QStringList details;
  // Block gives the step's range [from, to); a range such as {4, 7} spans three steps, so the
  // step's content goes with it.
  const auto [from, to] = list_.Block(index);
  if (to - from > 1) details << QString(kContentGoes).arg(Text(list_.At(index).order));
  tables::StepList removed = list_;
  // Removal is done on a copy, which is kept only if the designer says yes.
  const std::vector<tables::BrokenReference> broken = removed.Remove(index);
  for (const tables::BrokenReference& reference : broken) {
    details << Describe(reference);
  }
  if (!details.isEmpty()) question.setInformativeText(details.join('\n'));
  if (question.exec() != QMessageBox::Yes) return;
  list_ = std::move(removed);
  // The same position stays highlighted, or the new last step; an emptied list gives -1 and
  // nothing is highlighted.
  ShowSteps(std::min(highlighted, static_cast<int>(list_.Size()) - 1));
}

// reference.was indexes list_, so this must be called before list_ is replaced, as ChangeSteps and
// DeleteStep do.
QString StrategyForm::Describe(const tables::BrokenReference& reference) const {
  // As the designer sees the steps now, before the change.
  const QString step = Text(list_.At(reference.was).order);
  const QString named = Text(reference.named);
  const bool target = reference.field == tables::BrokenReference::Field::kTarget;
  switch (reference.why) {
    case tables::BrokenReference::Why::kStepGone:
      return QString(target ? kTargetCleared : kJumpCleared).arg(step, named);
    case tables::BrokenReference::Why::kCannotBeWritten:
      return QString(target ? kTargetUnwritable : kJumpUnwritable).arg(step, named);
    // The message names %1 twice; arg fills every %1 with the step.
    case tables::BrokenReference::Why::kSourceAfter: return QString(kSourceAfter).arg(step, named);
  }
  // Reached only for a reason outside the enumeration: the message is empty.
  return {};
}

bool StrategyForm::AskKeeping(const char* caption, const char* question,
                              const std::vector<tables::BrokenReference>& broken) {
  QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                  this);
  QStringList details;
  for (const tables::BrokenReference& reference : broken) {
    details << Describe(reference);
  }
  box.setInformativeText(details.join('\n'));
  return box.exec() == QMessageBox::Yes;
}

// The window gets the strategy's id and the name as typed, even if it is not yet stored.
void StrategyForm::EditTarget() {
  const int highlighted = Highlighted();
  if (highlighted < 0) {
    QApplication::beep();
    return;
  }
  const auto index = static_cast<std::size_t>(highlighted);
  OpenModal(new TargetAssignmentWindow(
      Session(), list_, index, static_cast<std::uint16_t>(Read(Record().data(), "STRATEGYID")),
      name_->text(), [this, index](const TargetAssignment& assigned) {
        // The index captured when the window opened gets the new target criterion, reference and
        // failure jump.
        list_.SetTargetAssignment(index, assigned.criterion, assigned.reference,
                                  assigned.failureGoto);
        ShowSteps(static_cast<int>(index));
      }));
}

// The steps have no bound widget, so list_ is written into the record bytes here when the form
// stores.
void StrategyForm::StoreUnbound(unsigned char* record) { list_.Store(record); }

} // namespace kvn::kvfm
