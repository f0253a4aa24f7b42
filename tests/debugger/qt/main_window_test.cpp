/*
 * Drives the debugger's main window the way a user would, through menus, shortcuts, tool buttons
 * and the modal dialogs these open, then checks the message list, the clipboard, the files written
 * and the engine's world afterward. Each test builds a fresh window with OpenWindow, issues
 * console commands with Commands, and presses keys with Keys. A ModalAnswers object must exist
 * before the step that opens a dialog: it answers the dialogs in the order given and records what
 * each one showed. Data-driven tests pair a _data method, which adds one row per case, with the
 * test that fetches that row's columns through QFETCH.
 */
#include "main_window_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSettings>
#include <QSpinBox>
#include <QToolBar>
#include <QtTest>
#include <fstream>

#include "core/decision_log.h"
#include "core/front_end.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/world.h"
#include "foundation/settings.h"
#include "kvtest_run.h"
#include "test_game.h"

namespace kvtest::test {
namespace {

// Every command row also checks that the window kept this title.
const QString kTitle = "Korvane Behavior Engine Debugger";

// Lines written here show up in the message list, and the tests then read them back through
// Lines().
void Print(const std::string& line) { kvtest::PrintLine(line); }

// An unreadable or missing file gives an empty array, the same as an empty file, so tests check
// !isEmpty() to tell whether a save wrote anything.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Walks the engine's linked list of characters from its head, so the names come in list order; a
// failed open must leave exactly Ann and Bob.
QStringList Names() {
  QStringList names;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    names.append(node->character.name);
  return names;
}

// Reports that the clipboard could not be written, which sends Copy down its error path to the
// "Cannot access clipboard" box.
class WindowWithoutClipboard : public qt::TKvTestWin {
protected:
  bool PutOnClipboard(const QString&) override { return false; }
};

// Clicks the centre of the row's first cell in viewport coordinates, the widget that takes the
// mouse. Ctrl adds the row to the selection instead of replacing it.
void ClickRow(QAbstractItemView& list, int row, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                    list.visualRect(list.model()->index(row, 0)).center());
}

// True when any part of the row overlaps the visible viewport, meaning it has been scrolled into
// view.
bool RowShown(QAbstractItemView& list, int row) {
  return list.visualRect(list.model()->index(row, 0)).intersects(list.viewport()->rect());
}

} // namespace

// The test game's one action without a function is told when the window opens.
const QString kUnboundDanceWarning =
    "Warning: Action 20 'Dance': function 'NoSuchFunction' not bound (module 1 "
    "'kvtest_qt_tests' does not export it); it calls the default action.";

