// The editor's windows driven through their menus, buttons and keys, checked
// against the bytes that land in the table files.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTextBlock>
#include <filesystem>

#include "dbformat/records.h"
#include "editor/qt/about_window.h"
#include "editor/qt/calling_modules.h"
#include "editor/qt/help_window.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/mind_sets.h"
#include "editor/qt/record_list_window.h"
#include "editor/qt/system_parameters_window.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/record_rules.h"
#include "kvfm_fixture.h"

using namespace kvn;
using namespace kvn::kvfm;
using namespace kvn::kvfm::test;

namespace {

using db::MindRecord;
using db::ParamRecord;

// Only the identifier and description are set. Every other field keeps what a default-built
// MindRecord holds, and the expected bytes in the tests rely on that.
MindRecord Mind(std::uint16_t id, const char* description) {
  MindRecord mind;
  mind.MINDID = id;
  mind.DESCR = description;
  return mind;
}

// The four values fill ParamRecord's members in order: group, identifier, description, then 0.
ParamRecord Param(std::uint8_t group, std::uint16_t id, const char* description) {
  return ParamRecord{group, id, description, 0};
}

} // namespace

// Each slot runs between init, which opens a fresh frame on an empty folder, and cleanup, which
// fails the slot if a box came unasked or a queued answer went unused.
class KvfmWindows : public KvfmFixture {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();

  void menusOpenIndependentListsAndCommandsNeedAWindow();
  void recordsAreInsertedChangedAndDeletedThroughTheMindSetWindows();
  void everyChangeIsUndoneAndRedone();
  void modulesAreGroupOneRecordsNumberedOnTheirOwn();
  void aLookupHandsBackTheChosenModule();
  void mindSetLimitsKeepTheirOrder();
  void previousValueRecallsWhatTheFormLastSaved();
  void userParameterNamesAreWrittenToKvfmpIni();
  void listsFollowChangesMadeByAnotherProgram();
  void aTableThatCannotTakeChangesIsNamedAndLeftAlone();
  void cellsAreEditedInTheListWithTheFormsRulesAndUndone();
  void listsSortFilterAndRememberTheirColumns();
  void twoEditorsInsertingAtOnceNeverShareAnIdentifier();
  void helpOpensTheGuideAtTheActiveWindowsPart();
  void theAboutWindowClosesAtAClickOrAfterItsTime();

private:
  // Relies on the list just opened becoming the current subwindow.
  RecordListWindow* OpenMindSets() {
    MenuItem("&Database", "&Mindsets...")->trigger();
    return Current<RecordListWindow>();
  }
};

// Box answering starts once and then serves every slot that follows.
void KvfmWindows::initTestCase() { StartAnsweringMessageBoxes(); }
void KvfmWindows::init() { OpenFrame(); }
void KvfmWindows::cleanup() { CloseFrame(); }

// With no window open, the navigation commands must do nothing, so no subwindow appears. Opening
// the two lists then creates their table files, while the goals table, which no window touched,
// stays absent.
void KvfmWindows::menusOpenIndependentListsAndCommandsNeedAWindow() {
  QCOMPARE(frame_->windowTitle(), QString("Korvane Behavior Engine Data Manager"));
  for (auto command : {NavigationCommand::kFirstPage, NavigationCommand::kInsert,
                       NavigationCommand::kDelete, NavigationCommand::kHelp}) {
    frame_->NavigationAction(command)->trigger();
  }
  QVERIFY(frame_->Area()->subWindowList().isEmpty());

  MenuItem("&File", "Calling &Modules...")->trigger();
  auto* modules = Current<RecordListWindow>();
  RecordListWindow* minds = OpenMindSets();
  QVERIFY(modules && minds && modules != minds);
  QCOMPARE(modules->windowTitle(), QString("Run-Time Modules Table"));
  QCOMPARE(minds->windowTitle(), QString("Browse the MindSets File"));
  QCOMPARE(frame_->Area()->subWindowList().size(), 2);
  QVERIFY(QFile::exists(TablePath(tables::TableKind::kParams)));
  QVERIFY(QFile::exists(TablePath(tables::TableKind::kMinds)));
  QVERIFY(!QFile::exists(TablePath(tables::TableKind::kGoals))); // tables open when needed
  QVERIFY(MenuItem("&Database", "&Strategies...")->isEnabled());

  MenuItem("&Window", "T&ile")->trigger();
  MenuItem("&Window", "&Cascade")->trigger();
  // Insert from the frame acts on the current window, the mind set list, so its form opens and
  // disables that list alone.
  frame_->NavigationAction(NavigationCommand::kInsert)->trigger();
  QCOMPARE(Current<MindSetForm>()->windowTitle(), QString("Update the MindSets File  (New)"));
  QVERIFY(!minds->isEnabled());
  QVERIFY(modules->isEnabled()); // a form waits only on its own list
  Click(Current<MindSetForm>()->CancelButton());
  QVERIFY(minds->isEnabled());
  // Cancelling writes nothing, so the minds file created on opening is still empty.
  QCOMPARE(FileBytes(tables::TableKind::kMinds), Bytes{});
}

