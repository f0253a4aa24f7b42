// The goal, criteria and action windows driven as a designer drives them,
// checked against the bytes that land in the tables, and a goal, a criterion
// and an action made here, used by the engine and by kvtest in a turn.
#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>

#include "dbformat/records.h"
#include "editor/qt/actions.h"
#include "editor/qt/goals.h"
#include "editor/qt/option_group.h"
#include "editor/qt/record_list_window.h"
#include "editor/qt/reference_spin.h"
#include "editor/qt/used_by_window.h"
#include "kvfm_fixture.h"
#include "kvn.h"

using namespace kvn;
using namespace kvn::kvfm;
using namespace kvn::kvfm::test;

namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::ParamRecord;
using db::StrategyRecord;
using tables::TableKind;

// A goal as the form makes a new one, written down from the table's layout:
// every limit 129 ("no limit"), the user-defined ones -32766, the rest 0.
GoalRecord NewGoal(std::uint8_t id, std::uint8_t importance, const char* description) {
  // Starts from zero bytes and writes only the listed ranges, so every other byte stays 0.
  Bytes bytes(GoalRecord::kLength, 0);
  // Writes a 16-bit value low byte first, taking negatives as two's complement.
  const auto put = [&](std::size_t offset, std::int16_t value) {
    bytes[offset] = static_cast<unsigned char>(value & 0xFF);
    bytes[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
  };
  // Limits are 16-bit fields from offset 7 to 45, then 49 and 51, then 55 to 89; the user-defined
  // ones sit at 147 to 157.
  for (std::size_t offset = 7; offset < 47; offset += 2) put(offset, 129);
  put(49, 129);
  put(51, 129);
  for (std::size_t offset = 55; offset < 91; offset += 2) put(offset, 129);
  for (std::size_t offset = 147; offset < 159; offset += 2) put(offset, -32766);
  // Decoding gives the record as the form would make it, then the id, importance and description
  // are set.
  GoalRecord goal = GoalRecord::Decode(bytes.data());
  goal.ITSELF = id;
  goal.IMPORTANCE = importance;
  goal.DESCR = description;
  return goal;
}

// A strategy whose first step runs the given action against the given criterion, with goal
// importance fixed at 9 and max intelligence at 100.
StrategyRecord StrategyOf(std::uint16_t id, const char* name, std::uint8_t goal,
                          std::uint16_t action, std::uint8_t criterion) {
  StrategyRecord strategy;
  strategy.STRATEGYID = id;
  strategy.STRNAME = name;
  strategy.GOALITSELF = goal;
  strategy.GOALIMPORTANCE = 9;
  strategy.MAXINTEL = 100;
  strategy.ACTIONS[0] = {action, criterion, 0, 0};
  return strategy;
}

// Action callback for InitActionLib that returns 1 for every action.
int DefaultAction(void*) { return 1; }

} // namespace

// Each test opens a fresh frame in init and closes it in cleanup, so no window carries over.
// Message boxes are answered from the queue set up once for the whole run.
class KvfmGoalsAndActions : public KvfmFixture {
  Q_OBJECT

private slots:
  void initTestCase() { StartAnsweringMessageBoxes(); }
  void init() { OpenFrame(); }
  void cleanup() { CloseFrame(); }

  void goalsAndCriteriaAreNumberedByModeAndMadeWithoutLimits();
  void limitRowsShowCheckMarksAndClearToNoLimit();
  void aChangedImportanceIsNoticedOnce();
  void anIncludedGoalIsTypedOrChosenAndAMissingOneIsReset();
  void theIdentityFlagNamesAnActionBesideTheChosenFlag();
  void actionsAreMadeWithTheirDefaultsTypesAndModules();
  void deletingNamesTheRecordsThatStillReferAndUsedByOpensThem();
  void listsNameWhatTheyReferToAndTakeAGoalsImportanceInTheRows();
  void aReferenceIsNamedOrMarkedAsItIsTyped();
  void aGoalACriterionAndAnActionMadeHereAreUsedByKvtestInATurn();

private:
  // Goals and target criteria share one list window class, and the menu item picks which mode
  // opens.
  GoalsListWindow* OpenGoals(const char* item) {
    MenuItem("&Database", item)->trigger();
    return qobject_cast<GoalsListWindow*>(Current<RecordListWindow>());
  }
  ActionsListWindow* OpenActions() {
    MenuItem("&Database", "&Actions...")->trigger();
    return qobject_cast<ActionsListWindow*>(Current<RecordListWindow>());
  }
  // Insert opens the goal form for a new record, which becomes the current window.
  GoalForm* InsertGoal(RecordListWindow* list) {
    Click(list->Button(Request::kInsert));
    return Current<GoalForm>();
  }
  // Switches tabs and types the low limit, then the high one, whose field name swaps the leading L
  // for H: LWICKEDNESS gives HWICKEDNESS.
  static void TypeLimits(GoalForm* form, int tab, const char* lowField, int low, int high) {
    form->Tabs()->setCurrentIndex(tab);
    Type(form->Spin(lowField), low);
    Type(form->Spin(("H" + std::string(lowField + 1)).c_str()), high);
  }
  // Selects a row by setting the view's current index in column 0.
  static void ChooseRow(RecordListWindow* list, int row) {
    list->View()->setCurrentIndex(list->View()->model()->index(row, 0));
  }
  // Compares the vertical centres of both widgets in window coordinates; being within one option
  // height counts as beside.
  static bool IsBeside(QWidget* widget, QWidget* option) {
    return qAbs(widget->mapTo(widget->window(), QPoint(0, widget->height() / 2)).y() -
                option->mapTo(option->window(), QPoint(0, option->height() / 2)).y()) <
           option->height();
  }
};

