/*
 * Qt tests of the Character Sheet form opened by the CharactersItem action. They cover captions
 * and defaults, alignment presets and custom mind sets, wealth points from cash, attitude limits,
 * Next and Delete over the characters, the possessions list with its Inventory Item form, and
 * committing or refusing the sheet. Each test opens the main window and may create characters with
 * console commands. It then drives the modal sheet inside a WithSheet callback and checks the
 * world afterwards. The helpers find controls by object name, so renaming a control breaks every
 * test that uses it.
 */
#include "character_sheet_form_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/world.h"
#include "test_game.h"

namespace kvtest::test {
namespace {

// Text the sheet shows for its default Lawful and Neutral presets.
const QString kAverageCitizen = "An average citizen - don't hurt him and you won't hear from him.";

QString Text(QWidget& form, const char* name) { return Field(form, name).text(); }

QString Label(QWidget& form, const char* name) { return form.findChild<QLabel*>(name)->text(); }

// Stops the whole run with qFatal when the named button is missing, since callers use the
// reference at once.
QAbstractButton& ButtonOf(QWidget& form, const char* name) {
  auto* button = form.findChild<QAbstractButton*>(name);
  if (!button) qFatal("no button %s", name);
  return *button;
}

void Press(QWidget& form, const char* name) { ButtonOf(form, name).click(); }

QStringList Possessions(QWidget& form) {
  auto* list = form.findChild<QListWidget*>("InventoryList");
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
  return items;
}

// Fails the check when no entry matches the description exactly; otherwise the first match becomes
// current.
void SelectPossession(QWidget& form, const QString& description) {
  auto* list = form.findChild<QListWidget*>("InventoryList");
  const QList<QListWidgetItem*> found = list->findItems(description, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(description));
  list->setCurrentItem(found.first());
}

// Leaves a field as a user does, so that what was typed is taken.
void LeaveField(QWidget& form, const char* name) {
  QTest::keyClick(&Field(form, name), Qt::Key_Tab);
}

// The custom mind set of the test game spans evil -60..-20 and chaos 10..41.
void ZealotMind(kvn::test::DefinitionSet& game) {
  // The mind set gets id 4, which a committed sheet stores as type 14.
  game.minds[0] = kvn::test::MakeMind(4, "Zealot");
  game.minds[0].LWICK = -60;
  game.minds[0].HWICK = -20;
  game.minds[0].LANAR = 10;
  game.minds[0].HANAR = 41;
}

// Names of all characters in world order, following the list from its head.
QStringList Names() {
  QStringList names;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    names.append(node->character.name);
  return names;
}

} // namespace

// Opens the sheet and runs `work` while it is modal; the first box seen must be the sheet, and any
// box the answers did not expect fails the test with its title.
void CharacterSheetFormTest::WithSheet(const Answer& work) {
  ModalAnswers answers{work};
  Action("CharactersItem").trigger();
  QCOMPARE(answers.Seen().value(0), QString("Character Sheet"));
  QVERIFY2(answers.Unexpected().isEmpty(), qPrintable(answers.Unexpected().join("; ")));
}

// One row per control: the object name and the caption that names it, with & before the shortcut
// letter.
void CharacterSheetFormTest::controlsCarryTheirCaptionsAndHints_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  const char* rows[][2] = {
      {"CharName", "&Name"},
      {"rMeanness", "&Combat"},
      {"rBeauty", "&Beauty"},
      {"sWealth", "&Wealth"}, // the real wealth only follows the cash
      {"rIntel", "In&telligence"},
      {"rCourage", "Cou&rage"},
      {"UserDef1", "User Defined &1"},
      {"UserDef3", "User Defined &3"},
      {"AnarAl", "&Mindset"},
      {"CustomMind", "Cus&tom"},
      {"Cash", "Cas&h:"},
      {"InventoryList", "&Possessions"},
      {"SetAttTp", "&Attitude To:"},
      {"IsPC", "Controlled B&y User"},
      {"ItemBtn", "Add"},
      {"EditInvBtn", "Edit"},
      {"DelInvBtn", "Delete"},
      {"OkButton", "&Add"},
      {"NextBtn", "Ne&xt >>"},
      {"DelBtn", "&Delete"},
      {"CancelButton", "&Cancel"},
  };
  for (const auto& [name, caption] : rows) QTest::newRow(name) << name << caption;
}

