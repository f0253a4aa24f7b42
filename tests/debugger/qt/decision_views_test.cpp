#include "decision_views_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsEllipseItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtTest>

#include "core/front_end.h"
#include "core/turn.h"
#include "core/world.h"
#include "qt/decisions_panel.h"
#include "qt/relationships_window.h"
#include "test_game.h"

namespace kvtest::test {
namespace {

const QString kVillage = QFileInfo(KVTEST_PROGRAM).dir().filePath("village.kvn");

// Column of the Decisions panel's list.
using DC = qt::DecisionListModel;

QStringList TreeTexts(const QTreeWidget& tree) {
  QStringList texts;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
    texts.append((*it)->text(0));
  return texts;
}

// The rows a model shows under a parent, their display texts.
QStringList Rows(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(parent); ++row)
    rows.append(model.index(row, 0, parent).data().toString());
  return rows;
}

int RowOf(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent = {}) {
  return static_cast<int>(Rows(model, parent).indexOf(text));
}

// Clicks the row of a list or a tree, as a user picks a line.
void ClickRow(QAbstractItemView& view, const QModelIndex& index) {
  view.scrollTo(index);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

// Triggers the entry of the context menu a right click brings up.
void FromContextMenu(QWidget& target, QPoint at, const QString& entry) {
  bool chosen = false;
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    for (QAction* action : menu->actions())
      if (action->text() == entry) {
        chosen = true;
        menu->close();
        action->trigger();
        return;
      }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
  QApplication::sendEvent(&target, &event);
  QVERIFY2(chosen, qPrintable(entry));
}

} // namespace

void DecisionViewsTest::OpenVillage() {
  OpenWindow([](kvn::test::DefinitionSet& game) { game = SampleGame(kWindowTestProgram); });
  SetRandomClock(1000);
  {
    ModalAnswers open{ChooseFile(kVillage)};
    Keys(QKeySequence("Ctrl+O"));
  }
  QCOMPARE(CharacterCount(), 8);
  answers_ = std::make_unique<ModalAnswers>(std::initializer_list<Answer>{
      Press(QMessageBox::No), Press(QMessageBox::Yes), Press(QMessageBox::Yes),
      Press(QMessageBox::Yes), Press(QMessageBox::No)});
  answers_->AnswerTheRest(Press(QMessageBox::Yes));
}

void DecisionViewsTest::PlayTurns(int count) {
  for (int turn = 0; turn < count; ++turn) Keys(QKeySequence("Ctrl+N"));
}

QStringList DecisionViewsTest::DecisionRows(int column) const {
  QAbstractItemModel& model = *Child<QTableView>("DecisionsList").model();
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row)
    rows.append(model.index(row, column).data().toString());
  return rows;
}

// Three turns in, Mira still does nothing: her latest turn says she has no
// plan, and her scan of the first turn shows every goal she tested, the
// check that failed and what it compared.
void DecisionViewsTest::theDecisionsPanelTellsWhyMiraHasNoAction() {
  OpenVillage();
  PlayTurns(3);
  Choose(*window_, "PanelCharacter", "Mira");
  QCOMPARE(Child<QLabel>("DecisionsCharacter").text(), QString("Decisions of Mira"));
  QCOMPARE(Entries(*window_, "DecisionsTurn"),
           (QStringList{"Turn 2 (latest)", "Turn 1", "Turn 0"}));
  QCOMPARE(DecisionRows(DC::kDecision).last(), QString("Mira has no action to execute: no plan."));
  QCOMPARE(DecisionRows(DC::kKind).last(), QString("step"));

  QAbstractItemModel& list = *Child<QTableView>("DecisionsList").model();
  QStringList headings;
  for (int column = 0; column < list.columnCount(); ++column)
    headings.append(list.headerData(column, Qt::Horizontal).toString());
  QCOMPARE(headings,
           (QStringList{"Pass", "Kind", "With", "Check", "Value", "Allowed", "Decision"}));

  Choose(*window_, "DecisionsTurn", "Turn 0");
  const QStringList decisions = DecisionRows(DC::kDecision);
  const qsizetype hated = decisions.indexOf(
      "Goal 2 'Hated foe' against Brug: attitude toward Brug is 8, needs -100..-50.");
  QVERIFY2(hated >= 0, qPrintable(decisions.join("\n")));
  const int row = static_cast<int>(hated);
  QCOMPARE(DecisionRows(DC::kKind)[row], QString("goal test"));
  QCOMPARE(DecisionRows(DC::kWith)[row], QString("Brug"));
  QCOMPARE(DecisionRows(DC::kCheck)[row], QString("attitude of evaluator"));
  QCOMPARE(DecisionRows(DC::kValue)[row], QString("8"));
  QCOMPARE(DecisionRows(DC::kAllowed)[row], QString("-100..-50"));

  // The kinds filter the list; the panel follows the latest turn again when
  // it is chosen.
  QTest::mouseClick(&Child<QAbstractButton>("DecisionKind_goal_test"), Qt::LeftButton);
  QVERIFY(!DecisionRows(DC::kKind).contains("goal test"));
  QVERIFY(DecisionRows(DC::kKind).contains("scan"));
  QTest::mouseClick(&Child<QAbstractButton>("DecisionKind_goal_test"), Qt::LeftButton);
  QVERIFY(DecisionRows(DC::kKind).contains("goal test"));
  Choose(*window_, "DecisionsTurn", "Turn 2 (latest)");
  PlayTurns(1);
  QCOMPARE(List(*window_, "DecisionsTurn").currentText(), QString("Turn 3 (latest)"));
}