// Criteria are numbered by group: the first inventory criterion is 200 and the first common one is
// 1.
void KvfmGoalsAndActions::goalsAndCriteriaAreNumberedByModeAndMadeWithoutLimits() {
  GoalsListWindow* criteria = OpenGoals("&Target Criteria...");
  QCOMPARE(criteria->windowTitle(), QString("Criteria Table"));
  QVERIFY(criteria->CriteriaGroupChoice()->isVisible());
  Click(criteria->CriteriaGroupChoice()->Option(1)); // "Inventory Related"
  GoalForm* form = InsertGoal(criteria);
  QCOMPARE(form->windowTitle(), QString("Goal / Criteria Update  (New)"));
  // In criteria mode the form hides importance and the allowed environment.
  QVERIFY(!form->Spin("IMPORTANCE")->isVisible());
  QVERIFY(!form->Options("ALLOWEDENVIRONMENT")->isVisible());
  QTest::keyClicks(form->Description(), "Gold");
  Click(form->OkButton());
  const Bytes gold = Encoded<GoalRecord>({NewGoal(200, 0, "Gold")});
  QCOMPARE(FileBytes(TableKind::kGoals), gold); // the first inventory criterion is 200

  Click(criteria->CriteriaGroupChoice()->Option(0)); // "Common"
  // Switching to Common shows none of the inventory criteria.
  QCOMPARE(criteria->RowCount(), 0);
  form = InsertGoal(criteria);
  QTest::keyClicks(form->Description(), "Plain");
  Click(form->OkButton());
  const Bytes plain = Encoded<GoalRecord>({NewGoal(1, 0, "Plain")});
  QCOMPARE(FileBytes(TableKind::kGoals), Cat(gold, plain));

  // The goals list has no group choice and shows none of the criteria.
  GoalsListWindow* goals = OpenGoals("&Goals...");
  QCOMPARE(goals->windowTitle(), QString("Goals Table"));
  QVERIFY(!goals->CriteriaGroupChoice());
  QCOMPARE(goals->RowCount(), 0);
  form = InsertGoal(goals);
  QTest::keyClicks(form->Description(), "Jealousy");
  Click(form->OkButton()); // importance 0: refused
  QCOMPARE(Current<GoalForm>(), form);
  // The refused form stays open with focus on importance, and nothing is written.
  QVERIFY(form->Spin("IMPORTANCE")->hasFocus());
  QCOMPARE(FileBytes(TableKind::kGoals), Cat(gold, plain));
  Type(form->Spin("IMPORTANCE"), 9);
  Click(form->OkButton());
  // Jealousy takes 2, the number after Plain's 1.
  QCOMPARE(FileBytes(TableKind::kGoals),
           Cat(Cat(gold, plain), Encoded<GoalRecord>({NewGoal(2, 9, "Jealousy")})));
  QCOMPARE(goals->RowCount(), 1);
  QCOMPARE(goals->View()->model()->index(0, 0).data().toString(), QString("002"));
  // The criteria list, still in Common mode, holds Plain alone.
  QCOMPARE(criteria->RowCount(), 1);
}

