// The strategy list and form, the target-assignment window and the database
// overview driven as a designer drives them, checked against the bytes that
// land in the strategies table; and a plan built here from nothing, loaded
// by the engine and followed by a character in kvtest.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>

#include "dbformat/records.h"
#include "editor/qt/actions.h"
#include "editor/qt/goals.h"
#include "editor/qt/option_group.h"
#include "editor/qt/overview_window.h"
#include "editor/qt/problems_panel.h"
#include "editor/qt/reference_spin.h"
#include "editor/qt/strategies.h"
#include "editor/qt/target_assignment_window.h"
#include "editor/tables/strategy_steps.h"
#include "kvfm_fixture.h"
#include "kvn.h"

using namespace kvn;
using namespace kvn::kvfm;
using namespace kvn::kvfm::test;

namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::StrategyRecord;
using tables::TableKind;

// Builds a goal from the goals table's blank record, so every field besides the identifier,
// importance and description keeps the blank record's value.
GoalRecord GoalOf(std::uint8_t id, std::uint8_t importance, const char* description) {
  GoalRecord goal = GoalRecord::Decode(tables::BlankRecord(TableKind::kGoals).data());
  goal.ITSELF = id;
  goal.IMPORTANCE = importance;
  goal.DESCR = description;
  return goal;
}

// Starts from the record that NewStrategy(id) makes, so the name, goal and type are the only
// header fields set here. Steps fill ACTIONS from slot 0 on; later slots keep their new-record
// values. In these tests a step entry reads as action, target criterion, source step and jump: {4,
// 0, 0, 3} is action 4 jumping to step 3. The vector may hold no more entries than ACTIONS has
// slots.
StrategyRecord StrategyOf(std::uint16_t id, const char* name, std::uint8_t goal,
                          std::vector<db::StrategyActionEntry> steps, std::uint8_t type = 0) {
  StrategyRecord strategy = StrategyRecord::Decode(tables::NewStrategy(id).data());
  strategy.STRNAME = name;
  strategy.GOALITSELF = goal;
  strategy._TYPE = type;
  for (std::size_t i = 0; i < steps.size(); ++i) strategy.ACTIONS[i] = steps[i];
  return strategy;
}

// Records lie back to back with no header, so record i starts at i * kLength; the caller keeps
// index below table.size() / kLength.
StrategyRecord StoredStrategy(const Bytes& table, std::size_t index) {
  return StrategyRecord::Decode(table.data() + index * StrategyRecord::kLength);
}

// Callback handed to InitActionLib in the kvtest plan test; it returns 1 whatever pointer it is
// given.
int DefaultAction(void*) { return 1; }

} // namespace

// Each test runs against a frame opened fresh in init and closed in cleanup, so no window or undo
// history carries from one test to the next. Questions the windows ask are answered in order from
// answers_, and their texts are collected in shown_ and shownDetails_ for the checks.
class KvfmStrategies : public KvfmFixture {
  Q_OBJECT

private slots:
  // Set once for the whole run, so every message box in every test is answered from answers_
  // instead of waiting for a user.
  void initTestCase() { StartAnsweringMessageBoxes(); }
  void init() { OpenFrame(); }
  void cleanup() { CloseFrame(); }

  void aNewStrategyTakesItsGoalAndIsWrittenWithItsDefaults();
  void stepsAreAppendedWithContentAndStoredInTheEnginesSlots();
  void targetsAndJumpsAreStoredAndShownAgainAfterReopening();
  void deletingAStepRenumbersTheStepsAndTheJumpsToThem();
  void theTypeChangesOnlyWhenTheStepsMayGo();
  void aFullListRefusesAnotherStep();
  void theOverviewShowsGoalsStrategiesAndStepsAndOpensTheirForms();
  void problemsFollowTheTablesAndOpenTheirRecords();
  void problemsNameATableThatCannotBeReadAndRecordsThatShareAnIdentifier();
  void tryInDebuggerStartsKvtestOnTheFolder();
  void aPlanBuiltFromNothingIsFollowedInKvtest();
  void aDesignerWorksInTheListsAndUndoesItStepByStep();
  void stepsMoveWithTheirContentAndAskBeforeATargetWouldComeLater();

private:
  // Returns whatever window is current once the menu command has run, which is the strategies list
  // this menu opens.
  RecordListWindow* OpenStrategies() {
    MenuItem("&Database", "&Strategies...")->trigger();
    return Current<RecordListWindow>();
  }
  // Insert on the strategies list opens an empty form, which becomes the current window.
  StrategyForm* Insert(RecordListWindow* list) {
    Click(list->Button(Request::kInsert));
    return Current<StrategyForm>();
  }
  // Goes to the first record before Change, so the form always opens on row 0 whatever row was
  // current.
  StrategyForm* ChangeFirst(RecordListWindow* list) {
    list->GoToRecord(0);
    Click(list->Button(Request::kChange));
    return Current<StrategyForm>();
  }
  // Appends the row `row` of the lookup list (or, with -1, the dummy).
  void AppendRow(StrategyForm* form, int row) {
    // Append opens a lookup list for the step kind the form holds: actions for an ordinary
    // strategy, strategies once the type is 1.
    Click(form->AppendButton());
    RecordListWindow* list = Current<RecordListWindow>();
    // The dummy is offered only by the actions list, so -1 makes sense only while the form takes
    // actions.
    if (row < 0) {
      Click(qobject_cast<ActionsListWindow*>(list)->DummyButton());
      return;
    }
    // Row numbers count the list as shown, so `row` picks the action in that position, not the
    // action with that identifier.
    list->View()->setCurrentIndex(list->View()->model()->index(row, 0));
    Click(list->Button(Request::kSelect));
  }
  // Content steps such as "2A" are top-level items too, so the list holds one entry per line of
  // the tree, content included.
  static QStringList Column(QTreeWidget* steps, int column) {
    QStringList texts;
    for (int i = 0; i < steps->topLevelItemCount(); ++i) {
      texts << steps->topLevelItem(i)->text(column);
    }
    return texts;
  }
  // `step` is the zero-based row in the tree, content rows counted: with steps 1, 1A, 2 the value
  // 2 opens step 2.
  TargetAssignmentWindow* OpenTarget(StrategyForm* form, int step) {
    form->HighlightStep(step);
    Click(form->TargetButton());
    return Current<TargetAssignmentWindow>();
  }
  static void Enter(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }
};