void CharacterSheetFormTest::controlsCarryTheirCaptionsAndHints() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  OpenWindow();
  WithSheet([&](QWidget& sheet) {
    auto* control = sheet.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(CaptionOf(sheet, *control), caption);
    // Each row also checks the fixed layout: seemed beauty and courage hidden, real wealth
    // disabled, the tool tips, and the Lawful preset.
    QVERIFY(sheet.findChild<QWidget*>("sBeauty")->isHidden());
    QVERIFY(sheet.findChild<QWidget*>("sCourage")->isHidden());
    QVERIFY(!sheet.findChild<QWidget*>("rWealth")->isEnabled());
    QCOMPARE(sheet.findChild<QWidget*>("NextBtn")->toolTip(), QString("Edit Next Character"));
    QCOMPARE(sheet.findChild<QWidget*>("DelBtn")->toolTip(), QString("Delete This Character"));
    QCOMPARE(List(sheet, "AnarAl").currentText(), QString("Lawful"));
    QCOMPARE(Entries(sheet, "WickAl"), (QStringList{"Good", "Neutral", "Evil"}));
    // The seemed column has no captions of its own: its fields carry names
    // that assistive tools read.
    for (const auto& [field, spoken] :
         {std::pair{"sMeanness", "Combat (seemed)"}, std::pair{"rMeanness", "Combat (real)"},
          std::pair{"sWealth", "Wealth (seemed)"}, std::pair{"sIntel", "Intelligence (seemed)"}})
      QCOMPARE(sheet.findChild<QWidget*>(field)->accessibleName(), QString(spoken));
    // Cancel closes the sheet so that the modal call returns.
    Press(sheet, "CancelButton");
  });
}

// The ini file goes under XDG_CONFIG_HOME, which the test run must set; Parameter1 and Parameter3
// rename rows 1 and 3, and row 2 keeps its own caption.
void CharacterSheetFormTest::userDefinedRowsAreNamedByKvfmpIni() {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  QVERIFY(!config.isEmpty());
  QDir().mkpath(config);
  QFile ini(config + "/kvfmp.ini");
  QVERIFY(ini.open(QIODevice::WriteOnly));
  ini.write("[UserParm]\nParameter1=Honour\nParameter3=Piety\n");
  ini.close();
  OpenWindow();
  // The file is removed right after the window opens, so the captions checked below must have been
  // read at opening, and the file cannot reach later tests.
  ini.remove();
  WithSheet([](QWidget& sheet) {
    const char* names[] = {"UserDef1", "UserDef2", "UserDef3"};
    QStringList captions;
    for (const char* name : names)
      captions.append(CaptionOf(sheet, *sheet.findChild<QWidget*>(name)));
    QCOMPARE(captions, (QStringList{"Honour", "User Defined &2", "Piety"}));
    Press(sheet, "CancelButton");
  });
}

// Ann is in the world; every opening shows a new character, whatever the
// last one showed.
void CharacterSheetFormTest::everyOpeningPreparesANewCharacter() {
  OpenWindow();
  Commands({"create Ann"});
  for (int opening = 0; opening < 2; ++opening) {
    WithSheet([&](QWidget& sheet) {
      // A fresh sheet shows the defaults: evil 0, chaos -75, scores of 9, cash 250 with wealth 22.
      QCOMPARE(Text(sheet, "EvilVal"), QString("0"));
      QCOMPARE(Text(sheet, "ChaosVal"), QString("-75"));
      QCOMPARE(Label(sheet, "AlName"), kAverageCitizen);
      QCOMPARE(List(sheet, "WickAl").currentText(), QString("Neutral"));
      for (const char* score :
           {"rMeanness", "sMeanness", "rBeauty", "rIntel", "sIntel", "rCourage"})
        QCOMPARE(Text(sheet, score), QString("9"));
      QCOMPARE(Text(sheet, "UserDef2"), QString("0"));
      QCOMPARE(Text(sheet, "Cash"), QString("250"));
      QCOMPARE(Text(sheet, "rWealth"), QString("22"));
      QCOMPARE(Text(sheet, "sWealth"), QString("22"));
      // The proposed name is neither empty nor Ann's, since Ann already exists.
      QVERIFY(!Text(sheet, "CharName").isEmpty());
      QVERIFY(Text(sheet, "CharName") != "Ann");
      QCOMPARE(ButtonOf(sheet, "OkButton").text(), QString("&Add"));
      QVERIFY(!ButtonOf(sheet, "DelBtn").isEnabled());
      QVERIFY(ButtonOf(sheet, "NextBtn").isEnabled());
      QVERIFY(!ButtonOf(sheet, "IsPC").isChecked());
      // Ann is the only attitude target, and the attitude field stays disabled until a target is
      // chosen.
      QCOMPARE(Entries(sheet, "SetAttTp"), QStringList{"Ann"});
      QVERIFY(!Field(sheet, "AttitudeEdit").isEnabled());
      QVERIFY(Possessions(sheet).isEmpty());
      QVERIFY(!ButtonOf(sheet, "EditInvBtn").isEnabled());
      Press(sheet, "NextBtn"); // the next opening starts anew all the same
      QCOMPARE(ButtonOf(sheet, "OkButton").text(), QString("&Update"));
      Press(sheet, "CancelButton");
    });
  }
}