// The stored criterion sets user-defined attitude and second user limits, plus a limit the form
// does not show, which must survive the edit.
void KvfmGoalsAndActions::limitRowsShowCheckMarksAndClearToNoLimit() {
  GoalRecord stored = NewGoal(30, 0, "Henchman");
  stored.LUSERDEFATT = 10;
  stored.HUSERDEFATT = 20;
  stored.LUSER2 = 5;
  stored.HUSER2 = 7;
  stored.LSEEMMEAN = 44; // a limit the form does not offer
  Put(TableKind::kGoals, Encoded<GoalRecord>({stored}));
  // Naming the second user parameter in the ini file and reloading the names makes its label read
  // Fame; the unnamed one keeps a numbered label.
  QFile ini(config_->filePath("kvfmp.ini"));
  QVERIFY(ini.open(QIODevice::WriteOnly));
  ini.write("[UserParm]\nParameter2=Fame\n");
  ini.close();
  frame_->Session().ReloadUserParameterNames();

  GoalsListWindow* criteria = OpenGoals("&Target Criteria...");
  Click(criteria->Button(Request::kChange));
  auto* form = Current<GoalForm>();
  QCOMPARE(form->windowTitle(), QString("Goal / Criteria Update  (Henchman)"));
  const struct {
    int low;
    int high;
    bool marked;
  } cases[] = {{-20, 20, true}, {0, 129, false}, {100, 100, true}, {101, 50, false}};
  // The check mark shows whether each pair counts as a limit: -20..20 and 100..100 do, while
  // 0..129 and 101..50 do not.
  for (const auto& c : cases) {
    TypeLimits(form, 1, "LWICKEDNESS", c.low, c.high);
    QCOMPARE(form->CheckMark("LWICKEDNESS")->isVisible(), c.marked);
  }
  // The limit finally kept is 50 to 100.
  TypeLimits(form, 1, "LWICKEDNESS", 50, 100);

  form->Tabs()->setCurrentIndex(2);
  QVERIFY(form->CheckMark("LUSERDEFATT")->isVisible());
  QVERIFY(!form->CheckMark("LATT2EVAL")->isVisible());
  // Clearing the user-defined attitude row writes 129 to both of its limits; clearing a user limit
  // writes -32766.
  Click(form->ClearButton("LUSERDEFATT"));
  QVERIFY(!form->CheckMark("LUSERDEFATT")->isVisible());

  form->Tabs()->setCurrentIndex(3);
  QCOMPARE(form->UserLimitLabel(0)->text(), QString("Parameter 1"));
  QCOMPARE(form->UserLimitLabel(1)->text(), QString("Fame"));
  Click(form->ClearButton("LUSER2"));
  Type(form->Spin("HUSER3"), 40000); // beyond the field's type: the last digit is refused
  QCOMPARE(form->Spin("HUSER3")->value(), 4000);
  Click(form->OkButton());

  // Starting from the stored record shows that every other field, LSEEMMEAN's 44 among them, is
  // written back unchanged.
  GoalRecord expected = stored;
  expected.LWICKEDNESS = 50;
  expected.HWICKEDNESS = 100;
  expected.LUSERDEFATT = expected.HUSERDEFATT = 129;
  expected.LUSER2 = expected.HUSER2 = -32766;
  expected.HUSER3 = 4000;
  QCOMPARE(FileBytes(TableKind::kGoals), Encoded<GoalRecord>({expected}));
}

// The notice appears when a changed importance is accepted with OK, so its answer is queued first.
void KvfmGoalsAndActions::aChangedImportanceIsNoticedOnce() {
  Put(TableKind::kGoals, Encoded<GoalRecord>({NewGoal(1, 5, "Item acquisition")}));
  GoalsListWindow* goals = OpenGoals("&Goals...");
  Click(goals->Button(Request::kChange));
  Type(Current<GoalForm>()->Spin("IMPORTANCE"), 7);
  answers_ << QMessageBox::Ok;
  Click(Current<GoalForm>()->OkButton());
  QCOMPARE(shown_, QStringList{"\nGoal importance was changed.\nTo update linked strategies, \n"
                               "enter and exit through OK button.\n"});
  // Only the importance changes, from 5 to 7.
  QCOMPARE(FileBytes(TableKind::kGoals), Encoded<GoalRecord>({NewGoal(1, 7, "Item acquisition")}));

  // Neither an unchanged importance nor a new goal is noticed: no box is answered.
  Click(goals->Button(Request::kChange));
  // An unchanged goal and then a new one are saved; neither shows the notice, so only one message
  // remains.
  Click(Current<GoalForm>()->OkButton());
  Type(InsertGoal(goals)->Spin("IMPORTANCE"), 3);
  QTest::keyClicks(Current<GoalForm>()->Description(), "Fame");
  Click(Current<GoalForm>()->OkButton());
  QCOMPARE(goals->RowCount(), 2);
  QCOMPARE(shown_.size(), 1);
}