// One row per command. An empty tip means the tooltip is not compared. The status column is what
// the action's status tip must equal.
void MainWindowTest::commandsCarryTheirTextsShortcutsAndHints_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("place"); // a menu's title, or the tool panel
  QTest::addColumn<QString>("text");
  QTest::addColumn<QKeySequence>("shortcut");
  QTest::addColumn<QString>("tip");    // the tool button's tip
  QTest::addColumn<QString>("status"); // what the status bar shows
  const QString panel = "ToolPanel";
  QTest::newRow("Open") << "OpenItem"
                        << "&File"
                        << "&Open..." << QKeySequence("Ctrl+O") << ""
                        << "Open a file";
  QTest::newRow("Save") << "SaveItem"
                        << "&File"
                        << "&Save..." << QKeySequence("Ctrl+S") << ""
                        << "Save current file";
  QTest::newRow("Save screen output") << "SaveScreenOutputItem"
                                      << "&File"
                                      << "Save S&creen Output..." << QKeySequence() << ""
                                      << "";
  QTest::newRow("Next turn") << "NextStepItem"
                             << "&File"
                             << "&Next Turn" << QKeySequence("Ctrl+N") << ""
                             << "Next Turn";
  QTest::newRow("Exit") << "ExitItem"
                        << "&File"
                        << "E&xit" << QKeySequence("Alt+X") << ""
                        << "Exit application";
  QTest::newRow("Characters") << "CharactersItem"
                              << "&Edit"
                              << "&Characters..." << QKeySequence() << ""
                              << "Define player character and NPCs";
  QTest::newRow("Clear characters") << "ClearCharactersListItem"
                                    << "&Edit"
                                    << "C&lear Characters List" << QKeySequence() << ""
                                    << "";
  QTest::newRow("Copy") << "CopyItem"
                        << "&Edit"
                        << "&Copy" << QKeySequence("Ctrl+C") << ""
                        << "";
  QTest::newRow("Settings") << "SettingsItem"
                            << "&Edit"
                            << "&Settings..." << QKeySequence() << ""
                            << "";
  QTest::newRow("About") << "About1"
                         << "&Help"
                         << "&About..." << QKeySequence() << ""
                         << "";
  QTest::newRow("Back one turn") << "BackOneTurnItem"
                                 << "&Edit"
                                 << "&Back One Turn" << QKeySequence("Ctrl+Z") << ""
                                 << "Return the world to what it was before the last turn";
  QTest::newRow("Relationships") << "RelationshipsItem"
                                 << "&View"
                                 << "&Relationships..." << QKeySequence("Ctrl+R") << ""
                                 << "See what the characters think of one another";
  QTest::newRow("Step") << "StepItem"
                        << "&File"
                        << "S&tep" << QKeySequence("Ctrl+T") << ""
                        << "Run the next character's step of the turn";
  QTest::newRow("Why not") << "WhyNotItem"
                           << "&View"
                           << "&Why Not?..." << QKeySequence("Ctrl+W") << ""
                           << "Every goal and strategy a character's last scan tried, and the "
                              "first reason each failed";
  QTest::newRow("Group by turn") << "GroupMessagesItem"
                                 << "&View"
                                 << "&Group Messages by Turn" << QKeySequence("Ctrl+G") << ""
                                 << "Show the messages grouped by turn and character";
  QTest::newRow("Hide idle scans") << "HideIdleScansItem"
                                   << "&View"
                                   << "&Hide Idle Scans" << QKeySequence("Ctrl+H") << ""
                                   << "Hide the scans that gave nothing to do";
  QTest::newRow("Decisions panel") << "DecisionsPanelItem"
                                   << "&View"
                                   << "&Decisions Panel" << QKeySequence() << ""
                                   << "Show the chosen character's decisions, turn by turn";
  // Each entry is an object name, a tip and a status tip. The tip is also expected as the button's
  // text: for example, ClearBtn must read "Clear Screen" with tooltip "Clear Screen".
  const char* buttons[][3] = {
      {"OpenBtn", "Open", ""},
      {"SaveBtn", "Save", ""},
      {"ClearBtn", "Clear Screen", "Clear Screen"},
      {"NextStepBtn", "Next Turn", ""},
      {"CharactersBtn", "Edit Characters", ""},
      {"CopyBtn", "Copy To Clipboard", ""},
      {"ExitBtn", "Exit", ""},
  };
  for (const auto& [name, tip, status] : buttons)
    QTest::newRow(name) << name << panel << tip << QKeySequence() << tip << status;
}

void MainWindowTest::commandsCarryTheirTextsShortcutsAndHints() {
  QFETCH(QString, name);
  QFETCH(QString, place);
  QFETCH(QString, text);
  QFETCH(QKeySequence, shortcut);
  QFETCH(QString, tip);
  QFETCH(QString, status);
  OpenWindow();
  QAction& action = Action(name.toUtf8().constData());
  QCOMPARE(action.text(), text);
  QCOMPARE(action.shortcut(), shortcut);
  // When no tip is given, the tooltip is left unchecked, since Qt derives it from the text.
  if (!tip.isEmpty()) QCOMPARE(action.toolTip(), tip);
  QCOMPARE(action.statusTip(), status);
  // The places are gathered from every menu and toolbar holding the action, and the row passes if
  // any of them matches. On a failure, the message lists the places that were found.
  QStringList places;
  for (QObject* holder : action.associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(holder)) places.append(menu->title());
    if (auto* bar = qobject_cast<QToolBar*>(holder)) places.append(bar->objectName());
  }
  QVERIFY2(places.contains(place), qPrintable(places.join(", ")));
  QCOMPARE(window_->windowTitle(), kTitle);
}