void DecisionViewsTest::aLineChosenInTheMessagesChoosesItsCharacterEverywhere() {
  OpenVillage();
  PlayTurns(1);
  auto& list = Child<QTableView>("MsgList");
  ClickRow(list, list.model()->index(RowOf(*list.model(), "Looking at Brug, Mira thinks:"), 0));
  QCOMPARE(List(*window_, "PanelCharacter").currentText(), QString("Mira"));
  QCOMPARE(Child<QLabel>("DecisionsCharacter").text(), QString("Decisions of Mira"));

  Keys(QKeySequence("Ctrl+R"));
  auto& view = Child<QGraphicsView>("RelationshipsView");
  QTRY_VERIFY(view.isVisible());
  const auto borderOf = [&view](const QString& name) {
    for (QGraphicsItem* item : view.scene()->items())
      if (item->data(qt::kKindKey).toString() == qt::kCharacterKind && item->toolTip() == name)
        return static_cast<QGraphicsEllipseItem*>(item)->pen().widthF();
    return 0.0;
  };
  QVERIFY(borderOf("Mira") > borderOf("Tobin"));

  // In the grouped view a character's row chooses it too.
  Keys(QKeySequence("Ctrl+G"));
  auto& tree = Child<QTreeView>("MsgTree");
  QVERIFY(tree.isVisible());
  const QModelIndex turn = tree.model()->index(RowOf(*tree.model(), "Turn 0"), 0);
  ClickRow(tree, tree.model()->index(
                     RowOf(*tree.model(), "Tobin: Tobin has no action to execute", turn), 0, turn));
  QCOMPARE(List(*window_, "PanelCharacter").currentText(), QString("Tobin"));
  QVERIFY(borderOf("Tobin") > borderOf("Mira"));
}