// The stored record has filled reserved bytes and a stray byte after its text, and every expected
// file below starts from those bytes. Insert, change and delete must therefore leave bytes the
// form does not edit untouched.
void KvfmWindows::recordsAreInsertedChangedAndDeletedThroughTheMindSetWindows() {
  MindRecord monk = Mind(4, "monk");
  monk.RESERVED.fill(0xAB);
  Bytes stored = Encoded<MindRecord>({monk});
  stored[2 + 10] = 'X'; // a byte after the description's terminator
  Put(tables::TableKind::kMinds, stored);
  RecordListWindow* list = OpenMindSets();
  QCOMPARE(list->RowCount(), 1);

  Click(list->Button(Request::kInsert));
  auto* form = Current<MindSetForm>();
  QTest::keyClicks(form->Description(), "zealot");
  Type(form->Spin("LWICK"), -80);
  Type(form->Spin("HWICK"), -20);
  // The new record is numbered 5, one above the highest stored (4), and is appended after monk.
  Click(form->OkButton());
  QVERIFY(list->isEnabled());
  QCOMPARE(list->RowCount(), 2);
  MindRecord zealot = Mind(5, "zealot");
  zealot.LWICK = -80;
  zealot.HWICK = -20;
  QCOMPARE(FileBytes(tables::TableKind::kMinds), Cat(stored, Encoded<MindRecord>({zealot})));

  list->GoToRecord(0);
  Click(list->Button(Request::kChange));
  form = Current<MindSetForm>();
  QCOMPARE(form->windowTitle(), QString("Update the MindSets File  (monk)"));
  Type(form->Spin("INITIALATTITUDE"), 30);
  Click(form->OkButton());
  QCOMPARE(list->CurrentRecord(), std::optional<std::size_t>(0)); // back where it was
  Bytes changed = stored;
  // Only the byte the file is expected to hold the initial attitude in differs. The reserved bytes
  // and the stray byte survive the change.
  changed[36] = 30;
  QCOMPARE(FileBytes(tables::TableKind::kMinds), Cat(changed, Encoded<MindRecord>({zealot})));

  list->GoToRecord(1);
  // The first answer refuses the confirmation, so both rows stay. The queued Yes then accepts the
  // second delete.
  answers_ << QMessageBox::No;
  Click(list->Button(Request::kDelete));
  QCOMPARE(shown_.value(0), QString("Are you sure?"));
  QCOMPARE(list->RowCount(), 2);
  answers_ << QMessageBox::Yes;
  Click(list->Button(Request::kDelete));
  QCOMPARE(list->RowCount(), 1);
  // The deleted record stays in its slot as the table's soft-delete bytes, so the file keeps its
  // length.
  QCOMPARE(FileBytes(tables::TableKind::kMinds),
           Cat(changed, tables::SoftDelete(tables::TableKind::kMinds)));

  Click(list->Button(Request::kInsert));
  form = Current<MindSetForm>();
  QCOMPARE(form->windowTitle(), QString("Update the MindSets File  (New)"));
  QTest::keyClicks(form->Description(), "hermit");
  Click(form->OkButton());
  QCOMPARE(FileBytes(tables::TableKind::kMinds),
           Cat(changed,
               Encoded<MindRecord>({Mind(
                   5, "hermit")}))); // the deleted highest identifier is given again, in its slot
}