void MainWindowTest::shortcutsTriggerTheirCommands_data() {
  QTest::addColumn<QKeySequence>("keys");
  QTest::addColumn<QString>("command");
  QTest::newRow("Ctrl+O") << QKeySequence("Ctrl+O") << "OpenItem";
  QTest::newRow("Ctrl+S") << QKeySequence("Ctrl+S") << "SaveItem";
  QTest::newRow("Ctrl+N") << QKeySequence("Ctrl+N") << "NextStepItem";
  QTest::newRow("Ctrl+C") << QKeySequence("Ctrl+C") << "CopyItem";
  QTest::newRow("Alt+X") << QKeySequence("Alt+X") << "ExitItem";
  QTest::newRow("Ctrl+Z") << QKeySequence("Ctrl+Z") << "BackOneTurnItem";
  QTest::newRow("Ctrl+R") << QKeySequence("Ctrl+R") << "RelationshipsItem";
  QTest::newRow("Ctrl+T") << QKeySequence("Ctrl+T") << "StepItem";
  QTest::newRow("Ctrl+W") << QKeySequence("Ctrl+W") << "WhyNotItem";
  QTest::newRow("Ctrl+G") << QKeySequence("Ctrl+G") << "GroupMessagesItem";
  QTest::newRow("Ctrl+H") << QKeySequence("Ctrl+H") << "HideIdleScansItem";
}

void MainWindowTest::shortcutsTriggerTheirCommands() {
  QFETCH(QKeySequence, keys);
  QFETCH(QString, command);
  OpenWindow();
  // A printed line that is selected gives commands that work on a selection, such as Copy,
  // something to act on.
  Print("a line");
  Child<QAbstractItemView>("MsgList").selectAll();
  QSignalSpy triggered(&Action(command.toUtf8().constData()), &QAction::triggered);
  // Any dialog the command opens is cancelled. Unexpected() must stay empty, so no further dialog
  // may appear.
  ModalAnswers dialogs{CancelDialog()};
  Keys(keys);
  QCOMPARE(triggered.count(), 1);
  QVERIFY(dialogs.Unexpected().isEmpty());
}

// The engine is started as the window is built, its failure reported through
// the engine's own message box, which the windows show; the about box comes
// before the settings reach the engine; the window's end stops the engine.
void MainWindowTest::theEngineStartsWithTheWindowAndStopsWithIt() {
  // Reads the current message box handler by setting null, then puts it straight back. The end of
  // the test checks that the window left this same handler in place.
  const KvnMessageBoxFn before = SetMessageBoxHandler(nullptr);
  SetMessageBoxHandler(before);
  {
    // Pointing the engine at the test's own files folder makes the load fail, which shows the Stop
    // box. The window is destroyed at the end of the block.
    SetDefinitionsDirectory(files_.path().toUtf8().constData());
    ModalAnswers stop{Press(QMessageBox::Ok)};
    qt::TKvTestWin window;
    QCOMPARE(stop.Seen(), QStringList{"Stop|KV wasn't loaded properly"});
    QVERIFY(!window.EngineLoaded());
  }

  // maxFailures is set to 9 here and checked inside the about box. The switches read after it say
  // "max failures 3", so the debugger's own settings reach the engine only after the box closes.
  kvn::Settings() = kvn::EngineSettings{1, 0, 0, 9, 0, 1};
  WriteTestGame({});
  window_ = std::make_unique<qt::TKvTestWin>();
  QVERIFY(window_->EngineLoaded());
  window_->show();
  ModalAnswers about{[](QWidget& box) {
    // Still the engine's switches from before: they are handed over after.
    QCOMPARE(kvn::Settings().maxFailures, 9);
    Click("OKButton")(box);
  }};
  window_->FormActivate();
  QCOMPARE(about.Seen(), QStringList{"About Korvane Behavior Engine Debugger"});
  // The test game's one action without a function is the first thing said.
  QCOMPARE(Lines(), QStringList{kUnboundDanceWarning});
  QCOMPARE(EngineSwitches(),
           QString("solo assumption 0, solo interaction 1, max failures 3, history 1, "
                   "sudden changes 0"));
  window_->FormActivate(); // shown once only
  QCOMPARE(about.Seen().size(), 1);

  // After the window closes, no character and no Take action remain, so closing the window unloads
  // both the world and the definitions.
  Commands({"create Ann", "create Bob"});
  QVERIFY(GetActionNode(kTake));
  CloseWindow();
  QCOMPARE(CharacterCount(), 0);
  QVERIFY(!GetActionNode(kTake));
  QVERIFY(SetMessageBoxHandler(before) == before);
}