// Why not Mira and Brug, asked from the Decisions panel, from a message
// line and from the relationships view: every goal tried on Brug in her last
// scan, each with the first reason it failed.
void DecisionViewsTest::whyNotShowsTheFailedBound() {
  OpenVillage();
  PlayTurns(3);
  const QString failedBound =
      "Goal 2 'Hated foe' against Brug: attitude toward Brug is 8, needs -100..-50.";
  auto& why = Child<QWidget>("WhyWindow");
  auto& tree = Child<QTreeWidget>("WhyTree");

  Choose(*window_, "PanelCharacter", "Mira");
  Choose(*window_, "DecisionsTurn", "Turn 0");
  auto& decisions = Child<QTableView>("DecisionsList");
  ClickRow(decisions,
           decisions.model()->index(static_cast<int>(DecisionRows(DC::kWith).indexOf("Brug")), 0));
  QTest::mouseClick(&Child<QAbstractButton>("DecisionsWhyNot"), Qt::LeftButton);
  QTRY_VERIFY(why.isVisible());
  QCOMPARE(why.windowTitle(), QString("Why Not?"));
  QCOMPARE(List(why, "WhyCharacter").currentText(), QString("Mira"));
  QCOMPARE(List(why, "WhyTarget").currentText(), QString("Brug"));
  QStringList texts = TreeTexts(tree);
  QCOMPARE(texts.value(0), QString("Why Mira:"));
  QVERIFY2(texts.contains(failedBound), qPrintable(texts.join("\n")));
  QVERIFY(texts.contains("Mira follows no plan."));
  QVERIFY(!texts.contains("Looking at Grimnak: nothing to do."));
  // Escape closes it, as it does the relationships view.
  QTest::keyClick(&tree, Qt::Key_Escape);
  QVERIFY(!why.isVisible());

  auto& list = Child<QTableView>("MsgList");
  ClickRow(list, list.model()->index(RowOf(*list.model(), "Looking at Brug, Mira thinks:"), 0));
  FromContextMenu(*list.viewport(), list.visualRect(list.currentIndex()).center(), "Why Not?...");
  QTRY_VERIFY(why.isVisible());
  QCOMPARE(List(why, "WhyTarget").currentText(), QString("Brug"));
  QVERIFY(TreeTexts(tree).contains(failedBound));
  why.close();

  Keys(QKeySequence("Ctrl+R"));
  auto& view = Child<QGraphicsView>("RelationshipsView");
  QTRY_VERIFY(view.isVisible());
  QGraphicsItem* mira = nullptr;
  for (QGraphicsItem* item : view.scene()->items())
    if (item->data(qt::kKindKey).toString() == qt::kCharacterKind && item->toolTip() == "Mira")
      mira = item;
  QVERIFY(mira);
  FromContextMenu(*view.viewport(), view.mapFromScene(mira->sceneBoundingRect().center()),
                  "Why Not? Mira...");
  QTRY_VERIFY(why.isVisible());
  QCOMPARE(List(why, "WhyTarget").currentText(), QString("(everyone looked at)"));
  texts = TreeTexts(tree);
  QVERIFY(texts.contains("Looking at Grimnak: nothing to do."));
  QVERIFY(texts.contains(failedBound));
}

// The idle scans go; the lines that stay, and the saved log, are the same
// lines as before. Grouped, a turn holds a row for each character telling
// how its step ended; copying a character's row copies its lines.
void DecisionViewsTest::idleScansHideAndTheMessagesGroupByTurn() {
  OpenVillage();
  PlayTurns(1);
  const QStringList all = Lines();
  QTest::mouseClick(&Child<QAbstractButton>("HideIdleScansBtn"), Qt::LeftButton);
  QVERIFY(Action("HideIdleScansItem").isChecked());
  const QStringList shown = Lines();
  QVERIFY(!shown.contains("Looking at Brug, Grimnak thinks:"));
  QVERIFY(shown.contains("Looking at Aldric, Grimnak thinks:"));
  QVERIFY(shown.contains("\"I think I'll try Gang up on this person. \""));
  QVERIFY(shown.size() < all.size() - 60);
  for (const QString& line : shown) QVERIFY(all.contains(line));
  ModalAnswers save{ChooseFile(File("village.log"))};
  Action("SaveScreenOutputItem").trigger();
  QFile log(File("village.log"));
  QVERIFY(log.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromUtf8(log.readAll()), all.join("\r\n") + "\r\n");

  // The question's line tells what was asked and answered.
  auto& list = Child<QTableView>("MsgList");
  const QModelIndex asked = list.model()->index(RowOf(*list.model(), "Ugg attacks Vex..."), 0);
  QCOMPARE(asked.data(Qt::ToolTipRole).toString(),
           QString("Lethal Attack: Ugg attacks Vex. Yes = Ugg wins, No = Vex wins.\nAnswered No"));
  QVERIFY(asked.data(Qt::DecorationRole).isValid());

  QTest::mouseClick(&Child<QAbstractButton>("GroupMessagesBtn"), Qt::LeftButton);
  auto& tree = Child<QTreeView>("MsgTree");
  QVERIFY(tree.isVisible());
  QAbstractItemModel& model = *tree.model();
  QCOMPARE(Rows(model), (QStringList{"Before the first turn", "Turn 0"}));
  const QModelIndex turn = model.index(1, 0);
  const QStringList characters = Rows(model, turn);
  QVERIFY2(characters.contains("Grimnak: (Grimnak accomplished Gather gang)"),
           qPrintable(characters.join("\n")));
  QVERIFY(characters.contains("Mira: Mira has no action to execute"));
  QVERIFY(characters.contains("Grimnak's gang: (Grimnak's gang accomplished members selection)"));
  QVERIFY(tree.isExpanded(turn));

  const QModelIndex grimnak =
      model.index(RowOf(model, "Grimnak: (Grimnak accomplished Gather gang)", turn), 0, turn);
  QVERIFY(!tree.isExpanded(grimnak));
  ClickRow(tree, grimnak);
  QGuiApplication::clipboard()->setText("before");
  Keys(QKeySequence("Ctrl+C"));
  QCOMPARE(QGuiApplication::clipboard()->text(),
           QString("Looking at Aldric, Grimnak thinks:\n\"I think I'll try Gang up on this person. "
                   "\"\nGrimnak looks for the potential group members...\n(Grimnak accomplished "
                   "Gather gang)\n"));

  // The filter works on the groups as on the list.
  QTest::keyClicks(&Child<QLineEdit>("Filter"), "Tobin");
  const QModelIndex filtered = model.index(RowOf(model, "Turn 0"), 0);
  QVERIFY(filtered.isValid());
  for (int row = 0; row < model.rowCount(filtered); ++row) {
    const QModelIndex group = model.index(row, 0, filtered);
    for (const QString& line : Rows(model, group))
      QVERIFY2(line.contains("Tobin"), qPrintable(line));
  }
}