// The file is snapshotted after an insert, a change and a delete, giving four states. Three Ctrl+Z
// presses must restore each earlier snapshot exactly, and three Ctrl+Shift+Z presses must walk
// forward again.
void KvfmWindows::everyChangeIsUndoneAndRedone() {
  Put(tables::TableKind::kMinds, Encoded<MindRecord>({Mind(1, "monk")}));
  RecordListWindow* list = OpenMindSets();
  std::vector<Bytes> states{FileBytes(tables::TableKind::kMinds)};

  Click(list->Button(Request::kInsert));
  QTest::keyClicks(Current<MindSetForm>()->Description(), "zealot");
  Click(Current<MindSetForm>()->OkButton());
  states.push_back(FileBytes(tables::TableKind::kMinds));
  list->GoToRecord(0);
  Click(list->Button(Request::kChange));
  Type(Current<MindSetForm>()->Spin("SUDDENCHANGEPROB"), 15);
  Click(Current<MindSetForm>()->OkButton());
  states.push_back(FileBytes(tables::TableKind::kMinds));
  answers_ << QMessageBox::Yes;
  Click(list->Button(Request::kDelete));
  states.push_back(FileBytes(tables::TableKind::kMinds));
  QCOMPARE(states.size(), std::size_t{4});
  // The undo item names the last command and its record. The delete acted on record 0, mind set 1.
  QCOMPARE(MenuItem("&Edit", "&Undo Delete mind set 1") != nullptr, true);

  // The offscreen platform does not give the frame back its activation after a message box.
  frame_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FileBytes(tables::TableKind::kMinds), states[i - 1]);
  }
  // After three undos only the original monk record is left.
  QCOMPARE(list->RowCount(), 1);
  for (std::size_t i = 1; i < states.size(); ++i) {
    QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(FileBytes(tables::TableKind::kMinds), states[i]);
  }
  // With all three redone, monk is deleted again and zealot is the one row left.
  QCOMPARE(list->RowCount(), 1);

  // A record another program changed meanwhile is not overwritten by an undo.
  Put(tables::TableKind::kMinds, Encoded<MindRecord>({Mind(1, "abbot"), Mind(2, "zealot")}));
  // The Ok answers the box that reports the conflict. The file must still hold exactly what the
  // other program wrote.
  answers_ << QMessageBox::Ok;
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(shown_.last().contains("was changed by another program"));
  QCOMPARE(FileBytes(tables::TableKind::kMinds),
           Encoded<MindRecord>({Mind(1, "abbot"), Mind(2, "zealot")}));
}

// The group 4 parameter does not count for numbering. The first module is group 1, identifier 1,
// and is appended after it.
void KvfmWindows::modulesAreGroupOneRecordsNumberedOnTheirOwn() {
  const Bytes rules = Encoded<ParamRecord>({Param(4, 9, "trade rules")});
  Put(tables::TableKind::kParams, rules);
  MenuItem("&File", "Calling &Modules...")->trigger();
  auto* list = Current<RecordListWindow>();
  QCOMPARE(list->RowCount(), 0);

  Click(list->Button(Request::kInsert));
  auto* form = Current<ModuleForm>();
  QCOMPARE(form->windowTitle(), QString("Module Form"));
  // 13 characters of path plus 120 x's are typed into a 100-character field. That leaves 87 x's,
  // the path expected in the file below.
  QTest::keyClicks(form->Description(), "/opt/game/lib" + QString(120, 'x'));
  QCOMPARE(form->Description()->toPlainText().size(), 100); // cut to the field
  Click(form->OkButton());
  const std::string path = "/opt/game/lib" + std::string(87, 'x');
  QCOMPARE(FileBytes(tables::TableKind::kParams),
           Cat(rules, Encoded<ParamRecord>({Param(1, 1, path.c_str())})));
  QCOMPARE(list->RowCount(), 1);
  // The identifier column shows six digits, zero-padded.
  QCOMPARE(list->View()->model()->index(0, 0).data().toString(), QString("000001"));
}