// Goal 3 includes 250, which names no record; 34 is a criterion with importance 0.
void KvfmGoalsAndActions::anIncludedGoalIsTypedOrChosenAndAMissingOneIsReset() {
  GoalRecord warband = NewGoal(3, 8, "Warband's foe");
  warband.INCGOALID = 250;
  Put(TableKind::kGoals,
      Encoded<GoalRecord>({NewGoal(2, 8, "Hated foe"), warband, NewGoal(34, 0, "Warlord")}));
  GoalsListWindow* goals = OpenGoals("&Goals...");
  goals->GoToRecord(1);
  Click(goals->Button(Request::kChange));
  auto* form = Current<GoalForm>();
  QSpinBox* included = form->Spin("INCGOALID");
  QCOMPARE(included->value(), 250); // kept until edited, though it names no goal
  QCOMPARE(form->IncludedGoalDescription()->text(), QString("(no such record)"));

  // Typing an existing id names it, while typing the missing 250 resets the entry to 0 with no
  // description.
  Type(included, 2);
  QCOMPARE(form->IncludedGoalDescription()->text(), QString("Hated foe"));
  Type(included, 250);
  QCOMPARE(included->value(), 0);
  QCOMPARE(form->IncludedGoalDescription()->text(), QString());

  // F2 opens a lookup in the form's own mode with Select shown and disables the form until it
  // closes; of the three records, the goals list shows two.
  QTest::keyClick(included, Qt::Key_F2);
  auto* lookup = qobject_cast<GoalsListWindow*>(Current<RecordListWindow>());
  QCOMPARE(lookup->windowTitle(), QString("Goals Table")); // the form's own mode
  QVERIFY(lookup->Button(Request::kSelect)->isVisible());
  QVERIFY(!form->isEnabled());
  QCOMPARE(lookup->RowCount(), 2);
  ChooseRow(lookup, 0);
  Click(lookup->Button(Request::kSelect));
  QCOMPARE(included->value(), 2);
  QCOMPARE(form->IncludedGoalDescription()->text(), QString("Hated foe"));
  QTest::keyClick(included, Qt::Key_F2);
  Click(Current<RecordListWindow>()->CloseButton()); // nothing chosen includes nothing
  QCOMPARE(included->value(), 0);
  QCOMPARE(form->IncludedGoalDescription()->text(), QString());

  // The form is enabled again only later, so the test waits for it.
  QTRY_VERIFY(form->isEnabled());
  Type(included, 34); // a criterion may be typed
  QCOMPARE(form->IncludedGoalDescription()->text(), QString("Warlord"));
  Click(form->OkButton());
  // Only record 3's included goal changes, from 250 to 34.
  warband.INCGOALID = 34;
  QCOMPARE(FileBytes(TableKind::kGoals),
           Encoded<GoalRecord>({NewGoal(2, 8, "Hated foe"), warband, NewGoal(34, 0, "Warlord")}));
}

// The action entry appears only for flag options that ask for one, placed beside the chosen
// option.
void KvfmGoalsAndActions::theIdentityFlagNamesAnActionBesideTheChosenFlag() {
  Put(TableKind::kActions,
      Encoded<ActionRecord>({ActionOf(3, "Knock down"), ActionOf(13, "Threaten", 1)}));
  GoalsListWindow* criteria = OpenGoals("&Target Criteria...");
  GoalForm* form = InsertGoal(criteria);
  OptionGroup* flag = form->Options("IDENTITYFLAG1");
  QSpinBox* action = form->Spin("IDFLAG2");
  QVERIFY(!action->isVisible());

  Click(flag->Option(1));
  QVERIFY(action->isVisible());
  // The entry moves after layout, so its position is waited for.
  QTRY_VERIFY(IsBeside(action, flag->Option(1)));
  QTest::keyClick(action, Qt::Key_F2);
  auto* actions = qobject_cast<ActionsListWindow*>(Current<RecordListWindow>());
  // Opened as a lookup for this entry, the actions list offers a dummy choice.
  QVERIFY(actions->DummyButton()->isVisible());
  ChooseRow(actions, 1);
  actions->View()->setFocus(); // a lookup opens with the cursor in its filter
  // Return on the chosen row selects it, giving action 13.
  QTest::keyClick(actions->View(), Qt::Key_Return);
  QCOMPARE(action->value(), 13);

  QTRY_VERIFY(form->isEnabled());
  Click(flag->Option(2));
  QTRY_VERIFY(IsBeside(action, flag->Option(2)));
  QTest::keyClick(action, Qt::Key_F2);
  Click(qobject_cast<ActionsListWindow*>(Current<RecordListWindow>())->DummyButton());
  QCOMPARE(action->value(), 0); // the dummy: no action at all
  QTRY_VERIFY(form->isEnabled());
  Type(action, 13);
  // Option 0 hides the entry but keeps its value.
  Click(flag->Option(0));
  QVERIFY(!action->isVisible());
  QTest::keyClicks(form->Description(), "Marked");
  Click(form->OkButton());
  GoalRecord expected = NewGoal(1, 0, "Marked");
  expected.IDFLAG2 = 13; // kept, though no flag asks for it
  QCOMPARE(FileBytes(TableKind::kGoals), Encoded<GoalRecord>({expected}));

  // "Previous value" in the entry beside a flag recalls the entry, not the flag.
  form = InsertGoal(criteria);
  Click(form->Options("IDENTITYFLAG1")->Option(1));
  form->Spin("IDFLAG2")->setFocus();
  // Previous value, triggered from the frame, recalls 13 into the entry and leaves the flag at 1.
  frame_->NavigationAction(NavigationCommand::kPreviousValue)->trigger();
  QCOMPARE(form->Spin("IDFLAG2")->value(), 13);
  QCOMPARE(form->Options("IDENTITYFLAG1")->Value(), std::optional<int>(1));
}

