/*
 * Tests the player character window, which opens in the middle of a turn for a character created
 * with pc=yes. MakeWorld builds the same world each time: Ann is the player character, Bob has no
 * cash and a ring, Cid is dead, and the message list is cleared. TurnWith then plays one turn and
 * hands the window to a callback, which ends it with one of its buttons. The tests check the lists
 * offered, the rows shown for a verbal action, which choices last from one turn to the next, and
 * the line each button makes the turn print.
 */
#include "player_character_form_test.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include "core/world.h"
#include "test_game.h"

namespace kvtest::test {
namespace {

// This is the first line of Ann's ordered take; finding it shows the order was carried out.
const QString kReachesForTheRing = "As Ann's hand reaches for Bob's ring, Bob stops it:";

// The seven widgets of the reported-action rows. A verbal action such as Tell shows all seven, and
// Take hides all seven.
const char* const kReportedRow[] = {"V1ContLbl", "SelRep1", "Rep1Obj", "Rep1Item",
                                    "SelRep2",   "Rep2Obj", "Rep2Item"};

} // namespace

void PlayerCharacterFormTest::MakeWorld() {
  OpenWindow();
  Commands({"create Ann pc=yes", "create Bob cash=0", "item Bob add ring", "create Cid"});
  // Cid, the third character created, is killed so the objective lists mark him "<dead>".
  CharacterAt(2)->Die();
  // Clearing the list lets the turn's own lines be checked from an empty start.
  window_->ClearBtnClick();
}

void PlayerCharacterFormTest::TurnWith(const Answer& choose) {
  ModalAnswers answers{choose};
  Action("NextStepItem").trigger();
  // The window names the character whose turn it is.
  QCOMPARE(answers.Seen().value(0), QString("Player Character - Ann"));
  // No window may appear without an answer from the callback.
  QVERIFY2(answers.Unexpected().isEmpty(), qPrintable(answers.Unexpected().join("; ")));
}

void PlayerCharacterFormTest::listsShowTheDefinitionsCharactersAndItems() {
  MakeWorld();
  TurnWith([](QWidget& form) {
    QVERIFY(!(form.windowFlags() & Qt::WindowSystemMenuHint));
    const QStringList actions = Entries(form, "SelAction");
    QVERIFY(actions.contains("Take"));
    QVERIFY(actions.contains("Tell"));
    QVERIFY(!actions.contains("<initiator>"));
    const QStringList first = Entries(form, "SelRep1");
    QCOMPARE(first.size(), actions.size());
    QVERIFY(first.contains("Tell <not supported>"));
    QVERIFY(first.contains("Take"));
    const QStringList second = Entries(form, "SelRep2");
    // The second reported list is the first one with "<initiator>" put in front.
    QCOMPARE(second.value(0), QString("<initiator>"));
    QCOMPARE(second.mid(1), first);
    for (const char* objectives : {"SelObjective", "Rep1Obj", "Rep2Obj"})
      QCOMPARE(Entries(form, objectives), (QStringList{"Ann <self>", "Bob", "Cid <dead>"}));
    QVERIFY(Entries(form, "SelItem").isEmpty());
    Choose(form, "SelObjective", "Bob");
    QCOMPARE(Entries(form, "SelItem"), (QStringList{"1 - ring", "2 - money"}));
    Click("DoNothingBtn")(form);
  });
}

void PlayerCharacterFormTest::aVerbalActionShowsTheReportedRows() {
  MakeWorld();
  TurnWith([](QWidget& form) {
    auto rowShown = [&form] {
      int shown = 0;
      for (const char* name : kReportedRow) shown += !form.findChild<QWidget*>(name)->isHidden();
      return shown;
    };
    QCOMPARE(rowShown(), 0);
    Choose(form, "SelAction", "Tell");
    QCOMPARE(rowShown(), 7);
    QCOMPARE(form.findChild<QLabel*>("V1ContLbl")->text(), QString("Verbal Action Contents"));
    Choose(form, "SelAction", "Take");
    QCOMPARE(rowShown(), 0);
    Click("DoNothingBtn")(form);
  });
}

// Ann's own plan, found in the scan, is to take something of Bob's; the
// window may order her to reach for his ring, leave it to her, or end her plan.
void PlayerCharacterFormTest::theChoiceIsCarriedOutTheSameTurn_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<bool>("ordered"); // taking the ring is chosen in the window
  QTest::addColumn<QString>("line");
  QTest::newRow("go for it") << "GoForItBtn" << true << kReachesForTheRing;
  QTest::newRow("character's decision, as go for it") << "CharDec" << true << kReachesForTheRing;
  // With nothing chosen, CHARACTER'S DECISION and GO FOR IT! both leave Ann to her own plan, so
  // she takes by herself.
  QTest::newRow("character's decision, nothing chosen")
      << "CharDec" << false << "(Ann accomplished Take)";
  QTest::newRow("go for it, nothing chosen") << "GoForItBtn" << false << "(Ann accomplished Take)";
  QTest::newRow("do nothing") << "DoNothingBtn" << false << "Ann has no action to execute";
}