void KvfmStrategies::aNewStrategyTakesItsGoalAndIsWrittenWithItsDefaults() {
  // A single goal, so the F2 lookup opens with it as the only row and Select takes it without a
  // row being chosen.
  Put(TableKind::kGoals, Encoded<GoalRecord>({GoalOf(3, 7, "Riches")}));
  RecordListWindow* list = OpenStrategies();
  QCOMPARE(list->windowTitle(), QString("Browse the Strategies File"));
  StrategyForm* form = Insert(list);
  QCOMPARE(form->windowTitle(), QString("Update the Strategies File"));
  // A new form has goal 0, which shows no description rather than "(no such record)".
  QCOMPARE(form->GoalDescription()->text(), QString()); // no goal yet
  // Change, Target and the content box stay off while the form has no steps.
  QVERIFY(!form->ChangeButton()->isEnabled());
  QVERIFY(!form->TargetButton()->isEnabled());
  QVERIFY(!form->AppendContent()->isEnabled());
  QTest::keyClicks(form->Name(), "Beg for coins and more");
  // The name field keeps 15 characters: "Beg for coins and more" is cut to "Beg for coins a".
  QCOMPARE(form->Name()->text(), QString("Beg for coins a")); // 15 characters

  // 140 is above the field's range and is held to 100, the value later stored in MAXINTEL.
  Type(form->MaxIntelligence(), 140);
  QCOMPARE(form->MaxIntelligence()->value(), 100);
  // F2 in the goal field opens the goals list for lookup; Select writes the chosen goal's
  // identifier, importance and description back into the form.
  QTest::keyClick(form->Goal(), Qt::Key_F2);
  auto* goals = Current<GoalsListWindow>();
  QCOMPARE(goals->windowTitle(), QString("Goals Table"));
  Click(goals->Button(Request::kSelect));
  QCOMPARE(form->Goal()->value(), 3);
  QCOMPARE(form->GoalImportance()->value(), 7);
  QCOMPARE(form->GoalDescription()->text(), QString("Riches"));
  // An identifier with no goal shows "(no such record)" and resets importance to 0. Typing 3 again
  // brings importance back to 7 for the write.
  Type(form->Goal(), 9); // no such goal
  QCOMPARE(form->GoalDescription()->text(), QString("(no such record)"));
  QCOMPARE(form->GoalImportance()->value(), 0);
  Type(form->Goal(), 3);
  Click(form->OkButton());

  // The table was empty before, so exactly one record's bytes prove the form wrote one record and
  // nothing else.
  const Bytes table = FileBytes(TableKind::kStrategies);
  QCOMPARE(table.size(), StrategyRecord::kLength);
  const StrategyRecord written = StoredStrategy(table, 0);
  // The first strategy in an empty table gets identifier 1.
  QCOMPARE(int(written.STRATEGYID), 1);
  QCOMPARE(QString::fromStdString(written.STRNAME), QString("Beg for coins a"));
  QCOMPARE(int(written.GOALITSELF), 3);
  QCOMPARE(int(written.GOALIMPORTANCE), 7);
  QCOMPARE(int(written.MAXINTEL), 100);
  QCOMPARE(int(written._TYPE), 0);
  QCOMPARE(written.MISCFLAGS, (std::array<std::uint8_t, 4>{0, 255, 255, 255}));
  // With no steps appended, all slots keep the new-record values.
  for (const db::StrategyActionEntry& slot : written.ACTIONS) {
    QCOMPARE(int(slot.ACTIONIDS), 0);
    QCOMPARE(int(slot.TARGETASSIGNMENT), 255);
    QCOMPARE(int(slot.TAKETACFROM), 255);
    QCOMPARE(int(slot.CONDITIONALGOTO), 255);
  }
  // The list refreshes after the form closes and shows the goal's description for the new row.
  QCOMPARE(list->RowCount(), 1);
  QCOMPARE(qobject_cast<StrategiesListWindow*>(list)->GoalDescription()->text(), QString("Riches"));
}

void KvfmStrategies::stepsAreAppendedWithContentAndStoredInTheEnginesSlots() {
  Put(TableKind::kActions,
      Encoded<ActionRecord>({ActionOf(4, "Greet"), ActionOf(5, "Tell", 1), ActionOf(6, "Give")}));
  RecordListWindow* list = OpenStrategies();
  StrategyForm* form = Insert(list);
  QTest::keyClicks(form->Name(), "Chat");
  AppendRow(form, 0);
  // Greet is highlighted after its append and is not verbal, so content cannot be added to it.
  QVERIFY(!form->AppendContent()->isEnabled()); // Greet is not verbal
  AppendRow(form, 1);
  QVERIFY(form->AppendContent()->isEnabled());
  // Checking the box makes the next appended action content of the highlighted verbal step instead
  // of a new step.
  Click(form->AppendContent());
  AppendRow(form, 2);
  // Appending content leaves the verbal step highlighted, so the next append adds a second content
  // step to the same step.
  QCOMPARE(form->Steps()->currentItem()->text(0), QString("2")); // the verbal step stays chosen
  QVERIFY(form->AppendContent()->isChecked());
  // After "2A" Give and "2B" dummy the box goes off again: two content steps are all a verbal step
  // takes here.
  AppendRow(form, -1);
  QVERIFY(!form->AppendContent()->isEnabled()); // 2A and 2B are there
  QCOMPARE(Column(form->Steps(), 0), QStringList({"1", "2", "2A", "2B"}));
  // Content rows show the action's name quoted after a leading space.
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Greet", "Tell", " \"Give\"", " \"**dummy**\""}));
  QCOMPARE(form->Steps()->headerItem()->text(1), QString("Action"));

  // The dummy is content only.
  Click(form->AppendButton());
  // With the content box off, the dummy is refused as an ordinary step and the tree keeps its four
  // rows.
  Click(qobject_cast<ActionsListWindow*>(Current<RecordListWindow>())->DummyButton());
  QCOMPARE(form->Steps()->topLevelItemCount(), 4);

  // A click selects step 1 and a double-click opens the actions list for it. Selecting row 2
  // (Give) replaces the step's action in place, without renumbering.
  const QPoint first = form->Steps()->visualItemRect(form->Steps()->topLevelItem(0)).center();
  QTest::mouseClick(form->Steps()->viewport(), Qt::LeftButton, {}, first);
  QTest::mouseDClick(form->Steps()->viewport(), Qt::LeftButton, {}, first);
  RecordListWindow* actions = Current<RecordListWindow>();
  actions->View()->setCurrentIndex(actions->View()->model()->index(2, 0));
  Click(actions->Button(Request::kSelect));
  QCOMPARE(Column(form->Steps(), 0), QStringList({"1", "2", "2A", "2B"}));
  QCOMPARE(form->Steps()->topLevelItem(0)->text(1), QString("Give"));
  Click(form->OkButton());

  const StrategyRecord written = StoredStrategy(FileBytes(TableKind::kStrategies), 0);
  // Content is stored as its action's identifier with 0x8000 added: Give, 6, is written as 0x8006
  // and the dummy as 0x8000 alone. Slot 4, after the last step, holds 0 and ends the list.
  const int ids[] = {6, 5, 0x8006, 0x8000, 0};
  for (int slot = 0; slot < 5; ++slot) {
    QCOMPARE(int(written.ACTIONS[static_cast<std::size_t>(slot)].ACTIONIDS), ids[slot]);
  }
  // A step written by the form gets 0 in TAKETACFROM; the unused slot after it keeps the
  // new-record value.
  QCOMPARE(int(written.ACTIONS[0].TAKETACFROM), 0);
  QCOMPARE(int(written.ACTIONS[4].TAKETACFROM), 255);

  // The whole form's work is one change: one undo takes it back.
  frame_->activateWindow();
  // Ctrl+Z is the frame's shortcut, so the frame must be active before the key is sent.
  QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  // The insert and every append and change made in the form are undone as one step, so the table
  // is empty again.
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(FileBytes(TableKind::kStrategies), Bytes{});
  // Ctrl+Shift+Z redoes that step, content slot included.
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(int(StoredStrategy(FileBytes(TableKind::kStrategies), 0).ACTIONS[2].ACTIONIDS), 0x8006);
}