void KvfmWindows::aLookupHandsBackTheChosenModule() {
  Put(tables::TableKind::kParams,
      Encoded<ParamRecord>(
          {Param(4, 9, "trade rules"), Param(1, 1, "kvtest"), Param(1, 2, "libgame.so")}));
  // A bare ChildWindow opens the module list as a lookup. The callback collects every answer,
  // either the chosen record's bytes or nullopt.
  auto* opener = new ChildWindow(frame_->Session(), {});
  frame_->ShowChild(opener);
  std::vector<std::optional<Bytes>> answers;
  const auto lookUp = [&] {
    opener->OpenLookup(kModulesTab,
                       [&](std::optional<Bytes> record) { answers.push_back(record); });
    return Current<RecordListWindow>();
  };

  RecordListWindow* list = lookUp();
  // While the lookup is open its opener is disabled. Only Select is offered, and it is the default
  // button.
  QVERIFY(!opener->isEnabled());
  QVERIFY(list->Button(Request::kSelect)->isVisible());
  QVERIFY(list->Button(Request::kSelect)->isDefault());
  for (Request hidden : {Request::kInsert, Request::kChange, Request::kDelete}) {
    QVERIFY(!list->Button(hidden)->isVisible());
  }
  frame_->NavigationAction(NavigationCommand::kInsert)->trigger();
  QCOMPARE(Current<RecordListWindow>(), list); // no form opens from a lookup
  // Only the two group 1 records are listed. The double click on the second row's description
  // picks libgame.so.
  QCOMPARE(list->RowCount(), 2);
  const QRect second = list->View()->visualRect(list->View()->model()->index(1, 1));
  QTest::mouseClick(list->View()->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(list->View()->viewport(), Qt::LeftButton, {}, second.center());
  QCOMPARE(answers.size(), std::size_t{1});
  QCOMPARE(answers[0], std::optional<Bytes>(Encoded<ParamRecord>({Param(1, 2, "libgame.so")})));
  // The check is retried until it holds, while events are processed.
  QTRY_VERIFY(opener->isEnabled());

  list = lookUp();
  list->View()->setFocus(); // a lookup opens with the cursor in its filter
  // Return on the view picks the current row, the first, kvtest.
  QTest::keyClick(list->View(), Qt::Key_Return);
  QCOMPARE(answers.back(), std::optional<Bytes>(Encoded<ParamRecord>({Param(1, 1, "kvtest")})));
  list = lookUp();
  // Closing without a choice answers nullopt, which makes the third answer.
  Click(list->CloseButton());
  QCOMPARE(answers.size(), std::size_t{3});
  QCOMPARE(answers.back(), std::nullopt);
}

// Each low/high pair keeps low at most high. A low of 10 above a high of 5 lifts the high to 10. A
// high of 3 below a low of 10 becomes 0 and keeps focus, and the low stays 10.
void KvfmWindows::mindSetLimitsKeepTheirOrder() {
  Click(OpenMindSets()->Button(Request::kInsert));
  auto* form = Current<MindSetForm>();
  Type(form->Spin("HWICK"), 5);
  Type(form->Spin("LWICK"), 10);
  QCOMPARE(form->Spin("HWICK")->value(), 10);
  Type(form->Spin("HWICK"), 3);
  QCOMPARE(form->Spin("HWICK")->value(), 0);
  QVERIFY(form->Spin("HWICK")->hasFocus());
  QCOMPARE(form->Spin("LWICK")->value(), 10);
  Type(form->Spin("LANAR"), -30);
  QCOMPARE(form->Spin("HANAR")->value(), 0); // each pair keeps its own order
  Type(form->Spin("INITIALATTITUDE"), 150);
  QCOMPARE(form->Spin("INITIALATTITUDE")->value(), 15); // a third digit does not fit
}

// Ctrl+' in the description and the Previous Value command in a spin box each fetch what the last
// saved record held in the focused field.
void KvfmWindows::previousValueRecallsWhatTheFormLastSaved() {
  RecordListWindow* list = OpenMindSets();
  Click(list->Button(Request::kInsert));
  auto* form = Current<MindSetForm>();
  QTest::keyClicks(form->Description(), "zealot");
  Type(form->Spin("LWICK"), -80);
  Click(form->OkButton());

  Click(list->Button(Request::kInsert));
  form = Current<MindSetForm>();
  form->Description()->setFocus();
  QTest::keyClick(form->Description(), Qt::Key_Apostrophe, Qt::ControlModifier);
  QCOMPARE(form->Description()->text(), QString("zealot"));
  form->Spin("LWICK")->setFocus();
  frame_->NavigationAction(NavigationCommand::kPreviousValue)->trigger();
  QCOMPARE(form->Spin("LWICK")->value(), -80);
  QCOMPARE(form->Spin("HWICK")->value(), 0); // only the focused field
  Click(form->OkButton());
  MindRecord second = Mind(2, "zealot");
  second.LWICK = -80;
  const Bytes file = FileBytes(tables::TableKind::kMinds);
  // Only the bytes after the first record are compared: zealot, identifier 2, with LWICK -80.
  QCOMPARE(Bytes(file.begin() + MindRecord::kLength, file.end()), Encoded<MindRecord>({second}));
}

// The names go to kvfmp.ini under config_, the folder OpenFrame set as XDG_CONFIG_HOME. Entry 1 is
// saved as Parameter2=Fame under [UserParm]. Entry 2, given ten more y's, must stop at 20
// characters.
void KvfmWindows::userParameterNamesAreWrittenToKvfmpIni() {
  const QString ini = config_->filePath("kvfmp.ini");
  MenuItem("&File", "System &Settings...")->trigger();
  auto* window = Current<SystemParametersWindow>();
  QCOMPARE(window->windowTitle(), QString("System Parameters"));
  QCOMPARE(window->NameEntry(1)->text(), QString("Parameter 2"));
  window->NameEntry(1)->clear();
  QTest::keyClicks(window->NameEntry(1), "Fame");
  QTest::keyClicks(window->NameEntry(2), QString(10, 'y'));
  QCOMPARE(window->NameEntry(2)->text().size(), 20);
  Click(window->OkButton());
  QVERIFY(frame_->Area()->subWindowList().isEmpty());
  QFile file(ini);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  QVERIFY2(text.startsWith("[UserParm]\n") && text.contains("\nParameter2=Fame\n"),
           qPrintable(text));
  QCOMPARE(frame_->Session().UserParameterNames()[1], std::string("Fame"));

  MenuItem("&File", "System &Settings...")->trigger();
  window = Current<SystemParametersWindow>();
  QCOMPARE(window->NameEntry(1)->text(), QString("Fame"));
  QTest::keyClicks(window->NameEntry(0), "Junk");
  // Cancel leaves the file unchanged byte for byte and keeps the session's names, so Junk is
  // discarded.
  Click(window->CancelButton());
  file.seek(0);
  QCOMPARE(QString::fromUtf8(file.readAll()), text);
  QCOMPARE(frame_->Session().UserParameterNames()[0], std::string("Parameter 1"));
}

// The list follows its file with no action in the editor, so the count is retried until it
// changes. Zealot, identifier 1, is listed before monk, identifier 3.
void KvfmWindows::listsFollowChangesMadeByAnotherProgram() {
  RecordListWindow* list = OpenMindSets();
  QCOMPARE(list->RowCount(), 0);
  Put(tables::TableKind::kMinds, Encoded<MindRecord>({Mind(3, "monk"), Mind(1, "zealot")}));
  QTRY_COMPARE(list->RowCount(), 2);
  QCOMPARE(list->View()->model()->index(0, 1).data().toString(),
           QString("zealot")); // ordered by identifier
}

// Cells edited in place obey the form's rules, and each edit is one undo step. Five edits give six
// states, and five Ctrl+Z presses return the file to the stored bytes, the stray X included.
void KvfmWindows::cellsAreEditedInTheListWithTheFormsRulesAndUndone() {
  MindRecord monk = Mind(1, "monk");
  monk.LWICK = 10;
  monk.HWICK = 40;
  Bytes stored = Encoded<MindRecord>({monk, Mind(2, "zealot")});
  stored[2 + 10] = 'X'; // after the description's terminator
  Put(tables::TableKind::kMinds, stored);
  RecordListWindow* list = OpenMindSets();
  QTableView* rows = list->View();
  const auto read = [this] {
    return MindRecord::Decode(FileBytes(tables::TableKind::kMinds).data());
  };
  std::vector<Bytes> states{stored};

  EditCell(rows, 0, 6, "25"); // the initial attitude
  QCOMPARE(read().INITIALATTITUDE, 25);
  QCOMPARE(FileBytes(tables::TableKind::kMinds)[12], 'X'); // the text is left as it was
  states.push_back(FileBytes(tables::TableKind::kMinds));
  EditCell(rows, 0, 1, "abbot");
  QCOMPARE(QString::fromStdString(read().DESCR), QString("abbot"));
  states.push_back(FileBytes(tables::TableKind::kMinds));
  // The ranges keep their order, as in the form: a low end above the high one
  // lifts it; a high end below the low one becomes 0.
  EditCell(rows, 0, 2, "60");
  // A low end of 60 above the high end of 40 lifts the high end to 60.
  QCOMPARE(read().LWICK, 60);
  QCOMPARE(read().HWICK, 60);
  states.push_back(FileBytes(tables::TableKind::kMinds));
  EditCell(rows, 0, 3, "30");
  // A high end of 30 below the low end of 60 becomes 0.
  QCOMPARE(read().HWICK, 0);
  states.push_back(FileBytes(tables::TableKind::kMinds));
  EditCell(rows, 0, 7, "150"); // 0 to 100: the last digit is refused
  QCOMPARE(read().ATTITUDECHANGEUNIT, 15);
  states.push_back(FileBytes(tables::TableKind::kMinds));
  // Column 0, the identifier, opens no editor, so focus stays on the view.
  rows->setCurrentIndex(rows->model()->index(0, 0));
  QTest::keyClick(rows, Qt::Key_F2);
  QCOMPARE(QApplication::focusWidget(), rows); // the identifier is the editor's own
  QCOMPARE(MenuItem("&Edit", "&Undo Change mind set 1") != nullptr, true);

  frame_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FileBytes(tables::TableKind::kMinds), states[i - 1]);
  }
  QCOMPARE(rows->model()->index(0, 1).data().toString(), QString("monk"));
}