// Modules 1 and 300 exist in the parameters table; the stored action 10 has type 2, listed as
// Commercial.
void KvfmGoalsAndActions::actionsAreMadeWithTheirDefaultsTypesAndModules() {
  Put(TableKind::kParams, Encoded<ParamRecord>({{1, 1, "kvtest", 0}, {1, 300, "big.so", 0}}));
  Put(TableKind::kActions, Encoded<ActionRecord>({ActionOf(10, "Offer deal", 2)}));
  ActionsListWindow* actions = OpenActions();
  QCOMPARE(actions->windowTitle(), QString("Browse the Actions File"));
  // Opened from the menu rather than as a lookup, the list hides the dummy and Select buttons.
  QVERIFY(!actions->DummyButton()->isVisible());
  QVERIFY(!actions->Button(Request::kSelect)->isVisible());
  QCOMPARE(actions->TypeName()->text(), QString("Commercial"));

  Click(actions->Button(Request::kInsert));
  auto* form = Current<ActionForm>();
  QCOMPARE(form->windowTitle(), QString("Update the Actions File  (New)"));
  // A new action starts as Vital with attitudes -100 to 100 and the default module, and the
  // Commercial option is not offered.
  QVERIFY(form->Type()->Option(4)->isChecked()); // "Vital"
  QVERIFY(!form->Type()->Option(2)->isVisible());
  QCOMPARE(form->Spin("MINATTITUDE")->value(), -100);
  QCOMPARE(form->Spin("MAXATTITUDE")->value(), 100);
  QCOMPARE(form->ModuleName()->text(), QString("Kv.dll (default)"));

  // The name is cut to 20 characters, leaving "Jeer at the very ric".
  QTest::keyClicks(form->Name(), "Jeer at the very rich ones");
  QSpinBox* module = form->Spin("FUNCTIONMODULE");
  QTest::keyClick(module, Qt::Key_F2);
  auto* modules = Current<RecordListWindow>();
  QCOMPARE(modules->windowTitle(), QString("Run-Time Modules Table"));
  ChooseRow(modules, 1);
  Click(modules->Button(Request::kSelect));
  QCOMPARE(module->value(), 44); // one byte of 300
  // 300 - 256 = 44, and no module has that id.
  QCOMPARE(form->ModuleName()->text(), QString("(no such record)"));
  QTRY_VERIFY(form->isEnabled());
  Type(module, 1);
  QCOMPARE(form->ModuleName()->text(), QString("kvtest"));
  Type(form->Spin("ATTITUDECHANGE"), -95); // -90..90: the last digit is refused
  Click(form->Type()->Option(5));
  QTest::keyClicks(form->FunctionLabel(), "Tease");
  Click(form->OkButton());

  // The new action takes 11, after 10, and the refused digit leaves -9.
  ActionRecord expected = ActionOf(11, "Jeer at the very ric", 5);
  expected.ATTITUDECHANGE = -9;
  expected.FUNCTIONMODULE = 1;
  expected.FUNCTIONLABEL = "Tease";
  QCOMPARE(FileBytes(TableKind::kActions),
           Encoded<ActionRecord>({ActionOf(10, "Offer deal", 2), expected}));
  actions->GoToRecord(1);
  QCOMPARE(actions->TypeName()->text(), QString("Undefined")); // "Other" in the form
  QCOMPARE(actions->AttitudeRange()->text(), QString("Attitude From -100 To 100"));

  Click(actions->Button(Request::kChange));
  QVERIFY(Current<ActionForm>()->Type()->Option(5)->isChecked());
  Click(Current<ActionForm>()->CancelButton());
  // The hidden "Commercial" is kept by a form that does not change the type.
  actions->GoToRecord(0);
  Click(actions->Button(Request::kChange));
  QVERIFY(!Current<ActionForm>()->Type()->Option(4)->isChecked()); // none of those offered
  // Saving with only the difficulty changed keeps type 2.
  Type(Current<ActionForm>()->Spin("DIFFICULTY"), 7);
  Click(Current<ActionForm>()->OkButton());
  ActionRecord deal = ActionOf(10, "Offer deal", 2);
  deal.DIFFICULTY = 7;
  QCOMPARE(FileBytes(TableKind::kActions), Encoded<ActionRecord>({deal, expected}));
}