void KvfmStrategies::targetsAndJumpsAreStoredAndShownAgainAfterReopening() {
  GoalRecord relative = GoalOf(8, 0, "Equal");
  GoalRecord::ForEachField(relative, [](db::FieldLayout layout, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::int16_t>) {
      if (std::string_view(layout.name) != "ATTREFACT") field = 129;
    }
  });
  // COMPTYPE 1 is what the tooltip shows as "(relative to evaluator)".
  relative.COMPTYPE = 1;
  relative.LWICKEDNESS = -50;
  relative.HWICKEDNESS = 50;
  relative.LUSER1 = relative.HUSER1 = relative.LUSER2 = relative.HUSER2 = relative.LUSER3 =
      relative.HUSER3 = -32766;
  Put(TableKind::kGoals, Encoded<GoalRecord>({GoalOf(1, 5, "Riches"), relative}));
  Put(TableKind::kActions, Encoded<ActionRecord>({ActionOf(4, "Greet"), ActionOf(5, "Tell", 1)}));
  RecordListWindow* list = OpenStrategies();
  StrategyForm* form = Insert(list);
  QTest::keyClicks(form->Name(), "Greetings");
  // Steps 1 to 4 are Greet, Tell, Greet, Greet, so row 3 is step 4.
  for (int row : {0, 1, 0, 0}) AppendRow(form, row);

  TargetAssignmentWindow* target = OpenTarget(form, 3);
  // The title counts steps from 1, so row 3 is "Action No. 4", and it names the strategy by its
  // identifier, 1.
  QCOMPARE(target->windowTitle(), QString("Target Assignment For Action No. 4 In Strategy 1"));
  QCOMPARE(target->Mode()->Value(), 1); // a new step: criterion mode
  QVERIFY(!target->SourceStep()->isEnabled());
  // Option 2 takes the target from another step: it turns the source step field on and the
  // criterion field off.
  Click(target->Mode()->Option(2));
  QVERIFY(target->SourceStep()->isEnabled());
  QVERIFY(!target->Criterion()->isEnabled());
  // The source step is held to the steps the list has, four here.
  Enter(target->SourceStep(), "9");
  QCOMPARE(target->SourceStep()->text(), QString("4")); // held to the list
  Enter(target->SourceStep(), "3");
  Click(target->EndStrategy());
  QVERIFY(!target->FailureGoto()->isEnabled());
  Click(target->OkButton());
  // The tree's tooltip follows the highlighted step and describes the target just set.
  QCOMPARE(form->Steps()->toolTip(), QString("Target for this action is target of action No. 3"));

  target = OpenTarget(form, 0);
  QTest::keyClick(target->Criterion(), Qt::Key_F2);
  auto* criteria = Current<GoalsListWindow>();
  QCOMPARE(criteria->windowTitle(), QString("Criteria Table"));
  Click(criteria->Button(Request::kSelect));
  QCOMPARE(target->Criterion()->value(), 8);
  Click(target->Restrictions()->Option(4));
  Enter(target->FailureGoto(), "2");
  Click(target->OkButton());
  QCOMPARE(form->Steps()->toolTip(),
           QString("Target criteria:  (relative to evaluator) Wickedness from -50 to 50"));

  // Cancel changes nothing.
  target = OpenTarget(form, 1);
  // Changes made before Cancel are dropped, so step 2 keeps 0 for both the criterion and the
  // source step.
  Click(target->Mode()->Option(2));
  Enter(target->SourceStep(), "1");
  Click(target->CancelButton());
  Click(form->OkButton());

  StrategyRecord written = StoredStrategy(FileBytes(TableKind::kStrategies), 0);
  QCOMPARE(int(written.ACTIONS[0].TARGETASSIGNMENT), 8);
  QCOMPARE(int(written.ACTIONS[0].TAKETACFROM), 4);
  QCOMPARE(int(written.ACTIONS[0].CONDITIONALGOTO), 2);
  QCOMPARE(int(written.ACTIONS[1].TARGETASSIGNMENT), 0);
  QCOMPARE(int(written.ACTIONS[1].TAKETACFROM), 0);
  QCOMPARE(int(written.ACTIONS[3].TAKETACFROM), 3);
  QCOMPARE(int(written.ACTIONS[3].CONDITIONALGOTO), 255);

  // Reopening rebuilds each target window from the stored bytes, so these checks show what the
  // record alone holds.
  form = ChangeFirst(list);
  target = OpenTarget(form, 3);
  QCOMPARE(target->Mode()->Value(), 2);
  QCOMPARE(target->SourceStep()->text(), QString("3"));
  QVERIFY(target->EndStrategy()->isChecked());
  QCOMPARE(target->FailureGoto()->text(), QString("0"));
  Click(target->CancelButton());
  // A step that takes the default target shows the stored reference "0" and opens on the source
  // step.
  target = OpenTarget(form, 1);
  QCOMPARE(target->Mode()->Value(), 2);
  QCOMPARE(target->SourceStep()->text(), QString("0"));
  Click(target->CancelButton());
  target = OpenTarget(form, 0);
  QCOMPARE(target->Mode()->Value(), 1);
  QCOMPARE(target->Restrictions()->Value(), 4);
  Click(target->CancelButton());
  Click(form->CancelButton());
}