void CharacterSheetFormTest::alignmentsAndCustomMindSets() {
  OpenWindow(ZealotMind);
  WithSheet([](QWidget& sheet) {
    // Chaotic together with Evil sets both scales to 75.
    Choose(sheet, "AnarAl", "Chaotic");
    Choose(sheet, "WickAl", "Evil");
    QCOMPARE(Text(sheet, "EvilVal"), QString("75"));
    QCOMPARE(Text(sheet, "ChaosVal"), QString("75"));
    QCOMPARE(Label(sheet, "AlName"),
             QString("Enemy of all good and organized - a walking trouble."));
    QCOMPARE(Entries(sheet, "CustomMind"), QStringList{"Zealot"});
    // The custom mind set puts the values at the middle of its ranges: (-60 + -20) / 2 = -40 evil,
    // and (10 + 41) / 2 = 25.5, cut to 25 chaos.
    Choose(sheet, "CustomMind", "Zealot");
    QCOMPARE(Label(sheet, "WickAnar"), QString("Evil = -60 to -20, chaos = 10 to 41"));
    QCOMPARE(Text(sheet, "EvilVal"), QString("-40"));
    QCOMPARE(Text(sheet, "ChaosVal"), QString("25"));
    QCOMPARE(Label(sheet, "AlName"), QString("Zealot"));
    Press(sheet, "OkButton");
  });
  QCOMPARE(CharacterCount(), 1);
  QCOMPARE(CharacterAt(0)->GetCore().type, 14); // the mind set's id + 10
}

// Ann's code 4 stands for neutral and good; her evil and chaos are her own.
void CharacterSheetFormTest::aLoadedAlignmentCodeOnlySelectsItsPreset() {
  OpenWindow();
  Commands({"create Ann evil=-10 chaos=5"});
  // The type code is set directly, so only the sheet's reading of a loaded code is tested.
  CharacterAt(0)->GetCoreAddress()->type = 4;
  WithSheet([](QWidget& sheet) {
    // Next loads Ann, the only character.
    Press(sheet, "NextBtn");
    QCOMPARE(List(sheet, "AnarAl").currentText(), QString("Neutral"));
    QCOMPARE(List(sheet, "WickAl").currentText(), QString("Good"));
    QCOMPARE(Text(sheet, "EvilVal"), QString("-10"));
    QCOMPARE(Text(sheet, "ChaosVal"), QString("5"));
    Press(sheet, "CancelButton");
  });
}

void CharacterSheetFormTest::theCashShowsItsWealthPoints_data() {
  QTest::addColumn<QString>("cash");
  QTest::addColumn<QString>("points");
  QTest::newRow("1000") << "1000"
                        << "90";
  QTest::newRow("2000, cut to a byte") << "2000"
                                       << "-76";
  QTest::newRow("empty") << ""
                         << "0";
  QTest::newRow("99.5") << "99.5"
                        << "8";
}

void CharacterSheetFormTest::theCashShowsItsWealthPoints() {
  QFETCH(QString, cash);
  QFETCH(QString, points);
  OpenWindow();
  WithSheet([&](QWidget& sheet) {
    // The real and the seemed wealth both follow the retyped cash.
    Retype(sheet, "Cash", cash);
    QCOMPARE(Text(sheet, "rWealth"), points);
    QCOMPARE(Text(sheet, "sWealth"), points);
    Press(sheet, "CancelButton");
  });
}