// The engine ignores what follows a table's last whole record: the message
// list says so when the window opens, after the world it opens with.
void MainWindowTest::aTableCutShortIsToldWhenTheWindowOpens() {
  WriteTestGame({});
  const std::string actions = std::string(GetDefinitionsDirectory()) + "kvact.db";
  // Three extra bytes make the actions table's length stop short of a whole 120-byte record, so
  // the engine reports them and ignores them.
  std::ofstream(actions, std::ios::app | std::ios::binary) << "cut";
  std::ofstream(File("empty.kvn").toStdString(), std::ios::binary).write("\0\0\0\0", 4);
  window_ = std::make_unique<qt::TKvTestWin>();
  QVERIFY(window_->EngineLoaded());
  window_->show();
  ModalAnswers about{Click("OKButton")};
  window_->FormActivate(File("empty.kvn"));
  // The order is checked as well: the world file's line comes first, then the table warning, then
  // the unbound action.
  QCOMPARE(Lines(), (QStringList{"(Events counter reset to 0)",
                                 QString::fromStdString(actions) +
                                     ": the last 3 bytes do not make a whole record of 120 bytes "
                                     "and are ignored",
                                 kUnboundDanceWarning}));
}

// Ann knocks Bob down: the question comes in the middle of her turn, and by
// then the lines before it are in the list and scrolled into view.
void MainWindowTest::aTurnShowsEachLineAsItIsPrinted() {
  OpenWindow(KnockDownThenTake);
  Commands({"create Ann", "create Bob", "item Bob add ring"});
  auto& list = Child<QAbstractItemView>("MsgList");
  QStringList shownAtQuestion;
  bool lastRowShown = false;
  // Runs while the question is open, halfway through Ann's turn. It captures what the list holds
  // at that moment and whether its last row is in view.
  ModalAnswers question{[&](QWidget& box) {
    shownAtQuestion = Lines();
    lastRowShown = RowShown(list, list.model()->rowCount() - 1);
    QCOMPARE(qobject_cast<QMessageBox*>(&box)->buttons().size(), 2); // Yes and No
    Press(QMessageBox::Yes)(box);
  }};
  Keys(QKeySequence("Ctrl+N"));
  QCOMPARE(question.Seen(),
           QStringList{"Non-Lethal Attack|Ann attempts to knock Bob down. Yes = Ann wins, No = "
                       "Bob wins."});
  QVERIFY(!shownAtQuestion.isEmpty());
  QCOMPARE(shownAtQuestion.last(), QString("Ann attempts to knock Bob down..."));
  QVERIFY(lastRowShown);
  QVERIFY(Lines().contains("Bob falls unconscious"));
}