// Step 1 of Visit jumps to step 3 (Leave); removing step 2 must bring that jump down to 2.
void KvfmStrategies::deletingAStepRenumbersTheStepsAndTheJumpsToThem() {
  Put(TableKind::kActions,
      Encoded<ActionRecord>({ActionOf(4, "Greet"), ActionOf(5, "Bow"), ActionOf(6, "Leave")}));
  Put(TableKind::kStrategies,
      Encoded<StrategyRecord>(
          {StrategyOf(2, "Visit", 1, {{4, 0, 0, 3}, {5, 0, 0, 0}, {6, 0, 0, 0}}),
           StrategyOf(3, "Late", 1, {{44, 0, 0, 0}})}));
  RecordListWindow* list = OpenStrategies();
  QCOMPARE(list->RowCount(), 2);
  StrategyForm* form = ChangeFirst(list);
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Greet", "Bow", "Leave"}));
  form->HighlightStep(1);
  // The first Delete is refused and leaves three steps; the second is accepted. Each asks the same
  // question.
  answers_ << QMessageBox::No << QMessageBox::Yes;
  Click(form->DeleteButton());
  QCOMPARE(form->Steps()->topLevelItemCount(), 3);
  Click(form->DeleteButton());
  QCOMPARE(shown_, QStringList({"Are you sure?", "Are you sure?"}));
  QCOMPARE(Column(form->Steps(), 0), QStringList({"1", "2"}));
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Greet", "Leave"}));
  Click(form->OkButton());
  const StrategyRecord written = StoredStrategy(FileBytes(TableKind::kStrategies), 0);
  QCOMPARE(int(written.ACTIONS[0].CONDITIONALGOTO), 2); // Leave is step 2 now
  QCOMPARE(int(written.ACTIONS[1].ACTIONIDS), 6);
  // The steps close up, and the slot after the new last step is cleared to 0.
  QCOMPARE(int(written.ACTIONS[2].ACTIONIDS), 0);

  // A step whose action is gone is named so and written back as it was.
  list->GoToRecord(1);
  Click(list->Button(Request::kChange));
  form = Current<StrategyForm>();
  QCOMPARE(Column(form->Steps(), 1), QStringList({"!Action not found!"}));
  Click(form->OkButton());
  // Saving does not drop or change a step whose action is missing.
  QCOMPARE(int(StoredStrategy(FileBytes(TableKind::kStrategies), 1).ACTIONS[0].ACTIONIDS), 44);
}

void KvfmStrategies::theTypeChangesOnlyWhenTheStepsMayGo() {
  Put(TableKind::kActions, Encoded<ActionRecord>({ActionOf(4, "Greet")}));
  Put(TableKind::kStrategies,
      Encoded<StrategyRecord>({StrategyOf(2, "Visit", 1, {{4, 0, 0, 0}}),
                               StrategyOf(3, "Mob", 1, {{2, 0, 0, 0}, {9, 0, 0, 0}}, 1)}));
  RecordListWindow* list = OpenStrategies();
  StrategyForm* form = ChangeFirst(list);
  // Answering No puts the type option back to 0 and keeps the steps.
  answers_ << QMessageBox::No;
  Click(form->Type()->Option(1));
  QCOMPARE(shown_.last(),
           QString("Changing the strategy type will delete current components. Continue?"));
  QCOMPARE(form->Type()->Value(), 0);
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Greet"}));
  answers_ << QMessageBox::Yes;
  // Answering Yes clears every step, because steps of one type cannot stand as steps of the other.
  Click(form->Type()->Option(1));
  QCOMPARE(form->Type()->Value(), 1);
  QCOMPARE(form->Steps()->topLevelItemCount(), 0);
  QCOMPARE(form->Steps()->headerItem()->text(1), QString("Component Strategy"));
  // In type 1 the append lookup lists strategies, and its row 0 is Visit, the strategy being
  // edited.
  AppendRow(form, 0); // the strategies list: Visit itself
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Visit"}));
  Click(form->OkButton());
  StrategyRecord written = StoredStrategy(FileBytes(TableKind::kStrategies), 0);
  QCOMPARE(int(written._TYPE), 1);
  QCOMPARE(int(written.ACTIONS[0].ACTIONIDS), 2);

  list->GoToRecord(1);
  Click(list->Button(Request::kChange));
  // A missing component strategy is named with a trailing space, unlike a missing action.
  QCOMPARE(Column(Current<StrategyForm>()->Steps(), 1),
           QStringList({"Visit", "!Strategy not found! "}));
  Click(Current<StrategyForm>()->CancelButton());

  // The list's "Squad" box asks the same before the steps go.
  QTableView* rows = list->View();
  // The Squad column is the last one, and it is checked for Mob, whose type is 1.
  const int squad = rows->model()->columnCount() - 1;
  QCOMPARE(rows->model()->headerData(squad, Qt::Horizontal).toString(), QString("Squad"));
  QCOMPARE(rows->model()->index(1, squad).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  // Space on the current cell toggles the check box. The events are processed three times so the
  // question and the write it leads to finish before the bytes are compared.
  const auto toggle = [&] {
    frame_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
    rows->setCurrentIndex(rows->model()->index(1, squad));
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Space);
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
  };
  const Bytes before = FileBytes(TableKind::kStrategies);
  answers_ << QMessageBox::No;
  toggle();
  // No leaves the table byte for byte as it was.
  QCOMPARE(FileBytes(TableKind::kStrategies), before);
  answers_ << QMessageBox::Yes;
  // Yes sets Mob to type 0 and clears its steps, so slot 0 goes back to action 0 with jump 255.
  toggle();
  QCOMPARE(shown_.mid(shown_.size() - 2),
           QStringList(2, "Changing the strategy type will delete current components. Continue?"));
  written = StoredStrategy(FileBytes(TableKind::kStrategies), 1);
  QCOMPARE(int(written._TYPE), 0);
  QCOMPARE(int(written.ACTIONS[0].ACTIONIDS), 0);
  QCOMPARE(int(written.ACTIONS[0].CONDITIONALGOTO), 255);
}

void KvfmStrategies::aFullListRefusesAnotherStep() {
  Put(TableKind::kActions, Encoded<ActionRecord>({ActionOf(4, "Greet")}));
  StrategyRecord full = StrategyOf(2, "Busy", 1, {});
  // Every slot is filled, so the form opens with the most steps a strategy can hold.
  for (auto& slot : full.ACTIONS) slot = {4, 0, 0, 0};
  Put(TableKind::kStrategies, Encoded<StrategyRecord>({full}));
  StrategyForm* form = ChangeFirst(OpenStrategies());
  // 99 rows, numbered 1 to 99, one per slot.
  QCOMPARE(form->Steps()->topLevelItemCount(), 99);
  QCOMPARE(form->Steps()->topLevelItem(98)->text(0), QString("99"));
  // The refusal is a message with only OK to answer.
  answers_ << QMessageBox::Ok;
  Click(form->AppendButton());
  QCOMPARE(shown_.last(), QString("A strategy holds at most 99 steps: no step can be added."));
  // The append is refused before any lookup list opens, so the form stays current.
  QCOMPARE(Current<StrategyForm>(), form); // no list opened
  Click(form->CancelButton());
}