// Goal 4 includes 99 and action 4 uses module 7; neither exists, which shows how lists mark
// missing references.
void KvfmGoalsAndActions::listsNameWhatTheyReferToAndTakeAGoalsImportanceInTheRows() {
  GoalRecord warband = NewGoal(3, 8, "Warband's foe");
  warband.INCGOALID = 34;
  GoalRecord missing = NewGoal(4, 2, "Lost");
  missing.INCGOALID = 99;
  Put(TableKind::kGoals, Encoded<GoalRecord>({warband, missing, NewGoal(34, 0, "Warlord")}));
  Put(TableKind::kParams, Encoded<ParamRecord>({ParamRecord{1, 1, "kvtest", 0}}));
  ActionRecord knock = ActionOf(3, "Knock down");
  knock.FUNCTIONMODULE = 1;
  ActionRecord lost = ActionOf(4, "Lost");
  lost.FUNCTIONMODULE = 7;
  Put(TableKind::kActions, Encoded<ActionRecord>({ActionOf(2, "Take"), knock, lost}));

  GoalsListWindow* goals = OpenGoals("&Goals...");
  QAbstractItemModel* rows = goals->View()->model();
  QCOMPARE(rows->headerData(3, Qt::Horizontal).toString(), QString("Included Goal"));
  // Reference columns show the padded id and the record's name; when no record exists they show
  // only the id, in another colour.
  QCOMPARE(rows->index(0, 3).data().toString(), QString("034 Warlord"));
  QCOMPARE(rows->index(1, 3).data().toString(), QString("099"));
  QVERIFY(rows->index(1, 3).data(Qt::ForegroundRole).isValid()); // marked: no such goal
  // The importance: two digits, never 0, and the goal form's notice once it changed.
  answers_ << QMessageBox::Ok;
  // Entering 0 is refused and leaves 8 with no notice; 7 is taken and the goal form's notice shows
  // once.
  EditCell(goals->View(), 0, 1, "0");
  QCOMPARE(GoalRecord::Decode(FileBytes(TableKind::kGoals).data()).IMPORTANCE, 8);
  QVERIFY(shown_.isEmpty());
  EditCell(goals->View(), 0, 1, "7");
  QCOMPARE(GoalRecord::Decode(FileBytes(TableKind::kGoals).data()).IMPORTANCE, 7);
  QCOMPARE(shown_.size(), 1);
  QVERIFY(shown_[0].contains("Goal importance was changed."));
  GoalsListWindow* criteria = OpenGoals("&Target Criteria...");
  // The importance cell cannot be edited in the criteria list.
  QVERIFY(!(criteria->View()->model()->index(0, 1).flags() & Qt::ItemIsEditable));

  MenuItem("&Database", "&Actions...")->trigger();
  QAbstractItemModel* actions = Current<RecordListWindow>()->View()->model();
  QCOMPARE(actions->headerData(8, Qt::Horizontal).toString(), QString("Function Module"));
  // Module 0 shows as the default, and an id with no record shows only the number plus a tooltip.
  QCOMPARE(actions->index(0, 8).data().toString(), QString("0 Kv.dll (default)"));
  QCOMPARE(actions->index(1, 8).data().toString(), QString("1 kvtest"));
  QCOMPARE(actions->index(2, 8).data().toString(), QString("7"));
  QCOMPARE(actions->index(2, 8).data(Qt::ToolTipRole).toString(),
           QString("No record has this identifier."));
}

// Record 0, Hated foe, opens with no included goal.
void KvfmGoalsAndActions::aReferenceIsNamedOrMarkedAsItIsTyped() {
  Put(TableKind::kGoals, Encoded<GoalRecord>({NewGoal(2, 8, "Hated foe"), NewGoal(3, 8, "Warband"),
                                              NewGoal(34, 0, "Warlord")}));
  GoalsListWindow* goals = OpenGoals("&Goals...");
  Click(goals->Button(Request::kChange));
  auto* form = Current<GoalForm>();
  auto* included = qobject_cast<ReferenceSpin*>(form->Spin("INCGOALID"));
  QVERIFY(included);
  // Goals are offered by number and name, as the list of the form's kind holds them.
  QStringList offered;
  // The completer offers only what the goals list holds, so criterion 34 is absent.
  QAbstractItemModel* choices = included->Completer()->model();
  for (int row = 0; row < choices->rowCount(); ++row) {
    offered << choices->index(row, 0).data().toString();
  }
  QCOMPARE(offered, QStringList({"002 Hated foe", "003 Warband"}));
  // The frame must be active for typed keys to reach the focused entry.
  frame_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  included->setFocus();
  included->selectAll();
  // The description follows each keystroke: 3 names Warband, 34 names the criterion Warlord and
  // 340 names nothing. The value changes only when the entry is committed.
  QTest::keyClicks(included, "3");
  QCOMPARE(form->IncludedGoalDescription()->text(), QString("Warband"));
  QTest::keyClicks(included, "4");
  QCOMPARE(form->IncludedGoalDescription()->text(), QString("Warlord")); // any record counts
  QTest::keyClicks(included, "0");
  QCOMPARE(form->IncludedGoalDescription()->text(), QString("(no such record)"));
  QCOMPARE(included->value(), 0); // not entered yet
  // A name typed whole counts as its number.
  included->selectAll();
  // A whole name, in any case, is taken as that record's number when Return commits it.
  QTest::keyClicks(included, "hated foe");
  QTest::keyClick(included, Qt::Key_Return);
  QCOMPARE(included->value(), 2);
  QCOMPARE(form->IncludedGoalDescription()->text(), QString("Hated foe"));
  Click(form->CancelButton());
}