void MainWindowTest::copyPutsTheSelectedLinesInListOrder() {
  OpenWindow();
  // The message list starts with the test game's warning of an unbound action.
  QTest::mouseClick(&Button("ClearBtn"), Qt::LeftButton);
  for (int i = 0; i < 5; ++i) Print("line " + std::to_string(i));
  auto& list = Child<QAbstractItemView>("MsgList");
  // Rows are picked in the order 3, 0, 1. The copy must still come out as 0, 1, 3, each line
  // ending in a newline.
  ClickRow(list, 3, Qt::NoModifier);
  ClickRow(list, 0, Qt::ControlModifier);
  ClickRow(list, 1, Qt::ControlModifier);
  QClipboard& clipboard = *QGuiApplication::clipboard();
  clipboard.setText("before");
  Keys(QKeySequence("Ctrl+C"));
  QCOMPARE(clipboard.text(), QString("line 0\nline 1\nline 3\n"));

  // Nothing selected: only a beep.
  list.clearSelection();
  clipboard.setText("before");
  QTest::mouseClick(&Button("CopyBtn"), Qt::LeftButton);
  QCOMPARE(clipboard.text(), QString("before"));

  CloseWindow();
  // The window is rebuilt with a clipboard that always refuses, to reach the Stop box.
  OpenWindow<WindowWithoutClipboard>();
  Print("line");
  Child<QAbstractItemView>("MsgList").selectAll();
  ModalAnswers stop{Press(QMessageBox::Ok)};
  Keys(QKeySequence("Ctrl+C"));
  QCOMPARE(stop.Seen(), QStringList{"Stop|Cannot access clipboard"});
}

void MainWindowTest::theFilterShowsOnlyTheLinesThatMentionIt() {
  OpenWindow();
  // The message list starts with the test game's warning of an unbound action.
  QTest::mouseClick(&Button("ClearBtn"), Qt::LeftButton);
  for (const char* line : {"Ann attacks Bob...", "Bob dies...", "Cid has no action to execute"})
    Print(line);
  auto& filter = Child<QLineEdit>("Filter");
  // The match ignores case: "bob" finds "Bob".
  QTest::keyClicks(&filter, "bob");
  QCOMPARE(Lines(), (QStringList{"Ann attacks Bob...", "Bob dies..."}));
  // Lines printed while the filter is set are filtered too: "Cid sleeps" stays hidden.
  Print("Bob rises");
  Print("Cid sleeps");
  QCOMPARE(Lines(), (QStringList{"Ann attacks Bob...", "Bob dies...", "Bob rises"}));
  auto& list = Child<QAbstractItemView>("MsgList");
  // Rows 0 and 2 of the filtered view are copied, which are "Ann attacks Bob..." and "Bob rises",
  // not rows 0 and 2 of the full list.
  ClickRow(list, 0, Qt::NoModifier);
  ClickRow(list, 2, Qt::ControlModifier);
  Keys(QKeySequence("Ctrl+C"));
  QCOMPARE(QGuiApplication::clipboard()->text(), QString("Ann attacks Bob...\nBob rises\n"));

  filter.clear();
  QCOMPARE(Lines().size(), 5);
  QTest::keyClicks(&filter, "cid");
  // Clear with a filter in place empties the whole message store, not just the rows that match
  // "cid".
  QTest::mouseClick(&Button("ClearBtn"), Qt::LeftButton);
  QVERIFY(Lines().isEmpty());
  QVERIFY(MessageList().empty());
}