void KvfmStrategies::theOverviewShowsGoalsStrategiesAndStepsAndOpensTheirForms() {
  Put(TableKind::kGoals, Encoded<GoalRecord>({GoalOf(1, 5, "Revenge"), GoalOf(2, 3, "Alone")}));
  Put(TableKind::kActions, Encoded<ActionRecord>({ActionOf(4, "Greet"), ActionOf(5, "Tell", 1)}));
  Put(TableKind::kStrategies,
      Encoded<StrategyRecord>({StrategyOf(
          6, "Feud", 1, {{4, 0, 0, 0}, {4, 0, 0, 0}, {5, 3, 0, 1}, {0x8004, 0, 1, 255}})}));
  MenuItem("&Database", "&Overview...")->trigger();
  auto* overview = Current<OverviewWindow>();
  QVERIFY(overview);
  QCOMPARE(overview->windowTitle(), QString("Database Overview"));
  QAbstractItemModel* model = overview->Model();
  QCOMPARE(model->rowCount(), 2);
  QCOMPARE(model->index(0, 0).data().toString(), QString("Alone"));
  QCOMPARE(model->rowCount(model->index(0, 0)), 0); // a goal without strategies
  const QModelIndex revenge = model->index(1, 0);
  const QModelIndex feud = model->index(0, 0, revenge);
  QCOMPARE(feud.data().toString(), QString("Feud"));
  // Content is a child of its step, so Feud has three rows, not four.
  QCOMPARE(model->rowCount(feud), 3);
  const QModelIndex tell = model->index(2, 0, feud);
  QCOMPARE(tell.data().toString(), QString("Tell - criterion 3 (branching)"));
  const QModelIndex content = model->index(0, 0, tell);
  QCOMPARE(content.data().toString(), QString("\"Greet\" - target of action No. 1 (branching)"));
  // The two rows with a jump or an end carry an icon; step 1, with jump 0, has none.
  QVERIFY(!tell.data(Qt::DecorationRole).value<QIcon>().isNull());    // the up icon
  QVERIFY(!content.data(Qt::DecorationRole).value<QIcon>().isNull()); // the exit icon
  QVERIFY(model->index(0, 0, feud).data(Qt::DecorationRole).isNull());
  // Steps show in blue and goals in red.
  QCOMPARE(tell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
  QCOMPARE(revenge.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));

  QTreeView* tree = overview->Tree();
  // The overview opens fully expanded.
  QVERIFY(tree->isExpanded(feud));
  Click(overview->ContractButton());
  QVERIFY(!tree->isExpanded(revenge));
  // After Contract, a double-click on Revenge expands that row alone; Feud under it stays closed
  // until Expand.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(revenge).center());
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(revenge).center());
  QVERIFY(tree->isExpanded(revenge));
  QVERIFY(!tree->isExpanded(feud));
  Click(overview->ExpandButton());
  QVERIFY(tree->isExpanded(tell));

  tree->setCurrentIndex(tell);
  // Change is off on a step row and works on strategy rows, where it opens the strategy's form.
  QVERIFY(!overview->Button(Request::kChange)->isEnabled());
  tree->setCurrentIndex(feud);
  Click(overview->Button(Request::kChange));
  auto* form = Current<StrategyForm>();
  QVERIFY(form);
  // Typed at the end of the name, " on" gives "Feud on". The overview reloads when it is current
  // again, so the wait comes before the model is read.
  QTest::keyClicks(form->Name(), " on");
  Click(form->OkButton());
  QTRY_COMPARE(Current<OverviewWindow>(), overview);
  QCOMPARE(model->index(0, 0, model->index(1, 0)).data().toString(), QString("Feud on"));

  tree->setCurrentIndex(model->index(0, 0));
  // With a goal row current, Insert opens a new goal form.
  Click(overview->Button(Request::kInsert));
  auto* goal = Current<GoalForm>();
  QVERIFY(goal);
  QTest::keyClicks(goal->Description(), "Fame");
  Type(goal->Spin("IMPORTANCE"), 2);
  Click(goal->OkButton());
  QTRY_COMPARE(Current<OverviewWindow>(), overview);
  QCOMPARE(model->rowCount(), 3);
  QCOMPARE(model->index(1, 0).data().toString(), QString("Fame"));

  // After Fame's insert, Revenge is row 2 and "Feud on" its first child. The model drops a
  // strategy once it is deleted.
  tree->setCurrentIndex(model->index(0, 0, model->index(2, 0)));
  answers_ << QMessageBox::Yes;
  Click(overview->Button(Request::kDelete));
  QCOMPARE(model->rowCount(model->index(2, 0)), 0); // a deleted strategy is not shown
}

void KvfmStrategies::problemsFollowTheTablesAndOpenTheirRecords() {
  Put(TableKind::kGoals, Encoded<GoalRecord>({GoalOf(1, 5, "Revenge")}));
  Put(TableKind::kActions, Encoded<ActionRecord>({ActionOf(4, "Greet")}));
  Put(TableKind::kStrategies,
      Encoded<StrategyRecord>({StrategyOf(2, "Visit", 1, {{4, 0, 0, 0}, {9, 0, 0, 0}}),
                               StrategyOf(5, "Mob", 1, {{6, 0, 0, 0}}, 1),
                               StrategyOf(6, "Crowd", 1, {{5, 0, 0, 0}}, 1)}));
  // The panel checks the tables as they are put and lists a problem per line.
  ProblemsPanel* panel = frame_->Problems();
  QVERIFY(MenuItem("&Window", "&Problems"));
  QTRY_COMPARE(panel->List()->count(), 2);
  // The record is counted from 1, while the slot in ACTIONS[1] is counted from 0: the second step
  // of the first record.
  QCOMPARE(panel->List()->item(0)->text(),
           QString("kvstr.db record 1 (STR:STRATEGYID 2): STR:ACTIONS[1]: action 9 does not "
                   "exist"));
  // Mob's component is Crowd and Crowd's is Mob, so the two squads contain each other.
  QVERIFY(panel->List()->item(1)->text().endsWith(
      "squad strategies contain themselves: strategy 5 -> strategy 6 -> strategy 5"));

  panel->List()->setCurrentRow(0);
  // Return on a problem opens the record it names.
  QTest::keyClick(panel->List(), Qt::Key_Return);
  auto* form = Current<StrategyForm>();
  QVERIFY(form);
  QCOMPARE(form->Name()->text(), QString("Visit"));
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Greet", "!Action not found!"}));
  // Deleting the step with the missing action and saving makes the panel drop that problem and
  // keep the other.
  form->HighlightStep(1);
  answers_ << QMessageBox::Yes;
  Click(form->DeleteButton());
  Click(form->OkButton());
  QTRY_COMPARE(panel->List()->count(), 1);
  QVERIFY(panel->List()->item(0)->text().contains("squad strategies contain themselves"));
}