// 150 is cut to -106 when typed; the engine keeps at least -99. Ann's
// attitudes change at once, whether the sheet is confirmed or not.
void CharacterSheetFormTest::attitudesAreCutToAByteAndLimitedByTheEngine() {
  OpenWindow();
  Commands({"create Ann", "create Bob", "create Cid"});
  WithSheet([](QWidget& sheet) {
    // Next loads Bob, so Ann and Cid are offered as targets but not Bob himself.
    Press(sheet, "NextBtn");
    QCOMPARE(Entries(sheet, "SetAttTp"), (QStringList{"Ann", "Cid"}));
    Choose(sheet, "SetAttTp", "Cid");
    QVERIFY(Field(sheet, "AttitudeEdit").isEnabled());
    QCOMPARE(Text(sheet, "AttitudeEdit"), QString("0"));
    // 150 does not fit a signed byte and comes back as 150 - 256 = -106 once the field is left.
    Retype(sheet, "AttitudeEdit", "150");
    LeaveField(sheet, "AttitudeEdit");
    QCOMPARE(Text(sheet, "AttitudeEdit"), QString("-106"));
    // Switching away and back rereads the stored attitude, which the engine raised to its floor of
    // -99.
    Choose(sheet, "SetAttTp", "Ann");
    QCOMPARE(Text(sheet, "AttitudeEdit"), QString("0"));
    Choose(sheet, "SetAttTp", "Cid");
    QCOMPARE(Text(sheet, "AttitudeEdit"), QString("-99"));
    Press(sheet, "CancelButton");
  });
  // Bob's attitude to Cid stays at -99 although the sheet was cancelled.
  QCOMPARE(CharacterAt(1)->AttitudeTo(CharacterAt(2)->GetID()), -99);
}

void CharacterSheetFormTest::realAndSeemedScoresAreKept() {
  OpenWindow();
  Commands({"create Ann intelligence=12 seemed-intelligence=5 combat=30 seemed-combat=20"});
  WithSheet([](QWidget& sheet) {
    Press(sheet, "NextBtn");
    QCOMPARE(Text(sheet, "rIntel"), QString("12"));
    QCOMPARE(Text(sheet, "sIntel"), QString("5"));
    QCOMPARE(Text(sheet, "rMeanness"), QString("30"));
    QCOMPARE(Text(sheet, "sMeanness"), QString("20"));
    // OK commits the loaded Ann in place, so the count stays 1 and no copy is added.
    Press(sheet, "OkButton");
  });
  QCOMPARE(CharacterCount(), 1);
  const _Core core = CharacterAt(0)->GetCore();
  QCOMPARE(core.intelligence, 12);
  QCOMPARE(core.seemedIntelligence, 5);
  QCOMPARE(core.meanness, 30);
  QCOMPARE(core.seemedMeanness, 20);
}

// Cid is dead: Next goes from Ann to Bob, then round to Ann; with nobody
// alive it only beeps.
void CharacterSheetFormTest::nextCyclesThroughTheLivingCharacters() {
  OpenWindow();
  Commands({"create Ann", "create Bob", "create Cid"});
  WithSheet([](QWidget& sheet) {
    Press(sheet, "NextBtn");
    QCOMPARE(Text(sheet, "CharName"), QString("Bob"));
    Press(sheet, "CancelButton");
  });
  // With Cid dead, Next passes him by.
  CharacterAt(2)->Die();
  WithSheet([](QWidget& sheet) {
    QStringList loaded;
    for (int next = 0; next < 3; ++next) {
      Press(sheet, "NextBtn");
      loaded.append(Text(sheet, "CharName"));
    }
    QCOMPARE(loaded, (QStringList{"Bob", "Ann", "Bob"}));
    // With everyone dead, Next leaves the sheet on Bob, the last one shown.
    CharacterAt(0)->Die();
    CharacterAt(1)->Die();
    Press(sheet, "NextBtn");
    QCOMPARE(Text(sheet, "CharName"), QString("Bob"));
    Press(sheet, "CancelButton");
  });
}