// A run takes a step at a time on a timer: the window is the window meanwhile.
// Stop is pressed while the first turn of five waits for an answer: the run
// ends after that turn.
void MainWindowTest::runTurnsShowsProgressAndStopsBetweenTurns() {
  OpenWindow(KnockDownThenTake);
  Commands({"create Ann", "create Bob", "item Bob add ring"});
  Child<QSpinBox>("TurnCount").setValue(5);
  auto& progress = Child<QProgressBar>("TurnProgress");
  // Checks the window's state while the first turn waits on its question. It then presses Stop
  // before answering Yes, so the turn finishes and no further turn starts.
  ModalAnswers question{[&](QWidget& box) {
    QVERIFY(window_->Running());
    QVERIFY(!Action("NextStepItem").isEnabled());
    QVERIFY(progress.isVisible());
    QCOMPARE(progress.maximum(), 5);
    QCOMPARE(progress.value(), 0);
    QTest::mouseClick(&Button("StopBtn"), Qt::LeftButton);
    Press(QMessageBox::Yes)(box);
  }};
  // Any later question in that first turn is also answered Yes.
  question.AnswerTheRest(Press(QMessageBox::Yes));
  QTest::mouseClick(&Button("RunTurnsBtn"), Qt::LeftButton);
  QTRY_VERIFY(!window_->Running());
  QVERIFY(question.Seen().size() >= 1);
  // One event counted means the run stopped after its first turn of five.
  QCOMPARE(TheWorld().eventCounter, 1);
  QVERIFY(Action("NextStepItem").isEnabled());
  QTRY_VERIFY(!progress.isVisible());

  QTest::mouseClick(&Button("RunTurnsBtn"), Qt::LeftButton);
  QTRY_VERIFY(!window_->Running());
  // The second run plays all five turns, so the counter goes from 1 to 6. A run that completes
  // leaves the stop reason empty.
  QCOMPARE(TheWorld().eventCounter, 6);
  QCOMPARE(Child<QLabel>("RunStopReason").text(), QString());
}

void MainWindowTest::aHundredThousandLinesStayInOneModelList() {
  OpenWindow();
  // The message list starts with the test game's warning of an unbound action.
  QTest::mouseClick(&Button("ClearBtn"), Qt::LeftButton);
  constexpr int kLines = 100000;
  for (int i = 0; i < kLines; ++i) Print("line " + std::to_string(i));
  auto& list = Child<QAbstractItemView>("MsgList");
  QCOMPARE(list.model()->rowCount(), kLines);
  // QTRY waits, because the list scrolls to the last row only once the event loop is idle.
  QTRY_VERIFY(RowShown(list, kLines - 1)); // once the window is idle
  // The filter matches only one line, since no number past 99999 was printed.
  QTest::keyClicks(&Child<QLineEdit>("Filter"), "line 99999");
  QCOMPARE(Lines(), QStringList{"line 99999"});
}

void MainWindowTest::aCorruptedFileLeavesTheWorldAsItWas_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("a record running past the end") << QByteArray("\1\0\0\0\144\0\0\0abc", 11);
}