// A table that exists but cannot be read is no folder without problems; two
// live strategies with one identifier are named by their records, and the
// later one opens.
void KvfmStrategies::problemsNameATableThatCannotBeReadAndRecordsThatShareAnIdentifier() {
  Put(TableKind::kGoals, Encoded<GoalRecord>({GoalOf(1, 5, "Revenge")}));
  // A folder named like the actions table exists but cannot be read as a file. Its read error is
  // the system's text for EISDIR.
  QVERIFY(QDir(folder_->path()).mkdir("kvact.db"));
  Put(TableKind::kStrategies, Encoded<StrategyRecord>({StrategyOf(2, "Visit", 1, {{4, 0, 0, 0}}),
                                                       StrategyOf(2, "Call", 1, {{4, 0, 0, 0}})}));
  ProblemsPanel* panel = frame_->Problems();
  QTRY_COMPARE(panel->List()->count(), 2);
  QCOMPARE(panel->List()->item(0)->text(),
           QString("kvact.db: cannot be read: ") + std::strerror(EISDIR));
  QCOMPARE(panel->List()->item(1)->text(),
           QString("kvstr.db record 2 (STR:STRATEGYID 2): STR:STRATEGYID 2 is also record 1's; a "
                   "lookup by identifier finds only one of them"));
  // The second problem names record 2, so opening it shows "Call" rather than "Visit", the first
  // record with that identifier.
  panel->List()->setCurrentRow(1);
  QTest::keyClick(panel->List(), Qt::Key_Return);
  auto* form = Current<StrategyForm>();
  QVERIFY(form);
  QCOMPARE(form->Name()->text(), QString("Call"));
}

void KvfmStrategies::tryInDebuggerStartsKvtestOnTheFolder() {
  // The temporary folder starts empty, so the first try finds no program and says so.
  QTemporaryDir bin;
  frame_->SetDebuggerProgram(bin.filePath("kvtest"));
  answers_ << QMessageBox::Ok;
  MenuItem("&Database", "Try in &Debugger")->trigger();
  QVERIFY(shown_.last().startsWith("The debugger kvtest was not found at "));

  // A stand-in that notes how it was started.
  QFile program(bin.filePath("kvtest"));
  QVERIFY(program.open(QIODevice::WriteOnly));
  // The script writes each argument it gets on its own line to the arguments file, so the file
  // shows how the frame started the debugger.
  program.write(
      QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(bin.filePath("arguments")).toUtf8());
  program.close();
  // Without the owner execute bit the script could not be started.
  program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
  MenuItem("&Database", "Try in &Debugger")->trigger();
  QFile arguments(bin.filePath("arguments"));
  // The program runs apart from the test, so the file is polled until it has content.
  QTRY_VERIFY(arguments.exists() && arguments.size() > 0);
  QVERIFY(arguments.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromUtf8(arguments.readAll()), "--definitions\n" + folder_->path() + "\n");
}

void KvfmStrategies::aPlanBuiltFromNothingIsFollowedInKvtest() {
  CopyTablesFrom(KVN_SAMPLE_TABLES); // the sample game's tables, as built next to kvtest
  // Reads the identifier in column 0 of the last row; in this test a record just inserted is the
  // last row of its list.
  const auto lastRow = [](RecordListWindow* list) {
    return list->View()->model()->index(list->RowCount() - 1, 0).data().toInt();
  };
  // Selects the row whose column 0 holds `id`, then presses Select.
  const auto choose = [](RecordListWindow* list, int id) {
    for (int row = 0; row < list->RowCount(); ++row) {
      if (list->View()->model()->index(row, 0).data().toInt() == id) {
        list->View()->setCurrentIndex(list->View()->model()->index(row, 0));
      }
    }
    Click(list->Button(Request::kSelect));
  };

  // A goal, a criterion and two actions.
  MenuItem("&Database", "&Goals...")->trigger();
  auto* goals = qobject_cast<GoalsListWindow*>(Current<RecordListWindow>());
  Click(goals->Button(Request::kInsert));
  auto* goalForm = Current<GoalForm>();
  QTest::keyClicks(goalForm->Description(), "Envy");
  Type(goalForm->Spin("IMPORTANCE"), 9);
  // Tab 1 of the goal form holds the attribute ranges; Envy asks for beauty 60 to 100.
  goalForm->Tabs()->setCurrentIndex(1);
  Type(goalForm->Spin("LBEAUTY"), 60);
  Type(goalForm->Spin("HBEAUTY"), 100);
  Click(goalForm->OkButton());
  const int envy = lastRow(goals);
  MenuItem("&Database", "&Target Criteria...")->trigger();
  auto* criteria = qobject_cast<GoalsListWindow*>(Current<RecordListWindow>());
  Click(criteria->Button(Request::kInsert));
  goalForm = Current<GoalForm>();
  QTest::keyClicks(goalForm->Description(), "Plain");
  goalForm->Tabs()->setCurrentIndex(1);
  // The criterion Plain takes beauty 0 to 20.
  Type(goalForm->Spin("LBEAUTY"), 0);
  Type(goalForm->Spin("HBEAUTY"), 20);
  Click(goalForm->OkButton());
  const int plain = lastRow(criteria);
  MenuItem("&Database", "&Actions...")->trigger();
  auto* actions = Current<RecordListWindow>();
  // Both actions are made verbal with function module 1, so either can take content.
  for (const auto& [name, label] : {std::pair{"Gossip", "Statement"}, {"Jeer", "Tease"}}) {
    Click(actions->Button(Request::kInsert));
    auto* action = Current<ActionForm>();
    QTest::keyClicks(action->Name(), name);
    Click(action->Type()->Option(1)); // "Verbal"
    Type(action->Spin("FUNCTIONMODULE"), 1);
    QTest::keyClicks(action->FunctionLabel(), label);
    Click(action->OkButton());
  }
  const int jeer = lastRow(actions);
  // The two actions were inserted one after the other, and Gossip gets the identifier just before
  // Jeer's.
  const int gossip = jeer - 1;

  // The plan: gossip to a plain one about a jeer (or, when that cannot be
  // done, go on at once), then jeer at the one gossiped to.
  RecordListWindow* strategies = OpenStrategies();
  StrategyForm* form = Insert(strategies);
  QTest::keyClicks(form->Name(), "Spread gossip");
  QTest::keyClick(form->Goal(), Qt::Key_F2);
  choose(Current<RecordListWindow>(), envy);
  Click(form->AppendButton());
  choose(Current<RecordListWindow>(), gossip);
  // Checking the box makes the next append, Jeer, content of Gossip: step 1A.
  Click(form->AppendContent());
  Click(form->AppendButton());
  choose(Current<RecordListWindow>(), jeer);
  // The second click unchecks the box, so the following Jeer is step 2 and not a second content
  // step.
  Click(form->AppendContent()); // one content step is enough
  Click(form->AppendButton());
  choose(Current<RecordListWindow>(), jeer);
  QCOMPARE(Column(form->Steps(), 0), QStringList({"1", "1A", "2"}));
  TargetAssignmentWindow* target = OpenTarget(form, 0);
  // Step 1 aims at someone meeting Plain and goes on to step 2 when that fails.
  Type(target->Criterion(), plain);
  Enter(target->FailureGoto(), "2");
  Click(target->OkButton());
  target = OpenTarget(form, 2);
  // Step 2 takes its target from step 1, so Jeer goes to the one gossiped to.
  Click(target->Mode()->Option(2));
  Enter(target->SourceStep(), "1");
  Click(target->OkButton());
  Click(form->OkButton());
  const int spread = lastRow(strategies);

  MenuItem("&Database", "&Overview...")->trigger();
  QAbstractItemModel* overview = Current<OverviewWindow>()->Model();
  // A recursive exact match over the whole tree, so the name must be unique for one hit.
  const QModelIndexList found =
      overview->match(overview->index(0, 0), Qt::DisplayRole, "Spread gossip", -1,
                      Qt::MatchExactly | Qt::MatchRecursive);
  QCOMPARE(found.size(), 1);
  QCOMPARE(found[0].parent().data().toString(), QString("Envy"));
  QCOMPARE(overview->index(0, 0, found[0]).data().toString(),
           QString("Gossip - criterion %1 Plain (branching)").arg(plain));
  QCOMPARE(overview->index(1, 0, found[0]).data().toString(),
           QString("Jeer - target of action No. 1"));

  const QByteArray folder = (folder_->path() + "/").toLocal8Bit();
  // The engine reads tables from the folder path with a trailing slash; both calls return 1 on
  // success.
  QCOMPARE(SetDefinitionsDirectory(folder.constData()), 1);
  QCOMPARE(InitActionLib(DefaultAction), 1);
  // The engine loads the strategy by the identifier the list showed for it.
  Strategy* plan = CreateStrategy(nullptr, static_cast<unsigned short>(spread));
  QVERIFY(plan);
  QCOMPARE(int(plan->GetGoal().id), envy);
  _ActionNode* first = plan->GetActionList();
  // Two nodes: content is not a node of its own but hangs off Gossip as the reported action.
  QVERIFY(first && first->next && !first->next->next);
  QCOMPARE(int(first->action.GetID()), gossip);
  QVERIFY(first->action.GetReported1Ptr());
  QCOMPARE(int(first->action.GetReported1Ptr()->GetID()), jeer);
  QCOMPARE(int(first->next->action.GetID()), jeer);
  // The action list is freed before the strategy itself, and the library lists last.
  plan->FreeActionList();
  delete plan;
  FreeLibLists();

  const QString story = RunKvtest(
      KVTEST_PROGRAM, "create Ann beauty=50\ncreate Bob beauty=80\ncreate Cid beauty=10\nturn 2\n");
  QVERIFY2(story.contains("Looking at Bob, Ann thinks:\n\"I think I'll try Spread gossip on this "
                          "person. \"\n"),
           qPrintable(story));
  // The gossip about a jeer goes to the plain one, who is then jeered at.
  const qsizetype told = story.indexOf("Ann tells Cid the following:\n");
  QVERIFY2(told >= 0, qPrintable(story));
  // The yell must come after the telling, so the search starts at the telling's position.
  QVERIFY2(story.indexOf("Ann yells to Cid:\n", told) > told, qPrintable(story));
  QVERIFY2(story.contains("(Ann accomplished Jeer)\n"), qPrintable(story));
}