// Action 11 is referred to by goal 5's identity flag and by strategy 15's first step; action 7
// only by strategy 6.
void KvfmGoalsAndActions::deletingNamesTheRecordsThatStillReferAndUsedByOpensThem() {
  GoalRecord mockery = NewGoal(5, 3, "Mockery target");
  mockery.IDENTITYFLAG1 = 1;
  mockery.IDFLAG2 = 11;
  Put(TableKind::kGoals, Encoded<GoalRecord>({NewGoal(2, 8, "Hated foe"), mockery}));
  Put(TableKind::kActions, Encoded<ActionRecord>({ActionOf(7, "Kill"), ActionOf(11, "Tease", 1)}));
  Put(TableKind::kStrategies, Encoded<StrategyRecord>({StrategyOf(15, "Taunt", 5, 11, 0),
                                                       StrategyOf(6, "Murder", 2, 7, 0)}));
  ActionsListWindow* actions = OpenActions();
  actions->GoToRecord(1);
  Click(actions->UsedByButton());
  auto* usedBy = Current<UsedByWindow>();
  QCOMPARE(usedBy->windowTitle(), QString("Used By action 11"));
  QCOMPARE(usedBy->RowCount(), 2);
  const auto cell = [&](int row, int column) {
    return usedBy->View()->model()->index(row, column).data().toString();
  };
  QCOMPARE(QStringList({cell(0, 0), cell(0, 1), cell(0, 2), cell(0, 3)}),
           QStringList({"goal", "5", "Mockery target", "action flag"}));
  QCOMPARE(QStringList({cell(1, 0), cell(1, 2), cell(1, 3)}),
           QStringList({"strategy", "Taunt", "step 1"}));

  // Double-clicking the goal row opens the referring record's own form.
  const QRect goalRow = usedBy->View()->visualRect(usedBy->View()->model()->index(0, 2));
  QTest::mouseClick(usedBy->View()->viewport(), Qt::LeftButton, {}, goalRow.center());
  QTest::mouseDClick(usedBy->View()->viewport(), Qt::LeftButton, {}, goalRow.center());
  auto* form = Current<GoalForm>();
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), QString("Goal / Criteria Update  (Mockery target)"));
  QVERIFY(form->Spin("IMPORTANCE")->isVisible()); // a goal opens in goal mode
  Click(form->CancelButton());
  // Closing that form enables the used-by window again, which is waited for.
  QTRY_VERIFY(usedBy->isEnabled());

  frame_->ActivateChild(actions);
  // The first delete is answered No, with the referring records listed as details; the second is
  // answered Yes and goes through.
  answers_ << QMessageBox::No << QMessageBox::Yes;
  Click(actions->Button(Request::kDelete));
  QCOMPARE(shown_.value(0), QString("Are you sure?"));
  QCOMPARE(shownDetails_.value(0), QString("It is still used by:\ngoal 5 \"Mockery target\": "
                                           "action flag\nstrategy 15 \"Taunt\": step 1"));
  QCOMPARE(actions->RowCount(), 2);
  Click(actions->Button(Request::kDelete)); // the delete stays allowed
  QCOMPARE(actions->RowCount(), 1);
  QCOMPARE(usedBy->RowCount(), 2); // they still refer to action 11, which is gone

  actions->GoToRecord(0);
  Click(actions->UsedByButton());
  // Action 7 is used only by the Murder strategy, whose form Open brings up.
  QCOMPARE(Current<UsedByWindow>()->RowCount(), 1);
  Click(Current<UsedByWindow>()->OpenButton());
  QCOMPARE(Current<RecordForm>()->windowTitle(), QString("Update the Strategies File"));
  Click(Current<RecordForm>()->CancelButton());
}