void DecisionViewsTest::runTurnsStopsWhereItMatters_data() {
  QTest::addColumn<QString>("condition"); // the Stop When menu's entry
  QTest::addColumn<QString>("stop");      // what the window tells
  QTest::addColumn<int>("counter");       // the event counter then
  QTest::addColumn<bool>("underWay");     // whether the turn has steps left
  // The gang is the last to act in its turn.
  QTest::newRow("the gang forms") << "StopOnStrategy_12"
                                  << "Stopped: Turn 1: Grimnak's gang takes up 'Gang assault'" << 2
                                  << false;
  QTest::newRow("a refusal") << "StopOnRefusal_13"
                             << "Stopped: Turn 1: Aldric refused step 1 ('Knock down') against "
                                "Brug: Brug is too strong"
                             << 2 << true;
  QTest::newRow("a death") << "StopOnDownOrDead"
                           << "Stopped: Turn 0: Ugg died." << 1 << true;
  QTest::newRow("a question") << "StopOnQuestion"
                              << "Stopped: Turn 0: the user was asked: Ugg attacks Vex." << 1
                              << true;
}

// The run stops after the step in which its condition is met; a turn left
// under way (nothing may replace the world meanwhile) is for Step or Next
// Turn to go on with.
void DecisionViewsTest::runTurnsStopsWhereItMatters() {
  QFETCH(QString, condition);
  QFETCH(QString, stop);
  QFETCH(int, counter);
  QFETCH(bool, underWay);
  OpenVillage();
  // The Stop When button beside the Turns box holds the conditions.
  auto& stopWhen = Child<QToolButton>("StopWhenBtn");
  QVERIFY(stopWhen.menu()->actions().contains(&Action("StopOnQuestion")));
  Action(condition.toUtf8().constData()).trigger();
  QVERIFY(Action(condition.toUtf8().constData()).isChecked());
  Child<QSpinBox>("TurnCount").setValue(10);
  QTest::mouseClick(&Button("RunTurnsBtn"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!window_->Running(), 30000);
  const QString told = Child<QLabel>("RunStopReason").text();
  QVERIFY2(told.startsWith(stop), qPrintable(told));
  QCOMPARE(TheWorld().eventCounter, counter);
  QCOMPARE(TurnUnderWay(), underWay);
  QCOMPARE(Action("OpenItem").isEnabled(), !underWay);
  QVERIFY(Action("StepItem").isEnabled());
  Keys(QKeySequence("Ctrl+N"));
  QVERIFY(!TurnUnderWay());
  QVERIFY(Action("OpenItem").isEnabled());
  QCOMPARE(TheWorld().eventCounter, underWay ? counter : counter + 1);
}

// Step: the header, the scan and Grimnak's step; then Brug's; Next Turn
// plays what is left of the turn.
void DecisionViewsTest::stepRunsOneCharacterAtATime() {
  OpenVillage();
  window_->ClearBtnClick();
  QTest::mouseClick(&Button("StepBtn"), Qt::LeftButton);
  QStringList lines = Lines();
  QCOMPARE(lines.value(1), QString("+ Time passes... Event 0:"));
  QCOMPARE(lines.last(), QString("(Grimnak accomplished Gather gang)"));
  QCOMPARE(window_->statusBar()->currentMessage(), QString("Turn under way: Brug acts next"));
  QVERIFY(!Action("OpenItem").isEnabled());
  QVERIFY(!Action("CharactersItem").isEnabled());
  Keys(QKeySequence("Ctrl+T"));
  QCOMPARE(Lines().last(), QString("(Brug accomplished Take)"));
  QCOMPARE(window_->statusBar()->currentMessage(), QString("Turn under way: Snag acts next"));
  Keys(QKeySequence("Ctrl+N"));
  QCOMPARE(Lines().last(), QString("(Grimnak's gang accomplished members selection)"));
  QCOMPARE(Lines().count("+ Time passes... Event 0:"), 1);
  QCOMPARE(window_->statusBar()->currentMessage(), QString());
  QVERIFY(Action("OpenItem").isEnabled());
}

// Vex's plan after the scan, step by step, the next one marked; Mira's
// attitudes over the kept turns, charted.
void DecisionViewsTest::thePanelShowsThePlanAndTheAttitudesOverTime() {
  OpenVillage();
  QTest::mouseClick(&Button("StepBtn"), Qt::LeftButton);
  Choose(*window_, "PanelCharacter", "Vex");
  auto& steps = Child<QTableView>("PanelPlanSteps");
  QVERIFY(steps.isVisible());
  QStringList rows;
  for (int row = 0; row < steps.model()->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < 4; ++column)
      cells.append(steps.model()->index(row, column).data().toString());
    rows.append(cells.join(" | "));
  }
  QCOMPARE(rows, (QStringList{"\u25B6 1 | Steal | the plan's objective (Mira) | goes on at step 2",
                              "2 | Knock down | the plan's objective (Mira) | moves on "
                              "(conditional step)",
                              "3 | Take | the plan's objective (Mira) | gives up"}));
  Choose(*window_, "PanelCharacter", "Mira");
  QVERIFY(!steps.isVisible());

  Keys(QKeySequence("Ctrl+N"));
  PlayTurns(2);
  Choose(*window_, "PanelCharacter", "Mira");
  auto& chart = Child<QChartView>("PanelAttitudeChart");
  const QList<QAbstractSeries*> series = chart.chart()->series();
  QCOMPARE(series.size(), 1);
  QCOMPARE(series[0]->name(), QString("Snag"));
  const QList<QPointF> points = static_cast<QXYSeries*>(series[0])->points();
  QCOMPARE(points, (QList<QPointF>{{1, -99}, {2, -99}, {3, -99}}));
}