// Clicking a header cycles ascending, descending, then back to identifier order. The name sort
// ignores case, so Abbot comes before monk.
void KvfmWindows::listsSortFilterAndRememberTheirColumns() {
  Put(tables::TableKind::kMinds,
      Encoded<MindRecord>({Mind(1, "zealot"), Mind(2, "Abbot"), Mind(3, "monk")}));
  RecordListWindow* list = OpenMindSets();
  QTableView* rows = list->View();
  const auto names = [rows] {
    QStringList shown;
    for (int row = 0; row < rows->model()->rowCount(); ++row) {
      shown << rows->model()->index(row, 1).data().toString();
    }
    return shown;
  };
  QHeaderView* header = rows->horizontalHeader();
  const auto clickHeader = [header](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  clickHeader(1);
  QCOMPARE(names(), QStringList({"Abbot", "monk", "zealot"})); // letter case aside
  clickHeader(1);
  QCOMPARE(names(), QStringList({"zealot", "monk", "Abbot"}));
  clickHeader(1);
  QCOMPARE(names(), QStringList({"zealot", "Abbot", "monk"})); // by identifier again

  // The filter ignores case: "O" matches all three names, and "Ot" keeps zealot and Abbot.
  QTest::keyClicks(list->FilterBox(), "O");
  QCOMPARE(names(), QStringList({"zealot", "Abbot", "monk"}));
  QTest::keyClicks(list->FilterBox(), "t");
  QCOMPARE(names(), QStringList({"zealot", "Abbot"}));
  // Escape clears the filter and all three rows return.
  QTest::keyClick(list->FilterBox(), Qt::Key_Escape);
  QCOMPARE(list->RowCount(), 3);

  // The columns come back as they were left, in the next run too.
  clickHeader(1);
  header->resizeSection(1, 211);
  // Closing keeps the header's state, and the reopened list restores it: width 211, sorted
  // ascending on column 1, so Abbot is first.
  list->CloseWindow();
  list = OpenMindSets();
  QCOMPARE(list->View()->horizontalHeader()->sectionSize(1), 211);
  QCOMPARE(list->View()->horizontalHeader()->sortIndicatorSection(), 1);
  QCOMPARE(list->View()->model()->index(0, 1).data().toString(), QString("Abbot"));
}

void KvfmWindows::twoEditorsInsertingAtOnceNeverShareAnIdentifier() {
  Put(tables::TableKind::kMinds, Encoded<MindRecord>({Mind(1, "monk")}));
  // A second MainFrame on the same folder gives two editors on one table.
  MainFrame other(folder_->path());
  other.show();
  RecordListWindow* list = OpenMindSets();
  other.OpenTab(kMindSetsTab);
  auto* otherList = qobject_cast<RecordListWindow*>(other.Area()->currentSubWindow()->widget());
  // Both forms are opened on the same table and offer the same number.
  Click(list->Button(Request::kInsert));
  auto* first = Current<MindSetForm>();
  Click(otherList->Button(Request::kInsert));
  auto* second = qobject_cast<MindSetForm*>(other.Area()->currentSubWindow()->widget());
  QVERIFY(first && second);
  QTest::keyClicks(first->Description(), "zealot");
  QTest::keyClicks(second->Description(), "hermit");
  Click(first->OkButton());
  // Both forms offered identifier 2. The first save takes it, so the second is saved as 3 and says
  // so in its status bar.
  Click(second->OkButton());
  QCOMPARE(FileBytes(tables::TableKind::kMinds),
           Encoded<MindRecord>({Mind(1, "monk"), Mind(2, "zealot"), Mind(3, "hermit")}));
  QCOMPARE(other.statusBar()->currentMessage(),
           QString("Another program took mind set 2 meanwhile: the new mind set is 3."));
}

// A minds file one byte past a whole record is named with its path when the list opens, yet its
// record is still listed. Insert is refused with another box, and the file is left as it was.
void KvfmWindows::aTableThatCannotTakeChangesIsNamedAndLeftAlone() {
  const Bytes partial = Cat(Encoded<MindRecord>({Mind(1, "monk")}), Bytes{7});
  Put(tables::TableKind::kMinds, partial);
  answers_ << QMessageBox::Ok;
  RecordListWindow* list = OpenMindSets();
  QVERIFY(shown_.last().contains(TablePath(tables::TableKind::kMinds)));
  QVERIFY(shown_.last().contains("is not a whole number of records"));
  QCOMPARE(list->RowCount(), 1);
  answers_ << QMessageBox::Ok;
  Click(list->Button(Request::kInsert));
  QCOMPARE(Current<RecordListWindow>(), list); // no form opens
  QCOMPARE(FileBytes(tables::TableKind::kMinds), partial);

  MenuItem("&File", "Calling &Modules...")->trigger();
  Click(Current<RecordListWindow>()->Button(Request::kInsert));
  QTest::keyClicks(Current<ModuleForm>()->Description(), "anim.so");
  Click(Current<ModuleForm>()->OkButton());
  QCOMPARE(FileBytes(tables::TableKind::kParams),
           Encoded<ParamRecord>({Param(1, 1, "anim.so")})); // the other tables keep working

  // With the params file made owner-read-only, an insert is refused with a box and the file keeps
  // its one record.
  std::filesystem::permissions(TablePath(tables::TableKind::kParams).toStdString(),
                               std::filesystem::perms::owner_read);
  answers_ << QMessageBox::Ok;
  Click(Current<RecordListWindow>()->Button(Request::kInsert));
  QVERIFY(shown_.last().endsWith("is read-only; nothing is written to it."));
  QCOMPARE(FileBytes(tables::TableKind::kParams), Encoded<ParamRecord>({Param(1, 1, "anim.so")}));

  // CheckFolder reports a folder without write permission. Full permissions are given back
  // afterwards so the temporary folder can be removed.
  std::filesystem::permissions(
      folder_->path().toStdString(),
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  answers_ << QMessageBox::Ok;
  frame_->CheckFolder();
  QVERIFY(shown_.last().contains(folder_->path() + " cannot be written"));
  std::filesystem::permissions(folder_->path().toStdString(), std::filesystem::perms::owner_all);
}

void KvfmWindows::helpOpensTheGuideAtTheActiveWindowsPart() {
  const std::pair<const char*, const char*> forms[] = {{"&Mindsets...", "Mind sets"},
                                                       {"&Goals...", "Goals and target criteria"},
                                                       {"&Actions...", "Actions"},
                                                       {"&Strategies...", "Strategies"}};
  // For each list, Help asked from its insert form must place the help text's cursor on the block
  // holding that form's heading.
  for (const auto& [item, heading] : forms) {
    MenuItem("&Database", item)->trigger();
    Click(Current<RecordListWindow>()->Button(Request::kInsert));
    frame_->NavigationAction(NavigationCommand::kHelp)->trigger();
    auto* help = frame_->findChild<HelpWindow*>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->Text()->textCursor().block().text(), QString(heading));
  }
}

void KvfmWindows::theAboutWindowClosesAtAClickOrAfterItsTime() {
  // The window built with 50 closes by itself, and the QPointer turning null shows it was deleted.
  // The one built with no time closes on a click, even a right-button click.
  QPointer<AboutWindow> timed = new AboutWindow(50);
  timed->show();
  QTRY_VERIFY(timed.isNull());
  QPointer<AboutWindow> clicked = new AboutWindow;
  clicked->show();
  QVERIFY(QTest::qWaitForWindowExposed(clicked));
  QTest::mouseClick(clicked, Qt::RightButton);
  QTRY_VERIFY(clicked.isNull());
}

QTEST_MAIN(KvfmWindows)
#include "kvfm_window_test.moc"