void CharacterSheetFormTest::deletingCharactersDownToNone() {
  OpenWindow();
  Commands({"create Ann", "create Bob"});
  WithSheet([](QWidget& sheet) {
    Press(sheet, "NextBtn");
    QCOMPARE(Text(sheet, "CharName"), QString("Bob"));
    {
      // Answering No keeps Bob, yet the sheet still moves on to the next character.
      ModalAnswers no{Press(QMessageBox::No)};
      Press(sheet, "DelBtn");
      QCOMPARE(no.Seen(), QStringList{"Delete this character|Are you sure?"});
    }
    QCOMPARE(Text(sheet, "CharName"), QString("Ann")); // the one after it all the same
    QCOMPARE(CharacterCount(), 2);
    {
      ModalAnswers yes{Press(QMessageBox::Yes)};
      Press(sheet, "DelBtn");
    }
    QCOMPARE(Names(), QStringList{"Bob"});
    QCOMPARE(Text(sheet, "CharName"), QString("Bob"));
    // Deleting the last character asks first, then reports that none are left, and the sheet
    // closes.
    ModalAnswers last{Press(QMessageBox::Yes), Press(QMessageBox::Ok)};
    Press(sheet, "DelBtn");
    QCOMPARE(last.Seen().value(1), QString("Love this button, heh?|No characters left. Exiting"));
    QVERIFY(!sheet.isVisible());
  });
  QCOMPARE(CharacterCount(), 0);
}

// A new item takes the next number and the defaults; a cancelled one gives
// its number back. New items go to the front of the list.
void CharacterSheetFormTest::possessionsGoThroughTheItemForm() {
  OpenWindow();
  WithSheet([](QWidget& sheet) {
    // Presses Add on the sheet and answers the Inventory Item form with `fill`, checking that this
    // form is the one that opened.
    auto addItem = [&sheet](const Answer& fill) {
      ModalAnswers form{fill};
      Press(sheet, "ItemBtn");
      QCOMPARE(form.Seen().value(0), QString("Inventory Item"));
    };
    addItem([](QWidget& form) {
      QCOMPARE(Text(form, "UniqueID"), QString("1"));
      QCOMPARE(Text(form, "ItemDesc"), QString());
      QCOMPARE(Text(form, "Price"), QString("100"));
      for (const char* score : {"Meanness", "Beauty", "Personality"})
        QCOMPARE(Text(form, score), QString("9"));
      QVERIFY(form.findChild<QWidget*>("ItemTypeSel")->isHidden());
      QCOMPARE(List(form, "ItemTypeSel").currentText(), QString("Miscellaneous"));
      QTest::keyClicks(&Field(form, "ItemDesc"), "sword");
      Retype(form, "Meanness", "60");
      Press(form, "OKBtn");
    });
    // Cancelling gives number 2 back, so the next item takes it again.
    addItem([](QWidget& form) {
      QCOMPARE(Text(form, "UniqueID"), QString("2"));
      Press(form, "CancelBtn");
    });
    addItem([](QWidget& form) {
      QCOMPARE(Text(form, "UniqueID"), QString("2"));
      QTest::keyClicks(&Field(form, "ItemDesc"), "cup");
      // A price that is not a whole number is refused with a message box, and the form stays open
      // for another try.
      Retype(form, "Price", "a lot");
      ModalAnswers refused{Press(QMessageBox::Ok)};
      Press(form, "OKBtn");
      QCOMPARE(refused.Seen(),
               QStringList{"Inventory Item|Price: \"a lot\" is not a whole number"});
      QVERIFY(form.isVisible());
      Retype(form, "Price", "300");
      Press(form, "OKBtn");
    });
    QCOMPARE(Possessions(sheet), (QStringList{"cup", "sword"}));

    SelectPossession(sheet, "sword");
    ModalAnswers edit{[](QWidget& form) {
      QCOMPARE(Text(form, "ItemDesc"), QString("sword"));
      QCOMPARE(Text(form, "Meanness"), QString("60"));
      Retype(form, "ItemDesc", "old sword");
      Press(form, "OKBtn");
    }};
    auto* list = sheet.findChild<QListWidget*>("InventoryList");
    // The new cup sits in front, so sword is the second row; a click and then a double click on it
    // open the edit form.
    const QPoint sword = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, sword);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, sword);
    QCOMPARE(Possessions(sheet), (QStringList{"cup", "old sword"}));

    SelectPossession(sheet, "cup");
    ModalAnswers remove{Press(QMessageBox::Yes)};
    Press(sheet, "DelInvBtn");
    QCOMPARE(remove.Seen(), QStringList{"Delete highlighted item|Are you sure?"});
    QCOMPARE(Possessions(sheet), QStringList{"old sword"});
    Press(sheet, "OkButton");
  });
  // The committed inventory begins with a money item, followed by the kept possessions.
  InventoryItem* money = CharacterAt(0)->inventory;
  QCOMPARE(QString(money->description), QString("money"));
  QCOMPARE(QString(money->next->description), QString("old sword"));
  QCOMPARE(money->next->scores.meanness, 60);
}