// After the first turn Mira's hate of Snag is marked as fallen; no two
// labels cover one another, mutual arrows included; Escape closes the view.
void DecisionViewsTest::theRelationshipsMarkChangesAndKeepLabelsApart() {
  OpenVillage();
  PlayTurns(1);
  Keys(QKeySequence("Ctrl+R"));
  auto& window = Child<QWidget>("RelationshipsWindow");
  auto& view = Child<QGraphicsView>("RelationshipsView");
  QTRY_VERIFY(view.isVisible());
  const unsigned short mira = CharacterAt(6)->GetID();
  const unsigned short snag = CharacterAt(2)->GetID();
  int fell = 2;
  QList<QRectF> labels;
  QStringList texts;
  for (QGraphicsItem* item : view.scene()->items()) {
    const QString kind = item->data(qt::kKindKey).toString();
    if (kind == qt::kAttitudeKind && item->data(qt::kIdKey).toUInt() == mira &&
        item->data(qt::kTowardKey).toUInt() == snag)
      fell = item->data(qt::kChangeKey).toInt();
    if (kind == qt::kLabelKind) {
      labels.append(item->sceneBoundingRect());
      for (QGraphicsItem* child : item->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child)) texts.append(text->text());
    }
  }
  QCOMPARE(fell, -1);
  QVERIFY(texts.contains("\u25BC -99 hostile"));
  QVERIFY(labels.size() > 10);
  for (qsizetype i = 0; i < labels.size(); ++i)
    for (qsizetype j = i + 1; j < labels.size(); ++j)
      QVERIFY2(!labels[i].adjusted(1, 1, -1, -1).intersects(labels[j]),
               qPrintable(texts.value(i) + " / " + texts.value(j)));
  window.activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == &window);
  QTest::keyClick(&window, Qt::Key_Escape);
  QVERIFY(!window.isVisible());
}

} // namespace kvtest::test