void PlayerCharacterFormTest::theChoiceIsCarriedOutTheSameTurn() {
  QFETCH(QString, button);
  QFETCH(bool, ordered);
  QFETCH(QString, line);
  MakeWorld();
  TurnWith([&](QWidget& form) {
    // The window opens after the turn has begun printing and before any result.
    QVERIFY(Lines().contains("+ Time passes... Event 0:"));
    QVERIFY(!Lines().contains(line));
    if (ordered) {
      Choose(form, "SelAction", "Take");
      Choose(form, "SelObjective", "Bob");
      Choose(form, "SelItem", "1 - ring");
    }
    Click(button.toUtf8().constData())(form);
  });
  QVERIFY2(Lines().contains(line), qPrintable(Lines().join("\n")));
  // The reach line appears exactly when the take was ordered.
  QCOMPARE(Lines().contains(kReachesForTheRing), ordered);
}

void PlayerCharacterFormTest::actionChoicesAreKeptObjectiveChoicesAreNot() {
  MakeWorld();
  TurnWith([](QWidget& form) {
    Choose(form, "SelAction", "Tell");
    Choose(form, "SelObjective", "Bob");
    Choose(form, "SelRep1", "Take");
    Choose(form, "Rep1Obj", "Bob");
    Click("DoNothingBtn")(form);
  });
  // On the next turn, the action choices are still selected. The objectives are back to none
  // (index -1), so no items are listed.
  TurnWith([](QWidget& form) {
    QCOMPARE(List(form, "SelAction").currentText(), QString("Tell"));
    QCOMPARE(List(form, "SelRep1").currentText(), QString("Take"));
    QVERIFY(!form.findChild<QWidget*>("SelRep1")->isHidden());
    for (const char* objectives : {"SelObjective", "Rep1Obj", "Rep2Obj"})
      QCOMPARE(List(form, objectives).currentIndex(), -1);
    QVERIFY(Entries(form, "Rep1Item").isEmpty());
    Click("DoNothingBtn")(form);
  });
}

// The window stands beside the message list, names Ann, tells what
// CHARACTER'S DECISION would do, and for an ordered deed the check Ann would
// fail of herself: Take asks for an intelligence of 50 here.
void PlayerCharacterFormTest::theWindowTellsWhatTheCharacterWouldDo() {
  // The Take action is given an intelligence minimum of 50, above Ann's 9, so the ordered take
  // shows the check she would fail.
  OpenWindow([](kvn::test::DefinitionSet& game) { game.actions[0].MININTEL = 50; });
  Commands({"create Ann pc=yes", "create Bob cash=0", "item Bob add ring"});
  auto& list = Child<QWidget>("MsgList");
  // The message list's rectangle in screen coordinates, which the window must not overlap.
  const QRect messages(list.mapToGlobal(QPoint(0, 0)), list.size());
  TurnWith([&](QWidget& form) {
    QVERIFY(!form.frameGeometry().intersects(messages));
    auto* preview = form.findChild<QLabel*>("DecisionPreview");
    auto* checks = form.findChild<QLabel*>("ForcedChecks");
    QCOMPARE(preview->text(), QString("CHARACTER'S DECISION leaves it to Ann: no plan"));
    QVERIFY(checks->isHidden());
    Choose(form, "SelAction", "Take");
    Choose(form, "SelObjective", "Bob");
    Choose(form, "SelItem", "1 - ring");
    QCOMPARE(preview->text(),
             QString("CHARACTER'S DECISION carries out the chosen action, as GO FOR IT! does"));
    QVERIFY(!checks->isHidden());
    QCOMPARE(checks->text(), QString("Ordered, so the checks are skipped; Ann would refuse it: "
                                     "intelligence 9 is below the action's minimum 50"));
    Choose(form, "SelAction", "Steal");
    QVERIFY(checks->isHidden());
    Click("DoNothingBtn")(form);
  });
}

} // namespace kvtest::test
