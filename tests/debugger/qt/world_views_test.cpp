/*
 * Tests the relationships view and the character panel against the engine's world, and tests
 * taking a turn back. Worlds are made with terminal commands or in the character sheet. Turns run
 * with Ctrl+N through Turn, which answers every modal window with one button and returns only the
 * message lines the turn added. The view's scene items carry their kind, holder and target in item
 * data and their labels in tooltips; Shown filters the items by kind and Picture sorts all labels
 * into one list, so the view can be compared with what WorldArrows reads from the characters'
 * attitude trees. SetRandomClock fixes the random sequence wherever turns must repeat exactly.
 */
#include "world_views_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <set>
#include <tuple>

#include "core/world.h"
#include "qt/relationships_window.h"
#include "test_game.h"

namespace kvtest::test {
namespace {

// %1 takes the event counter the world returns to; the back test fills it with the counter after
// the turn minus one.
const QString kBackMarker = "- Back one turn: the world as it was before event %1";

using Arrow = std::tuple<unsigned short, unsigned short, int>; // holder, toward, value

// What the characters think of one another, read from their attitude trees.
std::set<Arrow> WorldArrows() {
  std::set<Arrow> arrows;
  // Every ordered pair of distinct characters is tried, so a one-way attitude yields one arrow and
  // a mutual one yields two.
  for (_CharacterNode* a = TheWorld().characters; a; a = a->next)
    for (_CharacterNode* b = TheWorld().characters; b; b = b->next) {
      if (a == b) continue;
      // The attitude `a` holds toward `b` is looked up by b's ID in a's tree; a value of -127 is
      // left out of the set, and no arrow is expected for it.
      const signed char value =
          GetAttitude(b->character.GetID(), a->character.GetCoreAddress()->attitudes, 1);
      if (value != -127) arrows.emplace(a->character.GetID(), b->character.GetID(), value);
    }
  return arrows;
}

QGraphicsView& View(QWidget& window) {
  auto* view = window.findChild<QGraphicsView*>("RelationshipsView");
  if (!view) qFatal("no relationships view");
  return *view;
}

QString ShownText(QWidget& window, const char* name) {
  return window.findChild<QLabel*>(name)->text();
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A new character from the sheet: its name, one possession, and its attitudes.
Answer NewCharacter(const QString& name, const QString& item,
                    const QList<std::pair<QString, QString>>& attitudes, const QString& mind = {}) {
  return [=](QWidget& sheet) {
    Retype(sheet, "CharName", name);
    // An empty `mind` leaves the sheet's own choice of mind.
    if (!mind.isEmpty()) Choose(sheet, "CustomMind", mind);
    {
      // This set lives only inside the block: being the newest, it answers the item form that the
      // ItemBtn click opens, ahead of the set answering the sheet, and it is gone before the
      // attitudes and OK are worked.
      ModalAnswers form{[&](QWidget& itemForm) {
        QTest::keyClicks(&Field(itemForm, "ItemDesc"), item);
        itemForm.findChild<QAbstractButton*>("OKBtn")->click();
      }};
      sheet.findChild<QAbstractButton*>("ItemBtn")->click();
    }
    for (const auto& [toward, value] : attitudes) {
      Choose(sheet, "SetAttTp", toward);
      Retype(sheet, "AttitudeEdit", value);
      // Tab leaves the field, which commits the typed value for the target chosen just before.
      QTest::keyClick(&Field(sheet, "AttitudeEdit"), Qt::Key_Tab);
    }
    sheet.findChild<QAbstractButton*>("OkButton")->click();
  };
}

} // namespace

void WorldViewsTest::ShowRelationships() {
  Keys(QKeySequence("Ctrl+R"));
  QTRY_VERIFY(View(*window_).isVisible());
}

QList<QGraphicsItem*> WorldViewsTest::Shown(const char* kind) const {
  QList<QGraphicsItem*> shown;
  for (QGraphicsItem* item : View(*window_).scene()->items())
    if (item->data(qt::kKindKey).toString() == kind) shown.append(item);
  return shown;
}

// What the view tells: every character's and every arrow's label.
QStringList WorldViewsTest::Picture() const {
  QStringList picture;
  for (const char* kind : {qt::kCharacterKind, qt::kAttitudeKind})
    for (QGraphicsItem* item : Shown(kind)) picture.append(item->toolTip());
  // Sorting makes the list independent of the scene's item order.
  picture.sort();
  return picture;
}

QStringList WorldViewsTest::Turn(QMessageBox::StandardButton answer, bool* asked) {
  // Lines are counted before the turn, so only the turn's new lines come back.
  const qsizetype before = Lines().size();
  ModalAnswers answers;
  // Every modal window of the turn gets the same button, so no fixed count of questions is needed.
  answers.AnswerTheRest(Press(answer));
  Keys(QKeySequence("Ctrl+N"));
  // Any window that was seen counts as a question asked.
  if (asked) *asked = !answers.Seen().isEmpty();
  return Lines().mid(before);
}

// After every turn the view holds exactly the world's attitudes, each arrow
// labelled by its value and word; the dead and the unconscious are marked.
void WorldViewsTest::theViewHoldsAnArrowForEveryAttitude() {
  OpenWindow(KnockDownThenTake);
  // A fixed random clock lets the three turns go the same way on every run.
  SetRandomClock(1000);
  Commands({"create Ann", "create Bob", "item Bob add ring", "create Cid", "attitude Ann Bob -60",
            "attitude Cid Ann 80"});
  window_->ShowWorld();
  ShowRelationships();
  QCOMPARE(Shown(qt::kCharacterKind).size(), 3);
  for (int turn = 0; turn < 3; ++turn) {
    Turn(QMessageBox::Yes);
    std::set<Arrow> shown;
    for (QGraphicsItem* arrow : Shown(qt::kAttitudeKind)) {
      // The value is the tooltip's first word; for example, "-60 hostile" gives -60.
      const int value = arrow->toolTip().section(' ', 0, 0).toInt();
      shown.emplace(arrow->data(qt::kIdKey).toUInt(), arrow->data(qt::kTowardKey).toUInt(), value);
    }
    // The set would merge two arrows with the same pair and value, so a size equal to the item
    // count shows that there are no duplicates.
    QCOMPARE(shown.size(), static_cast<std::size_t>(Shown(qt::kAttitudeKind).size()));
    QVERIFY(shown == WorldArrows());
  }
  // States are set directly on the characters, and then ShowWorld redraws the view from them.
  CharacterAt(0)->conscious = 1;
  CharacterAt(1)->conscious = 0;
  CharacterAt(2)->Die();
  window_->ShowWorld();
  QStringList tips;
  for (QGraphicsItem* node : Shown(qt::kCharacterKind)) tips.append(node->toolTip());
  tips.sort();
  QCOMPARE(tips, (QStringList{"Ann", "Bob (unconscious)", "Cid (dead)"}));
  bool hostile = false;
  // The world starts with Ann at -60 toward Bob, and at least one arrow must still end in a
  // hostile or angry word.
  for (QGraphicsItem* arrow : Shown(qt::kAttitudeKind))
    hostile |= arrow->toolTip().endsWith(" hostile") || arrow->toolTip().endsWith(" angry");
  QVERIFY(hostile);
}

void WorldViewsTest::aClickOnACharacterOpensItsSheet() {
  OpenWindow();
  Commands({"create Ann", "create Bob"});
  ShowRelationships();
  QGraphicsItem* bob = nullptr;
  for (QGraphicsItem* node : Shown(qt::kCharacterKind))
    if (node->toolTip() == "Bob") bob = node;
  QVERIFY(bob);
  QGraphicsView& view = View(*window_);
  ModalAnswers sheet{[](QWidget& form) {
    QCOMPARE(Field(form, "CharName").text(), QString("Bob"));
    QCOMPARE(form.findChild<QAbstractButton*>("OkButton")->text(), QString("&Update"));
    form.findChild<QAbstractButton*>("CancelButton")->click();
  }};
  // The node's scene centre is mapped to viewport coordinates, where the view receives mouse
  // clicks.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                    view.mapFromScene(bob->sceneBoundingRect().center()));
  // The sheet opened for the existing Bob, with Update as its OK text, and was cancelled; the
  // panel's list then follows the clicked character.
  QCOMPARE(sheet.Seen(), QStringList{"Character Sheet"});
  QCOMPARE(List(*window_, "PanelCharacter").currentText(), QString("Bob"));
}

void WorldViewsTest::thePanelTellsOfTheChosenCharacter() {
  OpenWindow();
  Commands({"create Ann", "create Bob", "item Bob add ring", "create Cid", "attitude Ann Bob 40",
            "attitude Ann Cid -90"});
  window_->ShowWorld();
  Choose(*window_, "PanelCharacter", "Ann");
  auto& table = Child<QTableView>("PanelAttitudes");
  QStringList rows;
  for (int row = 0; row < table.model()->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < 3; ++column)
      cells.append(table.model()->index(row, column).data().toString());
    rows.append(cells.join(" "));
  }
  QCOMPARE(rows, (QStringList{"Bob 40 friendly", "Cid -90 hostile"}));
  // Before any turn, the panel shows no plan and the character awake.
  QCOMPARE(ShownText(*window_, "PanelPlan"), QString("none"));
  QCOMPARE(ShownText(*window_, "PanelState"), QString("awake"));