// Records built in the editor are read by the engine and then played by kvtest.
void KvfmGoalsAndActions::aGoalACriterionAndAnActionMadeHereAreUsedByKvtestInATurn() {
  CopyTablesFrom(KVN_SAMPLE_TABLES); // the sample game's tables, as built next to kvtest
  GoalsListWindow* goals = OpenGoals("&Goals...");
  GoalForm* form = InsertGoal(goals);
  QTest::keyClicks(form->Description(), "Jealousy");
  Type(form->Spin("IMPORTANCE"), 9);
  // Jealousy aims at beauty 60 to 100, while the criterion Plain picks beauty 0 to 20.
  TypeLimits(form, 1, "LBEAUTY", 60, 100);
  Click(form->OkButton());
  GoalsListWindow* criteria = OpenGoals("&Target Criteria...");
  form = InsertGoal(criteria);
  QTest::keyClicks(form->Description(), "Plain");
  TypeLimits(form, 1, "LBEAUTY", 0, 20);
  Click(form->OkButton());
  ActionsListWindow* actions = OpenActions();
  Click(actions->Button(Request::kInsert));
  auto* action = Current<ActionForm>();
  QTest::keyClicks(action->Name(), "Jeer");
  Click(action->Type()->Option(1)); // "Verbal"
  Type(action->Spin("ATTITUDECHANGE"), -5);
  Type(action->Spin("DIFFICULTY"), 1);
  QTest::keyClick(action->Spin("FUNCTIONMODULE"), Qt::Key_F2);
  Click(Current<RecordListWindow>()->Button(Request::kSelect)); // kvtest, the only module
  QTest::keyClicks(action->FunctionLabel(), "Tease");
  Click(action->OkButton());

  // Numbered after the sample game's own records.
  const QModelIndex goalRow = goals->View()->model()->index(goals->RowCount() - 1, 0);
  const QModelIndex criterionRow = criteria->View()->model()->index(criteria->RowCount() - 1, 0);
  const QModelIndex actionRow = actions->View()->model()->index(actions->RowCount() - 1, 0);
  // Ids are read from the last row of each list, since new records follow the sample game's.
  const auto goal = static_cast<std::uint8_t>(goalRow.data().toInt());
  const auto criterion = static_cast<std::uint8_t>(criterionRow.data().toInt());
  const auto jeer = static_cast<std::uint16_t>(actionRow.data().toInt());
  // The criterion, made right after the goal, takes the next number.
  QCOMPARE(criterion, goal + 1);

  // The strategy editor comes later: the plan that uses them is written directly.
  Put(TableKind::kStrategies,
      Cat(FileBytes(TableKind::kStrategies),
          Encoded<StrategyRecord>({StrategyOf(40, "Jeer at beauty", goal, jeer, criterion)})));

  const QByteArray folder = (folder_->path() + "/").toLocal8Bit();
  // The engine reads the folder given with a trailing slash, and both loads must return 1.
  QCOMPARE(SetDefinitionsDirectory(folder.constData()), 1);
  QCOMPARE(InitActionLib(DefaultAction), 1);
  const _GoalDefNode* jealousy = GetGoalNode(goal);
  QVERIFY(jealousy);
  QCOMPARE(QString(jealousy->description), QString("Jealousy"));
  QCOMPARE(int(jealousy->importance), 9);
  QCOMPARE(int(jealousy->low.beauty), 60);
  QCOMPARE(int(jealousy->high.beauty), 100);
  QCOMPARE(int(jealousy->low.wickedness), -127); // no limit
  QCOMPARE(int(GetGoalNode(criterion)->high.beauty), 20);
  const _ActionDefNode* jeerNode = GetActionNode(jeer);
  QVERIFY(jeerNode);
  QCOMPARE(QString(jeerNode->name), QString("Jeer"));
  QCOMPARE(int(jeerNode->actionType), 1);
  QCOMPARE(int(jeerNode->attitudeChange), -5);
  QCOMPARE(int(jeerNode->moduleId), 1);
  QCOMPARE(int(jeerNode->minAttitude), -100);
  QCOMPARE(int(jeerNode->maxAttitude), 100);
  // The engine's lists are freed once they have been checked.
  FreeLibLists();

  // Ann, at beauty 50, finds Bob's 80 within the goal's 60 to 100 and Cid's 10 within the
  // criterion's 0 to 20, so the jeer lands on Cid.
  const QString story = RunKvtest(
      KVTEST_PROGRAM, "create Ann beauty=50\ncreate Bob beauty=80\ncreate Cid beauty=10\nturn 1\n");
  // Ann envies Bob his looks, and jeers at the plain one the criterion picks.
  QVERIFY2(story.contains("Looking at Bob, Ann thinks:\n\"I think I'll try Jeer at beauty on this "
                          "person. \"\n"),
           qPrintable(story));
  QVERIFY2(story.contains("Ann yells to Cid:\n"), qPrintable(story));
  QVERIFY2(story.contains("(Ann accomplished Jeer)\n"), qPrintable(story));
}

QTEST_MAIN(KvfmGoalsAndActions)
#include "goal_action_windows_test.moc"