void MainWindowTest::aCorruptedFileLeavesTheWorldAsItWas() {
  QFETCH(QByteArray, bytes);
  OpenWindow();
  Commands({"create Ann", "create Bob"});
  const QStringList before = Lines();
  QFile file(File("bad.kvn"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  // The file chooser picks the bad file, then OK answers the "Corrupted file!" box.
  ModalAnswers answers{ChooseFile(file.fileName()), Press(QMessageBox::Ok)};
  Keys(QKeySequence("Ctrl+O"));
  QCOMPARE(answers.Seen(), (QStringList{"Open saved file...", "Stop|Corrupted file!"}));
  QCOMPARE(Names(), (QStringList{"Ann", "Bob"}));
  QCOMPARE(Lines(), before);
}

// A new user's round: save the world and the log, delete everyone, open the
// world again.
void MainWindowTest::worldAndLogAreSavedAndOpenedAgain() {
  OpenWindow();
  Commands({"create Ann cash=300", "create Bob", "item Bob add ring"});
  // One turn makes the event counter 1, the value the open reports restoring later.
  Keys(QKeySequence("Ctrl+N"));

  // Given "world", the save writes world.kvn. The log save below likewise adds .log.
  ModalAnswers save{ChooseFile(File("world"))};
  Keys(QKeySequence("Ctrl+S"));
  QCOMPARE(save.Seen(), QStringList{"Save This Character Set"});
  const QByteArray saved = Contents(File("world.kvn"));
  QVERIFY(!saved.isEmpty());

  ModalAnswers log{ChooseFile(File("run"))};
  Action("SaveScreenOutputItem").trigger();
  QCOMPARE(log.Seen(), QStringList{"Save log to..."});
  // The log is every shown line, each one ended by CRLF.
  QCOMPARE(Contents(File("run.log")), (Lines().join("\r\n") + "\r\n").toUtf8());

  // The file the save would write exists: the user is asked first.
  Commands({"create Cid"});
  // Answering No to the overwrite question leaves the file as first saved, without Cid.
  ModalAnswers again{ChooseFile(File("world")), Press(QMessageBox::No)};
  Keys(QKeySequence("Ctrl+S"));
  QCOMPARE(again.Seen().last(), "Save This Character Set|" + File("world.kvn") +
                                    " already exists.\nDo you want to replace it?");
  QCOMPARE(Contents(File("world.kvn")), saved);

  ModalAnswers clear{Press(QMessageBox::Yes)};
  Action("ClearCharactersListItem").trigger();
  QCOMPARE(clear.Seen(), QStringList{"Delete all characters|Are you sure?"});
  QCOMPARE(CharacterCount(), 0);

  // With clearOnLoad off, the open keeps the list's earlier lines, so the deletion line is still
  // there.
  Settings().clearOnLoad = false;
  ModalAnswers open{ChooseFile(File("world.kvn"))};
  Keys(QKeySequence("Ctrl+O"));
  QCOMPARE(Names(), (QStringList{"Ann", "Bob"}));
  QVERIFY(Lines().contains("All characters deleted."));
  QCOMPARE(Lines().last(), QString("(Events counter restored to 1)"));

  // With clearOnLoad on, the open empties the list first, so only the lines the open itself prints
  // remain.
  Settings().clearOnLoad = true;
  ModalAnswers openAgain{ChooseFile(File("world.kvn"))};
  Keys(QKeySequence("Ctrl+O"));
  QVERIFY(!Lines().contains("All characters deleted."));
  QCOMPARE(Lines().last(), QString("(Events counter restored to 1)"));
}

// File > Trace Decisions... writes every decision of the turns that follow,
// one JSON object a line, until File > Stop Tracing.
void MainWindowTest::decisionsAreTracedFromTheFileMenu() {
  OpenWindow();
  Commands({"create Ann", "create Bob"});
  QVERIFY(Action("TraceItem").isEnabled());
  QVERIFY(!Action("StopTraceItem").isEnabled());
  // Given "decisions", the trace is written to decisions.jsonl.
  ModalAnswers trace{ChooseFile(File("decisions"))};
  Action("TraceItem").trigger();
  QCOMPARE(trace.Seen(), QStringList{"Trace decisions to..."});
  QVERIFY(!Action("TraceItem").isEnabled());
  Keys(QKeySequence("Ctrl+N"));
  Action("StopTraceItem").trigger();
  QVERIFY(Action("TraceItem").isEnabled());

  // The file ends with a newline, so splitting on '\n' leaves an empty last piece. More than two
  // pieces means at least two records.
  const QList<QByteArray> lines = Contents(File("decisions.jsonl")).split('\n');
  QVERIFY(lines.size() > 2);
  QVERIFY(lines.last().isEmpty());
  for (qsizetype i = 0; i + 1 < lines.size(); ++i)
    QVERIFY2(QJsonDocument::fromJson(lines[i]).isObject(), lines[i].constData());
  QVERIFY(lines.first().startsWith("{\"turn\":0,\"phase\":\"scan\""));
  QVERIFY(Contents(File("decisions.jsonl")).contains("\"agent_name\":\"Ann\""));

  // A trace in a folder that does not exist cannot be written: the user is told why.
  ModalAnswers refused{ChooseFile(File("gone/decisions.jsonl")), Press(QMessageBox::Ok)};
  Action("TraceItem").trigger();
  QCOMPARE(refused.Seen().size(), 2);
  QVERIFY2(refused.Seen().last().startsWith("Trace Decisions|"), qPrintable(refused.Seen().last()));
  QVERIFY2(refused.Seen().last().contains("cannot be written: No such file or directory"),
           qPrintable(refused.Seen().last()));
  QVERIFY(!Tracing());
}

// The same world, clock and answers give the same screen log in the windows
// as in kvtest --console.
void MainWindowTest::aRunReplaysAsInTheTerminal() {
  kvn::test::DefinitionSet game = TestGame("kvtest");
  KnockDownThenTake(game);
  const std::string definitions = game.Write();
  const QString world = File("world.kvn");
  const QString consoleLog = File("console.log");
  {
    std::ofstream script(File("run.kvs").toStdString());
    // The console saves the world and opens it again before its three turns, so it starts from the
    // reloaded file, as the window does below.
    script << "create Ann\ncreate Bob combat=20\nitem Bob add ring\ncreate Cid\n"
           << "save " << world.toStdString() << "\nopen " << world.toStdString()
           << "\nturn 3\nsavelog " << consoleLog.toStdString() << "\n";
  }
  const ProgramRun run =
      RunKvtest("--console --definitions " + definitions + " --clock 1000 --answers yes --script " +
                File("run.kvs").toStdString());
  QVERIFY2(run.status == 0, run.err.c_str());

  OpenWindow(KnockDownThenTake);
  // The same clock value and all-Yes answers as the console run make the two runs take the same
  // course.
  SetRandomClock(1000);
  ModalAnswers answers{ChooseFile(world)};
  Keys(QKeySequence("Ctrl+O"));
  answers.AnswerTheRest(Press(QMessageBox::Yes));
  for (int turn = 0; turn < 3; ++turn) Keys(QKeySequence("Ctrl+N"));
  // Later dialogs are answered by choosing window.log, the file the log is saved to.
  answers.AnswerTheRest(ChooseFile(File("window.log")));
  Action("SaveScreenOutputItem").trigger();
  QVERIFY(answers.Seen().size() > 2); // questions were asked
  // The two logs must match byte for byte.
  QCOMPARE(Contents(File("window.log")), Contents(consoleLog));
}

// A user's settings are for the run: the next run starts with the defaults,
// whatever was stored by kvtest before, while the window keeps its place. A
// set saved from the settings window is what kvtest --settings FILE reads.
void MainWindowTest::placeIsRememberedButSettingsAreNot() {
  OpenWindow();
  const QString saved = File("quiet.ini");
  // In the settings window, the scan frequency is set to 9, verbose output is switched off, the
  // set is saved as quiet.ini, and OK confirms.
  ModalAnswers settings{[&](QWidget& form) {
    auto* frequency = form.findChild<QLineEdit*>("RescanFreq");
    frequency->selectAll();
    QTest::keyClicks(frequency, "9");
    QTest::keyClick(form.findChild<QAbstractButton*>("NoVerboseOutput"), Qt::Key_Space);
    ModalAnswers save{ChooseFile(File("quiet"))};
    Click("SaveAsBtn")(form);
    QCOMPARE(save.Seen(), QStringList{"Save Settings"});
    Click("OKBtn")(form);
  }};
  Action("SettingsItem").trigger();
  QCOMPARE(Settings().rescanFreq, std::string("9"));
  DebuggerSettings read;
  std::string error;
  // The saved file must read back with the same values through ReadSettingsFile.
  QVERIFY2(ReadSettingsFile(saved.toStdString(), read, error), error.c_str());
  QCOMPARE(read.rescanFreq, std::string("9"));
  QVERIFY(read.noVerboseOutput);

  window_->resize(1000, 700);
  Keys(QKeySequence("Alt+X"));
  QVERIFY(!window_->isVisible());
  CloseWindow();
  // What an older kvtest kept of the settings is not read either.
  QSettings().setValue("settings/scan-frequency", "7");

  OpenWindow();
  // The new window starts with the default frequency "5" and verbose output on, yet keeps the 1000
  // by 700 size.
  QCOMPARE(Settings().rescanFreq, std::string("5"));
  QVERIFY(!Settings().noVerboseOutput);
  QCOMPARE(window_->size(), QSize(1000, 700));
}

} // namespace kvtest::test