  const QStringList turn = Turn(QMessageBox::Yes);
  QCOMPARE(ShownText(*window_, "PanelPlan"), QString("Plan"));
  QCOMPARE(ShownText(*window_, "PanelObjective"), QString("Bob"));
  // The failures shown must equal Ann's failure count in the engine, whatever that count is after
  // the turn.
  QCOMPARE(ShownText(*window_, "PanelFailures"), QString::number(CharacterAt(0)->failureCount));
  const qsizetype looking = turn.indexOf("Looking at Bob, Ann thinks:");
  QVERIFY(looking >= 0);
  // The thought is the line after the "Looking at" line, in quotes; value gives an empty string
  // when no such line exists, and the comparison then fails.
  QCOMPARE("\"" + ShownText(*window_, "PanelThought") + "\"", turn.value(looking + 1));
  table.sortByColumn(0, Qt::AscendingOrder); // the user sorts by name
  // After the sort, row 0 of the table's model must read Bob.
  QCOMPARE(table.model()->index(0, 0).data().toString(), QString("Bob"));
}

// Ctrl+Z returns the world to what it was before the turn: the file saved
// before the turn and the one saved after the step back play out the same
// turns. With no turn kept it only beeps.
void WorldViewsTest::backOneTurnGivesBackTheWorldBeforeIt() {
  OpenWindow(KnockDownThenTake);
  Commands({"create Ann", "create Bob", "item Bob add ring", "create Cid"});
  Turn(QMessageBox::Yes);
  // The world is saved after one turn and before the second, which Ctrl+Z then takes back.
  ModalAnswers saveBefore{ChooseFile(File("before.kvn"))};
  Keys(QKeySequence("Ctrl+S"));
  Turn(QMessageBox::Yes);
  const int counter = TheWorld().eventCounter;
  Keys(QKeySequence("Ctrl+Z"));
  // For example, a counter of 12 after the second turn must give "...before event 11" and a world
  // counter of 11.
  QCOMPARE(Lines().last(), kBackMarker.arg(counter - 1));
  QCOMPARE(TheWorld().eventCounter, counter - 1);
  ModalAnswers saveAfter{ChooseFile(File("after.kvn"))};
  Keys(QKeySequence("Ctrl+S"));

  QStringList played[2];
  const QString files[] = {File("before.kvn"), File("after.kvn")};
  for (int i = 0; i < 2; ++i) {
    // Both replays start from the same random clock, so differing lines can come only from
    // differing saved worlds.
    SetRandomClock(1000);
    ModalAnswers open{ChooseFile(files[i])};
    Keys(QKeySequence("Ctrl+O"));
    for (int turn = 0; turn < 3; ++turn) played[i] += Turn(QMessageBox::Yes);
  }
  // More than ten lines ensures that the replay being compared is not empty or trivially short.
  QVERIFY(played[0].size() > 10);
  QCOMPARE(played[1], played[0]);

  // Opening a world forgot the turns kept of the one before.
  const QStringList lines = Lines();
  // Opening a world clears the kept turns, so the Ctrl+Z after it must not step back.
  ModalAnswers open{ChooseFile(files[0])};
  Keys(QKeySequence("Ctrl+O"));
  const QByteArray loaded = Contents(files[0]);
  Keys(QKeySequence("Ctrl+Z"));
  QVERIFY(!Lines().last().startsWith("- Back one turn"));
  ModalAnswers saveAgain{ChooseFile(File("again.kvn"))};
  Keys(QKeySequence("Ctrl+S"));
  // Saving right after the refused step back gives a file as long as the one loaded, which the
  // test takes to mean that the world stayed as loaded.
  QCOMPARE(Contents(File("again.kvn")).size(), loaded.size());
}

// What the issue calls done: three characters made in the windows with
// items, attitudes and a custom mind set; turns run while the relationships
// view follows; a turn is taken back and played differently.
void WorldViewsTest::aWorldBuiltInTheWindowsIsPlayedAgainFromATurnBack() {
  OpenWindow(KnockDownThenTake);
  SetRandomClock(1000);
  // Each sheet opens from the Characters tool button; AllAnswered fails the test when no sheet
  // came up.
  const auto sheet = [this](const Answer& work) {
    ModalAnswers answers{work};
    QTest::mouseClick(&Button("CharactersBtn"), Qt::LeftButton);
    QVERIFY2(answers.AllAnswered(), "the sheet was not shown");
  };
  sheet(NewCharacter("Ann", "sword", {}, "Stoic"));
  // Bob's attitude toward Ann can be set at creation because Ann already exists; Cid gets
  // attitudes toward both.
  sheet(NewCharacter("Bob", "ring", {{"Ann", "50"}}));
  sheet(NewCharacter("Cid", "cup", {{"Ann", "-60"}, {"Bob", "20"}}));
  sheet([](QWidget& form) { // Ann's own attitudes, now that the others exist
    // Three Next clicks come round to Ann, which the check below confirms.
    form.findChild<QAbstractButton*>("NextBtn")->click(); // Bob
    form.findChild<QAbstractButton*>("NextBtn")->click(); // Cid
    form.findChild<QAbstractButton*>("NextBtn")->click(); // Ann
    QCOMPARE(Field(form, "CharName").text(), QString("Ann"));
    for (const auto& [toward, value] : {std::pair{"Bob", "-70"}, std::pair{"Cid", "30"}}) {
      Choose(form, "SetAttTp", toward);
      Retype(form, "AttitudeEdit", value);
      QTest::keyClick(&Field(form, "AttitudeEdit"), Qt::Key_Tab);
    }
    form.findChild<QAbstractButton*>("OkButton")->click();
  });
  QCOMPARE(CharacterCount(), 3);
  QCOMPARE(CharacterAt(0)->GetCore().type, 11); // the Stoic mind set
  QCOMPARE(CharacterAt(2)->ItemsQty(), 2);      // the cup and the money
  ShowRelationships();
  // Five arrows: Bob to Ann, Cid to Ann and to Bob, and Ann to Bob and to Cid.
  QCOMPARE(Shown(qt::kAttitudeKind).size(), 5);
  const QStringList pictureBefore = Picture();

  // Turns until one asks who wins a fight; that turn is played again.
  QStringList asked;
  // At most six turns are tried; the loop stops at the first turn that showed any modal window.
  for (int turn = 0; turn < 6 && asked.isEmpty(); ++turn) {
    bool question = false;
    const QStringList lines = Turn(QMessageBox::Yes, &question);
    if (question) asked = lines;
  }
  QVERIFY2(!asked.isEmpty(), "no turn asked anything");
  QVERIFY(Picture() != pictureBefore); // Bob lies knocked down

  // The step back must really be taken rather than only beeped, or the replay below would start
  // from the later world.
  Keys(QKeySequence("Ctrl+Z"));
  QVERIFY(Lines().last().startsWith("- Back one turn"));
  // The same turn is played again, this time answering No to every question instead of Yes.
  const QStringList differently = Turn(QMessageBox::No);
  QCOMPARE(differently.mid(0, 2), asked.mid(0, 2)); // the same turn...
  QVERIFY(differently != asked);                    // ...played otherwise
}

} // namespace kvtest::test