void KvfmStrategies::aDesignerWorksInTheListsAndUndoesItStepByStep() {
  CopyTablesFrom(KVN_SAMPLE_TABLES);
  const Bytes original = FileBytes(TableKind::kStrategies);
  // Finds the strategy by identifier in the table as it is now; a record that is not found comes
  // back as a default-made record.
  const auto stored = [this](std::uint16_t id) {
    const Bytes table = FileBytes(TableKind::kStrategies);
    for (std::size_t i = 0; i < table.size() / StrategyRecord::kLength; ++i) {
      if (StoredStrategy(table, i).STRATEGYID == id) return StoredStrategy(table, i);
    }
    return StrategyRecord{};
  };
  RecordListWindow* list = OpenStrategies();
  QTableView* rows = list->View();

  // "Extort" found by typing in the filter, and its importance changed in the list.
  QTest::keyClick(rows, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(list->FilterBox()->hasFocus());
  QTest::keyClicks(list->FilterBox(), "ext");
  QCOMPARE(list->RowCount(), 1);
  QCOMPARE(rows->model()->index(0, 1).data().toString(), QString("Extort"));
  QCOMPARE(rows->model()->index(0, 4).data().toString(), QString("001 Item acquisition"));
  // Down leaves the filter for the rows. Typing in the importance cell starts an edit, and Return
  // commits it.
  QTest::keyClick(list->FilterBox(), Qt::Key_Down);
  rows->setCurrentIndex(rows->model()->index(0, 3));
  QTest::keyClicks(rows, "7");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTRY_COMPARE(int(stored(4).GOALIMPORTANCE), 7);
  // Return here only ends the cell edit and does not open the form.
  QCOMPARE(Current<RecordListWindow>(), list); // Enter took the number, and opened no form
  QCOMPARE(rows->model()->index(0, 3).data().toString(), QString("7"));

  // In "Lift", step 1 jumps to step 2 when it fails; a step inserted before
  // step 2 keeps it jumping to the same step, now step 3.
  list->FilterBox()->clear();
  QTest::keyClicks(list->FilterBox(), "lift");
  // Return in the filter opens the single row left, Lift, in its form.
  QTest::keyClick(list->FilterBox(), Qt::Key_Return);
  StrategyForm* form = Current<StrategyForm>();
  QVERIFY(form);
  QCOMPARE(form->Steps()->topLevelItem(0)->text(3), QString("2 Knock down"));
  form->HighlightStep(1);
  // Insert puts the new step before the highlighted step 2, and the jumps after it move up by one.
  Click(form->InsertButton());
  RecordListWindow* actions = Current<RecordListWindow>();
  QTest::keyClicks(actions->FilterBox(), "give");
  QTest::keyClick(actions->FilterBox(), Qt::Key_Return);
  QCOMPARE(Column(form->Steps(), 0), QStringList({"1", "2", "3", "4"}));
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Steal", "Give", "Knock down", "Take"}));
  // Step 1's failure jump still names Knock down, now step 3.
  QCOMPARE(form->Steps()->topLevelItem(0)->text(3), QString("3 Knock down"));
  QCOMPARE(form->Steps()->currentItem()->text(1), QString("Give"));

  // The new step's target criterion picked by name.
  Click(form->TargetButton());
  auto* target = Current<TargetAssignmentWindow>();
  QCOMPARE(target->Heading()->text(), QString("Step 2: Give, in Lift"));
  // The offscreen platform lets the frame go inactive as lists close.
  frame_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  target->Criterion()->setFocus();
  target->Criterion()->selectAll();
  // The completer matches "hench" against the criteria's shown names, such as "030 Henchman". Down
  // and Return choose the one offer, which sets both the number and the name.
  QTest::keyClicks(target->Criterion(), "hench");
  QAbstractItemView* offered = target->Criterion()->Completer()->popup();
  QTRY_VERIFY(offered->isVisible());
  QCOMPARE(offered->model()->rowCount(), 1);
  QCOMPARE(offered->model()->index(0, 0).data().toString(), QString("030 Henchman"));
  QTest::keyClick(offered, Qt::Key_Down);
  QTest::keyClick(offered, Qt::Key_Return);
  QCOMPARE(target->Criterion()->value(), 30);
  QCOMPARE(target->CriterionName()->text(), QString("Henchman"));
  Click(target->OkButton());
  QCOMPARE(form->Steps()->topLevelItem(1)->text(2), QString("criterion 30 Henchman"));
  Click(form->OkButton());
  // Lift has identifier 3 and Give identifier 6. Step 1's jump was written as 3 and the old step 3
  // moved to slot 2 with its 255.
  StrategyRecord lift = stored(3);
  QCOMPARE(int(lift.ACTIONS[0].CONDITIONALGOTO), 3);
  QCOMPARE(int(lift.ACTIONS[1].ACTIONIDS), 6);
  QCOMPARE(int(lift.ACTIONS[1].TARGETASSIGNMENT), 30);
  QCOMPARE(int(lift.ACTIONS[2].ACTIONIDS), 3);
  QCOMPARE(int(lift.ACTIONS[2].CONDITIONALGOTO), 255);

  // Undone step by step: the strategy, then the importance.
  frame_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  // Each Ctrl+Z undoes one change: the first takes back the form's save and leaves the importance
  // edit.
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(int(stored(3).ACTIONS[0].CONDITIONALGOTO), 2);
  QCOMPARE(int(stored(4).GOALIMPORTANCE), 7);
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  // The second undo brings the table back to its first bytes.
  QCOMPARE(FileBytes(TableKind::kStrategies), original);
}

void KvfmStrategies::stepsMoveWithTheirContentAndAskBeforeATargetWouldComeLater() {
  Put(TableKind::kActions,
      Encoded<ActionRecord>({ActionOf(4, "Greet"), ActionOf(5, "Tell", 1), ActionOf(6, "Give")}));
  // 1 Greet, 2 Tell with its content Give, 3 Greet aimed at the target of step 1.
  Put(TableKind::kStrategies,
      Encoded<StrategyRecord>({StrategyOf(
          2, "Visit", 1, {{4, 0, 0, 0}, {5, 0, 0, 1}, {0x8006, 0, 0, 0}, {4, 0, 1, 0}})}));
  // Visit's steps are 1 Greet; 2 Tell, which jumps to step 1; 2A Give; and 3 Greet.
  StrategyForm* form = ChangeFirst(OpenStrategies());
  form->HighlightStep(0);
  QVERIFY(!form->MoveUpButton()->isEnabled());
  // Moving down skips the whole of the next step, content included. Tell's jump to Greet follows
  // it to step 2, and the last Greet's source follows too.
  Click(form->MoveDownButton()); // past step 2 and its content
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Tell", " \"Give\"", "Greet", "Greet"}));
  QCOMPARE(Column(form->Steps(), 3), QStringList({"2 Greet", "", "", ""}));
  QCOMPARE(form->Steps()->topLevelItem(3)->text(2), QString("target of action No. 2"));
  // The moved step stays highlighted under its new number.
  QCOMPARE(form->Steps()->currentItem()->text(0), QString("2"));

  // Step 3 takes its target from step 2: moved above it, it would take it from later.
  form->HighlightStep(3);
  answers_ << QMessageBox::No << QMessageBox::Yes;
  // The move is asked about with the reason in the details. No leaves the order, and the second
  // press, answered Yes, moves it.
  Click(form->MoveUpButton());
  QVERIFY(shownDetails_.last().contains(
      "Step 3 takes its target from step 2, which would come after it"));
  QCOMPARE(Column(form->Steps(), 1), QStringList({"Tell", " \"Give\"", "Greet", "Greet"}));
  Click(form->MoveUpButton());
  QCOMPARE(shown_, QStringList({"Move the step?", "Move the step?"}));
  // The moved step's source becomes the row now numbered 3.
  QCOMPARE(form->Steps()->topLevelItem(2)->text(2), QString("target of action No. 3"));

  // A step's action typed in place, by name; a jump named as its step is typed.
  frame_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  form->HighlightStep(1);
  form->Steps()->setFocus();
  // F2 starts an in-place edit of the highlighted row's action. A line edit has its old text
  // selected so the typed name replaces it.
  QTest::keyClick(form->Steps(), Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor && form->Steps()->isAncestorOf(editor));
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  QTest::keyClicks(editor, "tell");
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_COMPARE(form->Steps()->topLevelItem(1)->text(1), QString(" \"Tell\""));
  TargetAssignmentWindow* target = OpenTarget(form, 0);
  // Typing a step number shows that step's name; "1A" names the content step, quoted like other
  // content.
  Enter(target->FailureGoto(), "3");
  QCOMPARE(target->FailureGotoName()->text(), QString("Greet"));
  Enter(target->FailureGoto(), "1A");
  QCOMPARE(target->FailureGotoName()->text(), QString("\"Tell\""));
  Click(target->CancelButton());

  // Deleting step 1 takes its content along and says so.
  form->HighlightStep(0);
  answers_ << QMessageBox::Yes;
  // Step 1's content is removed with it, and the question's details say so.
  Click(form->DeleteButton());
  QVERIFY(shownDetails_.last().contains("The content steps of step 1 go with it."));
  QCOMPARE(Column(form->Steps(), 0), QStringList({"1", "2"}));
  Click(form->OkButton());
  const StrategyRecord written = StoredStrategy(FileBytes(TableKind::kStrategies), 0);
  QCOMPARE(int(written.ACTIONS[0].ACTIONIDS), 4);
  // The surviving step's source is written as 2, its new number.
  QCOMPARE(int(written.ACTIONS[0].TAKETACFROM), 2);
  QCOMPARE(int(written.ACTIONS[1].ACTIONIDS), 4);
  QCOMPARE(int(written.ACTIONS[1].CONDITIONALGOTO), 0); // jumped to the deleted step
  QCOMPARE(int(written.ACTIONS[2].ACTIONIDS), 0);
}

QTEST_MAIN(KvfmStrategies)
#include "strategy_windows_test.moc"