void CharacterSheetFormTest::moneyItemsOnlyBeep() {
  OpenWindow();
  Commands({"create Ann cash=1000", "item Ann add ring"});
  WithSheet([](QWidget& sheet) {
    Press(sheet, "NextBtn");
    const QStringList possessions = Possessions(sheet);
    QVERIFY(possessions.contains("money"));
    SelectPossession(sheet, "money");
    // Empty answers: any box that Edit or Delete opened on money would count as unexpected, and
    // the list is unchanged.
    ModalAnswers none;
    Press(sheet, "EditInvBtn");
    Press(sheet, "DelInvBtn");
    QVERIFY(none.Seen().isEmpty());
    QCOMPARE(Possessions(sheet), possessions);
    Press(sheet, "CancelButton");
  });
}

// A name too long is cut; the sheet's printout goes to the message list;
// closing the sheet starts the count of turns again with a scan.
void CharacterSheetFormTest::okCommitsAndPrintsTheSheet() {
  OpenWindow();
  Commands({"create Ann"});
  // One step moves the event counter to 1, so the reset on closing can be seen.
  window_->NextStepItemClick();
  QCOMPARE(TheWorld().eventCounter, 1);
  WithSheet([](QWidget& sheet) {
    // The name field keeps only the first 24 characters.
    Retype(sheet, "CharName", "Bartholomew the Magnificent");
    QCOMPARE(Text(sheet, "CharName"), QString("Bartholomew the Magnific"));
    Press(sheet, "IsPC");
    Press(sheet, "OkButton");
  });
  QCOMPARE(Names(), (QStringList{"Ann", "Bartholomew the Magnific"}));
  QCOMPARE(CharacterAt(1)->userControlled, 1);
  const QStringList lines = Lines();
  // Finds the last printed sheet title, with a line of stars before it and the name after it.
  const qsizetype title = lines.lastIndexOf("**           Character Sheet");
  QVERIFY(title > 0);
  QCOMPARE(lines.value(title - 1), QString("******************************************"));
  QCOMPARE(lines.value(title + 1), QString("** Name: Bartholomew the Magnific"));
  QVERIFY(lines.contains("** Wickedness=0, Anarchy=-75"));
  // Committing resets the event counter to 0 and asks for a rescan.
  QCOMPARE(TheWorld().eventCounter, 0);
  QVERIFY(TheWorld().rescan);
}

// Each row puts bad text in one field; the message names the field and asks for a whole number,
// except for Cash, which also takes fractions.
void CharacterSheetFormTest::aFieldThatIsNotANumberCommitsNothing_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  QTest::newRow("combat") << "rMeanness"
                          << "abc"
                          << "Combat (real): \"abc\" is not a whole number";
  QTest::newRow("seemed intelligence") << "sIntel"
                                       << "4.5"
                                       << "Intelligence (seemed): \"4.5\" is not a whole number";
  QTest::newRow("user defined") << "UserDef2"
                                << ""
                                << "User Defined 2: \"\" is not a whole number";
  QTest::newRow("cash") << "Cash"
                        << "12x"
                        << "Cash: \"12x\" is not a number";
  QTest::newRow("attitude") << "AttitudeEdit"
                            << "lots"
                            << "Attitude To: \"lots\" is not a whole number";
}

void CharacterSheetFormTest::aFieldThatIsNotANumberCommitsNothing() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, message);
  OpenWindow();
  Commands({"create Ann"});
  WithSheet([&](QWidget& sheet) {
    // Choosing Ann as the target enables the attitude field, so that the attitude row can be
    // retyped.
    Choose(sheet, "SetAttTp", "Ann");
    Retype(sheet, field.toUtf8().constData(), text);
    ModalAnswers refused{Press(QMessageBox::Ok)};
    Press(sheet, "OkButton");
    QCOMPARE(refused.Seen(), QStringList{"Character Sheet|" + message});
    QVERIFY(sheet.isVisible());
    Press(sheet, "CancelButton");
  });
  // Refused input adds no character, and only Ann remains.
  QCOMPARE(CharacterCount(), 1);
}

} // namespace kvtest::test
